/*
 * Lets a test running as root do part of its work as an ordinary user. unprivileged_account picks
 * the account, run_as forks a child that drops its rights for good and runs the work, and text_as
 * adds a pipe to bring text back.
 */
#include "other_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace movira::testing {

namespace {

std::optional<Account> account_named(const char* name) {
    const passwd* entry = ::getpwnam(name);
    // An account with uid 0 would still be root, so it counts as not found.
    if (!entry || entry->pw_uid == 0) return std::nullopt;
    return Account{entry->pw_uid, entry->pw_gid};
}

}  // namespace

std::optional<Account> unprivileged_account() {
    if (::geteuid() != 0) return std::nullopt;
    if (auto nobody = account_named("nobody")) return nobody;
    if (std::system("useradd --system --no-create-home --shell /usr/sbin/nologin "
                    "movira-test >/dev/null 2>&1") != 0) {
        return std::nullopt;
    }
    return account_named("movira-test");
}

// The result travels as an exit status, so only its low 8 bits survive: 3 comes back as 3, 256 as
// 0. 255 marks a failed switch of user and is returned as -1, so work should keep to 0 through
// 254.
int run_as(const Account& account, const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group list first: once the user is not root, it can no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 ||
            ::setuid(account.uid) != 0) {
            ::_exit(255);
        }
        ::_exit(work() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}

std::optional<std::string> text_as(const Account& account,
                                   const std::function<std::string()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    const int code = run_as(account, [&] {
        ::close(ends[0]);
        const std::string text = work();
        const bool written =
            ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        return written ? 0 : 1;
    });
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    // The parent's write end has to be closed before this loop, or read would wait for more text
    // instead of reporting the end.
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    if (code != 0) return std::nullopt;
    return text;
}

}  // namespace movira::testing
