#include "ui/qt/QtSettingsStore.h"

#include "play/SettingsRules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ostream>
#include <sys/stat.h>

namespace karuvo {

namespace {

QString KeyOf(std::string_view section, std::string_view entry) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

// Told by stat, never by opening: opening a FIFO waits for a writer, and QSettings would read a
// device and replace it (through a link, too) when it writes. A link is followed, so a settings
// file kept elsewhere and linked in serves as it is; where stat fails (nothing there yet, a file
// in the folder's place) nothing can block, and QSettings finds for itself what it can write.
bool isOtherThanRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace

QString userConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The file is named here rather than found by QSettings, which opens it as it starts: its kind is
// known before anything reads it.
QtSettingsStore::QtSettingsStore(const QString& configFolder, std::ostream& err)
    : location_(QFileInfo(configFolder + QLatin1Char('/') +
                          QString::fromLatin1(kSettingsOrganization) + QLatin1Char('/') +
                          QString::fromLatin1(kSettingsApplication) + QStringLiteral(".conf"))
                    .absoluteFilePath()) {
    if (isOtherThanRegularFile(location_)) {
        const QString text = QCoreApplication::translate(
                                 "QtSettingsStore",
                                 "Soubor nastavení %1 není obyčejný soubor: hra začíná s výchozím "
                                 "nastavením a nic do něj neuloží.")
                                 .arg(location_);
        err << "Karuvo: " << text.toLocal8Bit().constData() << std::endl;
        return;
    }
    settings_.emplace(location_, QSettings::IniFormat);
}

// QSettings keeps the first fault it met, and a file of garbage is one, met as it is read before
// it is written over; after that only the file can tell whether the values went in.
SaveOutcome QtSettingsStore::save() {
    if (!settings_)
        return SaveOutcome::LeftAlone;
    if (unsaved_.isEmpty())
        return SaveOutcome::Saved;
    settings_->sync();
    const QSettings::Status status = settings_->status();
    if (status != QSettings::NoError && !(status == QSettings::FormatError && fileHoldsUnsaved()))
        return SaveOutcome::NotSaved;
    unsaved_.clear();
    return SaveOutcome::Saved;
}

// Read from a copy: QSettings answers for a file it has open from what it holds, not from the disk.
bool QtSettingsStore::fileHoldsUnsaved() const {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.conf"));
    if (!folder.isValid() || isOtherThanRegularFile(location_) || !QFile::copy(location_, copy))
        return false;
    const QSettings written(copy, QSettings::IniFormat);
    for (auto value = unsaved_.cbegin(); value != unsaved_.cend(); ++value) {
        if (written.value(value.key()).toString() != value->toString())
            return false;
    }
    return true;
}

std::string QtSettingsStore::readString(std::string_view section, std::string_view entry,
                                        const std::string& fallback) const {
    if (!settings_)
        return fallback;
    const QVariant stored = settings_->value(KeyOf(section, entry));
    return stored.isValid() ? stored.toString().toStdString() : fallback;
}

bool QtSettingsStore::contains(std::string_view section, std::string_view entry) const {
    return settings_ && settings_->contains(KeyOf(section, entry));
}

// The file keeps numbers as text; they are read by the rule every number of the game is read with,
// so one outside 32 bits (which a narrow read would wrap round to another) reads as unreadable.
int QtSettingsStore::readInt(std::string_view section, std::string_view entry, int fallback) const {
    return ParseWholeNumber(readString(section, entry, "")).value_or(fallback);
}

void QtSettingsStore::writeString(std::string_view section, std::string_view entry,
                                  const std::string& value) {
    write(KeyOf(section, entry), QString::fromStdString(value));
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view entry, int value) {
    write(KeyOf(section, entry), value);
}

void QtSettingsStore::write(const QString& key, const QVariant& value) {
    if (!settings_)
        return;
    settings_->setValue(key, value);
    unsaved_.insert(key, value);
}

} // namespace karuvo
