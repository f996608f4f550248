#include "dialup_connections.h"

#include "dialup/connection_watch.h"

namespace movira {

std::vector<std::string> DialupConnections::list_active_connections() {
    std::vector<std::string> entry_names;
    for (const dialup::ActiveConnection& connection : dialup::list_active_connections(ras_))
        entry_names.push_back(connection.entry_name);
    return entry_names;
}

std::string DialupConnections::entry_phone_number(const std::string& entry_name) {
    return dialup::entry_phone_number(ras_, entry_name);
}

core::NumberProblem DialupConnections::number_problem(const std::string& entry_name) {
    if (problems_ == nullptr) return {};
    dialup::FileProblem problem = problems_->number_problem(entry_name);
    return {std::move(problem.path), problem.error};
}

}  // namespace movira
