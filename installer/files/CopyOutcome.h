#pragma once
// How one copy of a file's bytes ended, as the POSIX and the Windows copy both tell it: the caller
// turns a failure into the report that quotes the script's own name of the file concerned.

#include "files/FileSystem.h"
#include "files/HostFiles.h"

#include <cstdint>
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

// Failed (what was written before the failure stays), or else copied whole or stopped by the
// progress (the file the copy wrote is gone).
struct CopyOutcome {
    std::optional<CopyFailure> failure;
    CopyResult result = CopyResult::Copied;
};

// What a copy would meet, found without writing anything: the failure the copy would stop at
// before its first byte, else how large its source is and what its destination holds. The real
// copy and the dry run ask the same questions of the system, in the same order, so a dry run
// refuses what the copy would.
struct CopyPreview {
    std::optional<CopyFailure> failure;
    uint64_t sourceBytes = 0;
    bool replaces = false;      // the destination is a file the copy would replace
    uint64_t replacedBytes = 0; // of that file
    LocalPath folder;           // where the bytes would go (through a link, where it leads)
};

inline CopyPreview refusedCopy(std::optional<CopyFailure> failure) {
    CopyPreview preview;
    preview.failure = std::move(failure);
    return preview;
}

// A script name that cannot be a local file name: a NUL, a byte the code page leaves undefined, or
// what else the system cannot hold; the report quotes it as the script wrote it.
inline CopyFailure unnameable(CopyFailure::File file) {
    return {file, file == CopyFailure::File::Source ? "cannot open" : "cannot create",
            "it holds a character no file name can hold here"};
}

// The report of a failure, quoting the script's names: `cannot create "target\x.txt": reason`.
inline Bytes failureText(const CopyFailure& failure, const Bytes& source,
                         const Bytes& destination) {
    const Bytes& name = failure.file == CopyFailure::File::Source ? source : destination;
    return failure.action + " \"" + name + "\": " + failure.reason;
}

} // namespace installer
