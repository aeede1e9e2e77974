#include "ui/qt/LocalFiles.h"

#include "files/PosixFileCopy.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>

namespace installer {

std::filesystem::path localFileName(const Bytes& scriptName) {
    if (scriptName.find('\0') != Bytes::npos)
        return {};
    QStringDecoder decode("windows-1250");
    QString name = decode(QByteArrayView(scriptName.data(), qsizetype(scriptName.size())));
    if (std::filesystem::path::preferred_separator == '/')
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray local = QFile::encodeName(name);
    return std::filesystem::path(std::string(local.constData(), size_t(local.size())));
}

bool LocalFiles::copyFile(const Bytes& source, const Bytes& destination) {
    return copyFileContents(localFileName(source), localFileName(destination));
}

} // namespace installer
