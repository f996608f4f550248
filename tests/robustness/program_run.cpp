#include "program_run.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "storage/atomic_file.h"

namespace movira::robustness {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder()
    : program_(base_.path() + "/program"), runtime_(base_.path() + "/runtime") {
    fs::create_directory(program_);
    // Qt wants the runtime folder private to its user.
    fs::create_directory(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
}

std::string ProgramFolder::file(std::string_view name) const {
    return program_ + "/" + std::string(name);
}

void ProgramFolder::put_program() const {
    const std::string target = file("movira_e2e");
    std::error_code link_failed;
    fs::create_hard_link(MOVIRA_E2E, target, link_failed);
    if (link_failed) fs::copy_file(MOVIRA_E2E, target);
}

std::uintmax_t ProgramFolder::program_bytes() { return fs::file_size(MOVIRA_E2E); }

void ProgramFolder::write(std::string_view name, std::string_view content) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + file(name));
}

std::optional<std::string> ProgramFolder::read(std::string_view name) const {
    auto content = storage::read_whole_file(file(name));
    if (content.state != storage::FileState::present) return std::nullopt;
    return std::move(content.bytes);
}

std::string dialup_fixture() { return MOVIRA_FIXTURES "/e2e/dialup"; }

std::unique_ptr<testing::ProgramProcess> start_program(const ProgramFolder& folder, int clock_scale,
                                                       const std::string& dialup_root) {
    return std::make_unique<testing::ProgramProcess>(
        folder.file("movira_e2e"), std::vector<std::string>{},
        std::map<std::string, std::string>{
            {"QT_QPA_PLATFORM", "offscreen"},
            {"XDG_RUNTIME_DIR", folder.runtime()},
            {"MOVIRA_TEST_DIALUP_ROOT", dialup_root},
            {"MOVIRA_TEST_CLOCK_SCALE", std::to_string(clock_scale)},
            // Never the machine's own bus, nor its NetworkManager.
            {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + folder.runtime() + "/no-system-bus"},
        });
}

void kill_program(testing::ProgramProcess& program) {
    program.send(SIGKILL);
    program.wait_for_exit(std::chrono::seconds(20));
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                std::chrono::microseconds step) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

std::string one_ruble_rates() {
    std::string text;
    for (const char* section : {"tariffs_work", "tariffs_holiday"}) {
        text += "[" + std::string(section) + "]\r\n";
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=1\r\n";
    }
    return text;
}

std::string billed_tariffs() { return "[phones]\r\ni=1\r\n1=5551234\r\n" + one_ruble_rates(); }

}  // namespace movira::robustness
