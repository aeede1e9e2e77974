#include "ui/CKaruvoDoc.h"

#include <QFile>
#include <QFileInfo>

namespace karuvo {

bool CKaruvoDoc::OnNewDocument() {
    m_path.clear();
    return true;
}

bool CKaruvoDoc::OnOpenDocument(const QString& path, QString& error) {
    QFile file(path);
    // A folder opens for reading on POSIX but is no document.
    if (QFileInfo(path).isDir()) {
        error = QStringLiteral("Cannot open \"%1\": it is a folder.").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open \"%1\": %2.").arg(path, file.errorString());
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    return true;
}

} // namespace karuvo
