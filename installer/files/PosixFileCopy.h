#pragma once
// Copying one file's bytes to another the way cp does, safely: the source must be a regular file;
// a destination that is the source itself under another name (relative path, hard or symbolic
// link), a destination that is no regular file (a FIFO, a device) and a dangling symbolic link are
// refused before anything is created or truncated; nothing waits on a special file; holes in the
// source stay holes; a new file gets the source's permission bits less the umask (an existing one
// keeps its own); both files are closed when the copy ends.
//
// The copy moves the bytes in pieces that each take a small fraction of a second and tells
// `progress` after every piece; when it answers false the copy stops there and the file it wrote
// (created, or emptied before the first piece) is removed, so no half-written file is left behind.

#include "files/FileSystem.h"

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

// How a copy ended: failed (what was written before the failure stays), or else copied whole or
// stopped by the progress.
struct CopyOutcome {
    std::optional<CopyFailure> failure;
    CopyResult result = CopyResult::Copied;
};

CopyOutcome copyFileContents(const std::filesystem::path& source,
                             const std::filesystem::path& destination, CopyProgress& progress);

} // namespace installer
