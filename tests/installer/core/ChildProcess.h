#pragma once
// Tests that need a POSIX process of their own: another user, or a limit on file sizes.

#include <functional>

namespace installer::test {

// Runs `work` in a child process and tells whether it returned true there. `unprivileged` drops to
// the user nobody (so file permissions hold even when the tests run as root; the current folder is
// opened to everyone first); `fileSizeLimit` > 0 makes larger writes fail as on a full disk.
struct ChildOptions {
    bool unprivileged = false;
    long fileSizeLimit = 0;
};
bool inChildProcess(ChildOptions options, const std::function<bool()>& work);

} // namespace installer::test
