#pragma once

#include <QObject>

#include <optional>
#include <string>

#include "core/balance_answer.h"

namespace movira::ui {

// Where a balance request stands.
enum class BalanceState {
    idle,       // nothing asked since the start
    waiting,    // the code is sent, the answer not yet in
    answered,   // last_answer() is the answer
    timed_out,  // no answer came in time
    refused,    // the modem said no: refusal() says why
    no_modem,   // no modem that can send a code
    no_code,    // the operator's balance code is not known
};

// The operator's balance, asked by its USSD code; the program answers it from ModemManager.
// Nothing is sent but by ask().
class BalanceService : public QObject {
    Q_OBJECT

public:
    // Sends the balance code, unless a request is waiting already.
    virtual void ask() = 0;
    virtual BalanceState state() const = 0;
    // The code sent or being sent; "" before any.
    virtual std::string code() const = 0;
    // Why the modem refused, in its own words.
    virtual std::string refusal() const = 0;
    // The last answer, of this start or kept from an earlier one.
    virtual std::optional<core::BalanceAnswer> last_answer() = 0;
    // The seconds a request waits for its answer.
    virtual int timeout_seconds() const = 0;

signals:
    // state() or last_answer() changed.
    void changed();
};

}  // namespace movira::ui
