#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace movira::testing {

// A user account without privileges and outside every group but its own, for checks of
// what another user may not read or write.
struct Account {
    uid_t uid;
    gid_t gid;
};

// "nobody" where the system has it; as root, a system user made for the tests where not.
// nullopt when none can be had (not root and no such user): the caller skips.
std::optional<Account> unprivileged_account();

// Runs work in a child process that has become the account (root only) and returns its
// result, or -1 when the child could not become it or died.
int run_as(const Account& account, const std::function<int()>& work);
// The same for work that answers with a text; nullopt when the child failed.
std::optional<std::string> text_as(const Account& account,
                                   const std::function<std::string()>& work);

}  // namespace movira::testing
