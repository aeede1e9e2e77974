/*
 * Forks, sets the limit and then the user in the child alone, runs the work there and brings its
 * result back as the exit status, so the calling process keeps its own user and limits.
 */
#include "ChildProcess.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace installer::test {

bool inChildProcess(ChildOptions options, const std::function<bool()>& work) {
    if (options.unprivileged)
        std::filesystem::permissions(std::filesystem::current_path(), std::filesystem::perms::all);
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = true;
        if (options.fileSizeLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails with EFBIG
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                               static_cast<rlim_t>(options.fileSizeLimit)};
            ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (options.unprivileged && ::geteuid() == 0)
            ok = ok && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(ok && work() ? 0 : 1);
    }
    // A child killed by a signal counts as false, like one that exits with 1.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace installer::test
