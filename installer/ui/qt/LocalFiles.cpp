/*
 * Copies one file between two names given by the script. Both names become local paths first, and
 * a failure in either the naming or the copying leaves as a PlatformError.
 */
#include "ui/qt/LocalFiles.h"

#include "files/CopyPlan.h"
#include "files/PosixFileCopy.h"

namespace installer {

namespace {
// The empty name stays empty: the copy reports it as a file that does not exist.
std::optional<CopyFailure> checkLocalName(const Bytes& scriptName, CopyFailure::File file,
                                          std::filesystem::path& local) {
    // A name that had bytes but comes out empty has no local form, and the failure records which
    // side it belongs to.
    local = localFileName(scriptName);
    if (local.empty() && !scriptName.empty())
        return unnameable(file);
    return std::nullopt;
}

CopyOutcome copyScriptFile(const Bytes& source, const Bytes& destination, CopyProgress& progress,
                           std::unique_ptr<CopyUndo>* undo) {
    std::filesystem::path localSource, localDestination;
    // The source is checked first, so it is the one reported when neither name can be used; no
    // copying starts until both pass.
    if (auto failure = checkLocalName(source, CopyFailure::File::Source, localSource))
        return {failure};
    if (auto failure =
            checkLocalName(destination, CopyFailure::File::Destination, localDestination))
        return {failure};
    return copyFileContents(localSource, localDestination, progress, undo);
}
} // namespace

CopyResult LocalFiles::copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress, std::unique_ptr<CopyUndo>* undo) {
    const CopyOutcome outcome = copyScriptFile(source, destination, progress, undo);
    // The message is built from the script's own names, not from the local paths made of them.
    if (outcome.failure)
        throw PlatformError(failureText(*outcome.failure, source, destination));
    return outcome.result;
}

CopyPreview SystemPlanHost::preview(const LocalPath& source, const LocalPath& destination) {
    return previewCopy(source, destination);
}

} // namespace installer
