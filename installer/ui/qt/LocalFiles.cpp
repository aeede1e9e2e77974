#include "ui/qt/LocalFiles.h"

#include "files/PosixFileCopy.h"
#include "text/CodePage1250.h"

#include <QFile>
#include <QString>

namespace installer {

namespace {

// Characters no file name on the script's own system may hold: the wildcards, which is also what
// the code page puts where it lacks a character.
bool holdsWildcard(const Bytes& name) {
    return name.find_first_of("?*") != Bytes::npos;
}

} // namespace

std::filesystem::path localFileName(const Bytes& scriptName) {
    if (holdsWildcard(scriptName))
        return {};
    const auto decoded = fileNameFromWindows1250(scriptName);
    if (!decoded)
        return {};
    QString name = QString::fromUtf16(decoded->data(), qsizetype(decoded->size()));
    if (std::filesystem::path::preferred_separator == '/')
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray local = QFile::encodeName(name);
    if (QFile::decodeName(local) != name)
        return {}; // the local encoding lacks a character
    return std::filesystem::path(std::string(local.constData(), size_t(local.size())));
}

namespace {
// The empty name stays empty: the copy reports it as a file that does not exist.
std::optional<CopyFailure> checkLocalName(const Bytes& scriptName, CopyFailure::File file,
                                          std::filesystem::path& local) {
    local = localFileName(scriptName);
    if (local.empty() && !scriptName.empty())
        return unnameable(file);
    return std::nullopt;
}

CopyOutcome copyScriptFile(const Bytes& source, const Bytes& destination, CopyProgress& progress,
                           std::unique_ptr<CopyUndo>* undo) {
    std::filesystem::path localSource, localDestination;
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
    if (outcome.failure)
        throw PlatformError(failureText(*outcome.failure, source, destination));
    return outcome.result;
}

} // namespace installer
