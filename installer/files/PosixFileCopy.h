#pragma once
// Copying one file's bytes to another, safely: the source must be a regular file, a destination
// that is the source itself under another name (relative path, hard or symbolic link) is refused
// before anything is created or truncated, and both files are closed when the copy ends.

#include <filesystem>

namespace installer {

// True when every byte arrived; false on any failure. What was written before a failure stays.
bool copyFileContents(const std::filesystem::path& source,
                      const std::filesystem::path& destination);

} // namespace installer
