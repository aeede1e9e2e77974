#pragma once
// p6's files on Windows: script names are Windows-1250 bytes written for Windows, so they become
// UTF-16 names with their backslashes as they are and go to the wide file API. A name the code page
// cannot hold fails the copy rather than name another file.

#include "files/CopyOutcome.h"
#include "files/HostFiles.h"

namespace installer {

// Copies the bytes in pieces of 1 MiB and tells `progress` after each; when it answers false the
// copy stops. The source must be a regular file; a destination that is the source itself under
// another name (relative path, hard or symbolic link, short 8.3 name), a device, a read-only file,
// a file open elsewhere for writing and a symbolic link that leads nowhere are refused before
// anything is created. The bytes go into a hidden temporary file beside the destination (beside the
// file a symbolic link leads to), which takes its place in one rename once every byte arrived and
// keeps the replaced file's attributes and birth time: a fault, a full disk, a stop or the process
// ended from outside leaves the old file as it was, or nothing where there was none, and no
// temporary file. With `undo`, an existing destination is kept aside under a hidden name until the
// run ends, and *undo says how to take the copy back. A failure carries the system's own words.
CopyOutcome copyFileContents(const LocalPath& source, const LocalPath& destination,
                             CopyProgress& progress, std::unique_ptr<CopyUndo>* undo = nullptr);

// What copyFileContents would meet, found without writing a byte (see CopyPreview). An empty
// `source` stands for a file the run makes before this copy: only the destination is looked at.
CopyPreview previewCopy(const LocalPath& source, const LocalPath& destination);

class Win32Files : public FileSystem {
  public:
    using FileSystem::copyFile;
    CopyResult copyFile(const Bytes& source, const Bytes& destination, CopyProgress& progress,
                        std::unique_ptr<CopyUndo>* undo) override;
};

} // namespace installer
