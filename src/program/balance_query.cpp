#include "program/balance_query.h"

#include <algorithm>

#include "platform/warn.h"

namespace movira {

BalanceQuery::BalanceQuery(const modemmanager::ModemManagerSource& modems,
                           const modemmanager::ProviderDatabase& providers,
                           const core::MeterFiles& files, const platform::Clock& clock,
                           std::chrono::milliseconds timeout)
    : modems_(modems), providers_(providers), files_(files), clock_(clock), timeout_(timeout) {}

int BalanceQuery::timeout_seconds() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(timeout_).count());
}

const modemmanager::Modem* BalanceQuery::modem_to_ask() const {
    const std::vector<modemmanager::Modem>& all = modems_.modems();
    const auto can_send = [](const modemmanager::Modem& modem) { return modem.ussd; };
    const auto serving = std::find_if(all.begin(), all.end(), [&](const auto& modem) {
        return can_send(modem) && !modem.interface.empty();
    });
    if (serving != all.end()) return &*serving;
    const auto any = std::find_if(all.begin(), all.end(), can_send);
    return any == all.end() ? nullptr : &*any;
}

std::string BalanceQuery::code_for(const modemmanager::Modem& modem) const {
    if (std::string own = core::balance_code_setting(files_); !own.empty()) return own;
    const modemmanager::Provider* provider = providers_.find(modem.operator_code);
    if (provider == nullptr || !core::is_balance_code(provider->balance_code)) return {};
    return provider->balance_code;
}

void BalanceQuery::ask() {
    if (state_ == ui::BalanceState::waiting) return;
    const modemmanager::Modem* modem = modem_to_ask();
    if (modem == nullptr) {
        become(ui::BalanceState::no_modem);
        return;
    }
    code_ = code_for(*modem);
    if (code_.empty()) {
        become(ui::BalanceState::no_code);
        return;
    }
    request_ =
        std::make_unique<modemmanager::UssdRequest>(modems_.bus(), modem->path, code_, timeout_);
    QObject::connect(request_.get(), &modemmanager::UssdRequest::finished, this,
                     [this](const modemmanager::UssdOutcome& outcome) { take(outcome); });
    request_->send();
    become(ui::BalanceState::waiting);
}

void BalanceQuery::take(const modemmanager::UssdOutcome& outcome) {
    // The request ends after this call: it emitted the signal that made it.
    request_.release()->deleteLater();
    switch (outcome.kind) {
        case modemmanager::UssdOutcome::Kind::answered: {
            last_ = core::BalanceAnswer{clock_.now(), code_, core::kept_answer_text(outcome.text)};
            last_read_ = true;
            // A write that fails is said by the writer; the answer is still shown.
            core::save_balance_answer(files_, *last_);
            become(ui::BalanceState::answered);
            return;
        }
        case modemmanager::UssdOutcome::Kind::timed_out:
            platform::warn("the modem did not answer the balance code in time");
            become(ui::BalanceState::timed_out);
            return;
        case modemmanager::UssdOutcome::Kind::refused:
            refusal_ = outcome.text;
            become(ui::BalanceState::refused);
            return;
    }
}

std::optional<core::BalanceAnswer> BalanceQuery::last_answer() {
    if (!last_read_) {
        last_read_ = true;
        last_ = core::load_balance_answer(files_);
    }
    return last_;
}

void BalanceQuery::become(ui::BalanceState state) {
    state_ = state;
    emit changed();
}

}  // namespace movira
