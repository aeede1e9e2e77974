#include "ui/qt/LocalFiles.h"

#include "files/PosixFileCopy.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>

namespace installer {

namespace {

// Characters no file name on the script's own system may hold: the wildcards, which is also what
// the code page puts where it lacks a character.
bool holdsWildcard(const Bytes& name) {
    return name.find_first_of("?*") != Bytes::npos;
}

Bytes quoted(const Bytes& name) {
    return "\"" + name + "\"";
}

} // namespace

std::filesystem::path localFileName(const Bytes& scriptName) {
    if (scriptName.find('\0') != Bytes::npos || holdsWildcard(scriptName))
        return {};
    QStringDecoder decode("windows-1250");
    QString name = decode(QByteArrayView(scriptName.data(), qsizetype(scriptName.size())));
    if (decode.hasError() || name.contains(QChar::ReplacementCharacter))
        return {};
    if (std::filesystem::path::preferred_separator == '/')
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray local = QFile::encodeName(name);
    if (QFile::decodeName(local) != name)
        return {}; // the local encoding lacks a character
    return std::filesystem::path(std::string(local.constData(), size_t(local.size())));
}

namespace {
// The empty name stays empty: the copy reports it as a file that does not exist.
std::filesystem::path checkedLocalName(const Bytes& scriptName) {
    std::filesystem::path local = localFileName(scriptName);
    if (local.empty() && !scriptName.empty())
        throw PlatformError("cannot use the name " + quoted(scriptName) +
                            ": it holds a character no file name can hold here");
    return local;
}
} // namespace

CopyResult LocalFiles::copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress) {
    const std::filesystem::path localSource = checkedLocalName(source);
    const std::filesystem::path localDestination = checkedLocalName(destination);
    const CopyOutcome outcome = copyFileContents(localSource, localDestination, progress);
    if (!outcome.failure)
        return outcome.result;
    throw PlatformError(failureText(*outcome.failure, source, destination));
}

} // namespace installer
