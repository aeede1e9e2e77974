/*
 * Makes a new, randomly named folder the current directory, then restores the previous one and
 * deletes the folder with its contents.
 */
#include "TemporaryFolder.h"

#include <random>
#include <string>

namespace installer::test {

TemporaryFolder::TemporaryFolder() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    for (;;) {
        auto candidate =
            std::filesystem::temp_directory_path() / ("installer-test-" + std::to_string(random()));
        // False means the name is taken, so another is drawn.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
    std::filesystem::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
    // Leave first: Windows refuses to remove a current directory.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

} // namespace installer::test
