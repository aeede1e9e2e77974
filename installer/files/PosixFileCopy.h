#pragma once
// Copying one file's bytes to another the way cp does, safely: the source must be a regular file;
// a destination that is the source itself under another name (relative path, hard or symbolic
// link), a destination that is no regular file (a FIFO, a device) and a dangling symbolic link are
// refused before anything is created or truncated; nothing waits on a special file; holes in the
// source stay holes; a new file gets the source's permission bits less the umask (an existing one
// keeps its own); both files are closed when the copy ends.

#include <filesystem>
#include <optional>
#include <string>

namespace installer {

// Why a copy failed: what went wrong, with which of the two files, and the system's reason.
struct CopyFailure {
    enum class File { Source, Destination };
    File file = File::Source;
    std::string action; // "cannot open", "cannot create", "cannot copy onto", ...
    std::string reason; // the system's message, or ours where the system saw nothing wrong
};

// Nothing when every byte arrived. What was written before a failure stays.
std::optional<CopyFailure> copyFileContents(const std::filesystem::path& source,
                                            const std::filesystem::path& destination);

} // namespace installer
