#pragma once
// The copies a run would make, planned without writing anything (--dry-run): each copy is checked,
// in the run's order, against the system's files as the earlier copies of the plan would have left
// them. A copy onto a file an earlier copy made replaces that copy's bytes; a copy from such a file
// takes its bytes; two copies to one destination leave the second's. The bytes must fit the free
// space of each file system, summed over the copies onto it: a copy's new file is whole before it
// takes the place of the file it replaces, whose room comes free only then (and not before the run
// ends in an all-or-nothing run, which keeps the original aside).

#include "Basics.h"
#include "Diagnostics.h"
#include "files/CopyOutcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace installer {

// What the plan asks of the system; the program's is the real copy's own preview, and tests fake
// it.
class PlanHost {
  public:
    virtual ~PlanHost() = default;
    // As previewCopy: an empty `source` is a file the run makes first.
    virtual CopyPreview preview(const LocalPath& source, const LocalPath& destination) = 0;
    virtual SpaceFacts spaceOf(const LocalPath& folder) = 0;
    virtual std::string fileKey(const LocalPath& name) = 0;
};

// The host's own answers: HostFiles and the system's copy.
class SystemPlanHost : public PlanHost {
  public:
    CopyPreview preview(const LocalPath& source, const LocalPath& destination) override;
    SpaceFacts spaceOf(const LocalPath& folder) override { return installer::spaceOf(folder); }
    std::string fileKey(const LocalPath& name) override { return installer::fileKey(name); }
};

struct PlannedCopy {
    Bytes source;      // as the script named it
    Bytes destination; // as the script named it
    ScriptPlace place; // of the p6
    uint64_t bytes = 0;
    bool replaces = false;
    uint64_t replacedBytes = 0;
    // Where the source is a file an earlier copy of the run makes: that copy's place.
    std::optional<ScriptPlace> sourceMadeAt;
};

class CopyPlan {
  public:
    // `keepsReplaced`: an all-or-nothing run, whose replaced files keep their room to its end.
    CopyPlan(PlanHost& host, bool keepsReplaced) : host_(host), keepsReplaced_(keepsReplaced) {}

    // Plans one copy: the failure the real copy would meet there, else the copy as planned, then
    // last(). Only the files the copies make are kept, not every copy: a script may copy one file
    // a million times.
    std::optional<CopyFailure> add(const Bytes& source, const Bytes& destination,
                                   ScriptPlace place);
    const PlannedCopy& last() const { return last_; }
    // The file on the disk that holds what `name` would hold after the copies planned so far: the
    // source whose bytes an earlier copy put there (followed through copies of copies), else the
    // name itself. A picture the run shows from a file it copied is read from there.
    LocalPath standIn(const LocalPath& name);
    uint64_t copies() const { return copies_; }
    uint64_t totalBytes() const { return totalBytes_; }

  private:
    struct MadeFile {
        uint64_t bytes = 0;
        ScriptPlace place;
        LocalPath origin; // the file on the disk with the same bytes
    };
    struct Room {
        uint64_t freeBytes = 0;
        uint64_t blockSize = 1;
    };
    std::optional<CopyFailure> takeRoom(const LocalPath& folder, const PlannedCopy& copy);

    PlanHost& host_;
    const bool keepsReplaced_;
    PlannedCopy last_;
    uint64_t copies_ = 0;
    std::unordered_map<std::string, MadeFile> made_; // by fileKey, the files the plan makes
    std::unordered_map<std::string, Room> rooms_;    // by volume, the room the plan leaves
    uint64_t totalBytes_ = 0;
};

} // namespace installer
