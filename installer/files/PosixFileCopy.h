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

#include "files/CopyOutcome.h"

#include <filesystem>

namespace installer {

CopyOutcome copyFileContents(const std::filesystem::path& source,
                             const std::filesystem::path& destination, CopyProgress& progress);

} // namespace installer
