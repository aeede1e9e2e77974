#pragma once
// The document: the game keeps nothing in files. A file opened from the command line or with
// Ctrl+O only becomes the document's name; nothing is read from it and nothing is ever written.

#include <QString>

namespace karuvo {

class CKaruvoDoc {
  public:
    bool OnNewDocument();
    // Checks that the file can be opened for reading, then takes its name. On failure `error`
    // says why and the document is unchanged.
    bool OnOpenDocument(const QString& path, QString& error);
    // Saving stores nothing and touches no file, so an existing file is never overwritten.
    bool OnSaveDocument() const { return true; }

    const QString& GetPathName() const { return m_path; }

  private:
    QString m_path;
};

} // namespace karuvo
