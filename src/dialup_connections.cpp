#include "dialup_connections.h"

#include "dialup/connection_watch.h"

namespace movira {

const std::vector<std::string>& DialupConnections::list_active_connections() {
    quiet_ = listed_ && may_have_changed_ && !may_have_changed_();
    if (quiet_) return *listed_;
    std::vector<std::string> entry_names;
    for (dialup::ActiveConnection& connection : dialup::list_active_connections(ras_))
        entry_names.push_back(std::move(connection.entry_name));
    listed_ = std::move(entry_names);
    return *listed_;
}

std::string DialupConnections::entry_phone_number(const std::string& entry_name) {
    // Nothing the lookup reads changed either since the tick that read it.
    if (const auto known = number_texts_.find(entry_name); quiet_ && known != number_texts_.end())
        return dialup::digits_only(known->second);
    std::string& text = number_texts_[entry_name];
    text = dialup::entry_number_text(ras_, entry_name);
    return dialup::digits_only(text);
}

std::string DialupConnections::entry_number_text(const std::string& entry_name) {
    const auto found = number_texts_.find(entry_name);
    return found != number_texts_.end() ? found->second
                                        : dialup::entry_number_text(ras_, entry_name);
}

core::NumberProblem DialupConnections::number_problem(const std::string& entry_name) {
    if (problems_ == nullptr) return {};
    dialup::FileProblem problem = problems_->number_problem(entry_name);
    return {std::move(problem.path), problem.error};
}

}  // namespace movira
