/*
 * Scripts a series of edits to a copy of a fixture tree, each paired with the connections that
 * must be seen afterwards. The steps build on each other: every change is made to the tree the
 * earlier ones left, so they have to run in order on one copy. Two helpers write the files, one in
 * place and one by renaming a new file over the old, so both ways of changing a file are covered.
 */
#pragma once

// The story of a dial-up tree that changes under the watch, step by step, with what the
// watch is to see at the tick after each step.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixture_tree.h"

namespace movira::dialup {

namespace fs = std::filesystem;

// Missing directories are made first, as a step may add a whole new process or interface. The
// unnamed stream is closed at the end of its statement, so the bytes are in the file when this
// returns.
inline void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// As an editor saves: a new file renamed over the old one.
inline void replace(const fs::path& path, const std::string& bytes) {
    // The new file lies in the same directory as the old one, so the rename stays within one file
    // system.
    put(path.string() + ".new", bytes);
    fs::rename(path.string() + ".new", path);
}

// what names the step for a failure message, and expected is the full picture after the change,
// not the difference.
struct Step {
    const char* what;
    std::function<void(const TreeCopy&)> change;
    Seen expected;
};

inline const Seen kProvider{{"provider", "5551234"}};

inline const std::vector<Step> kTreeChanges{
    {"nothing changed", [](const TreeCopy&) {}, kProvider},
    {"the peer dials another number",
     [](const TreeCopy& root) {
         // The number now comes from chat's -T option, which the script's \T stands for.
         replace(root / "etc/ppp/peers/provider",
                 "connect \"/usr/sbin/chat -f /etc/chatscripts/pap -T 777\"\n");
     },
     {{"provider", "777"}}},
    {"the interface goes down",
     [](const TreeCopy& root) { put(root / "sys/class/net/ppp0/flags", "0x1090\n"); },
     {}},
    {"the interface comes up",
     [](const TreeCopy& root) { put(root / "sys/class/net/ppp0/flags", "0x1091\n"); },
     {{"provider", "777"}}},
    {"the chat script dials through a prefix",
     [](const TreeCopy& root) {
         // The script's \T becomes 777 behind the prefix, and the comma is dropped from the
         // result: 9,777 gives 9777.
         put(root / "etc/chatscripts/pap", "'' ATZ OK ATDT9,\\T CONNECT ''\n");
     },
     {{"provider", "9777"}}},
    {"the pid file goes", [](const TreeCopy& root) { fs::remove(root / "run/ppp0.pid"); }, {}},
    {"a second pppd starts under run/pppd",
     [](const TreeCopy& root) {
         // The length is given because a string made from a plain literal would stop at the first
         // zero byte. The 27 bytes are three arguments of 4, 7 and 13 characters, each with its
         // zero.
         put(root / "proc/1301/cmdline", std::string("pppd\0connect\0chat '' ATD42\0", 27));
         put(root / "sys/class/net/ppp1/type", "512\n");
         put(root / "sys/class/net/ppp1/flags", "0x1091\n");
         put(root / "run/pppd/ppp1.pid", "1301\n");
     },
     {{"ppp1", "42"}}},
    {"the first comes back",
     [](const TreeCopy& root) { put(root / "run/ppp0.pid", "1201\n"); },
     {{"provider", "9777"}, {"ppp1", "42"}}},
    {"the first pid now belongs to another program",
     [](const TreeCopy& root) {
         // The pid file still says 1201, but that process is no longer a pppd, so its link must
         // vanish although its interface files are unchanged.
         fs::remove_all(root / "proc/1201");
         put(root / "proc/1201/cmdline", std::string("/bin/bash\0", 10));
     },
     {{"ppp1", "42"}}},
};

}  // namespace movira::dialup
