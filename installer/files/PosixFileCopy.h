#pragma once
// Copying one file's bytes to another the way cp does, safely: the source must be a regular file;
// a destination that is the source itself under another name (relative path, hard or symbolic
// link), a destination that is no regular file (a FIFO, a device), one this user may not write and
// a dangling symbolic link are refused before anything is created; nothing waits on a special
// file; holes in the source stay holes; a new file gets the source's permission bits less the
// umask (an existing one keeps its own mode, and its owner where root copies).
//
// The bytes go into a hidden temporary file beside the destination (beside the file a symbolic
// link leads to), which is renamed over it once every byte arrived: a fault, a full disk or a stop
// leaves the old file as it was, or nothing where there was none, and no temporary file. The copy
// moves the bytes in pieces that each take a small fraction of a second and tells `progress` after
// every piece; when it answers false the copy stops there.

#include "files/CopyOutcome.h"

#include <filesystem>

namespace installer {

// With `undo`, an existing destination is kept aside under a hidden name until the run ends, and
// *undo says how to take the copy back.
CopyOutcome copyFileContents(const std::filesystem::path& source,
                             const std::filesystem::path& destination, CopyProgress& progress,
                             std::unique_ptr<CopyUndo>* undo = nullptr);

// What copyFileContents would meet, found without writing anything (see CopyPreview): the same
// looks at both files, then whether the folder takes a new file and the longest name fits. An empty
// `source` stands for a file the run makes before this copy: only the destination is looked at.
CopyPreview previewCopy(const std::filesystem::path& source,
                        const std::filesystem::path& destination);

} // namespace installer
