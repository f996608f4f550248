#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/meter_folder.h"
#include "modemmanager/modem_manager_source.h"
#include "modemmanager/provider_database.h"
#include "modemmanager/ussd_request.h"
#include "platform/local_clock.h"
#include "ui/balance_service.h"

namespace movira {

// The balance asked of the modem ModemManager runs: the code the user set in tariffs.ini
// ([balance] ussd), else the operator's from the providers' database, sent by USSD; the
// answer and its time are kept in config.ini. The modem asked is the one serving a link,
// else the first that can send a code.
class BalanceQuery final : public ui::BalanceService {
public:
    BalanceQuery(const modemmanager::ModemManagerSource& modems,
                 const modemmanager::ProviderDatabase& providers, const core::MeterFiles& files,
                 const platform::Clock& clock,
                 std::chrono::milliseconds timeout = modemmanager::UssdRequest::default_timeout);

    void ask() override;
    ui::BalanceState state() const override { return state_; }
    std::string code() const override { return code_; }
    std::string refusal() const override { return refusal_; }
    // Read from config.ini the first time it is asked for.
    std::optional<core::BalanceAnswer> last_answer() override;
    int timeout_seconds() const override;

private:
    const modemmanager::Modem* modem_to_ask() const;
    std::string code_for(const modemmanager::Modem& modem) const;
    void take(const modemmanager::UssdOutcome& outcome);
    void become(ui::BalanceState state);

    const modemmanager::ModemManagerSource& modems_;
    const modemmanager::ProviderDatabase& providers_;
    const core::MeterFiles& files_;
    const platform::Clock& clock_;
    const std::chrono::milliseconds timeout_;
    std::unique_ptr<modemmanager::UssdRequest> request_;
    ui::BalanceState state_ = ui::BalanceState::idle;
    std::string code_;
    std::string refusal_;
    std::optional<core::BalanceAnswer> last_;
    bool last_read_ = false;
};

}  // namespace movira
