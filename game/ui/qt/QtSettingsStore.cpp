#include "ui/qt/QtSettingsStore.h"

#include "play/SettingsRules.h"

namespace karuvo {

namespace {

QString KeyOf(std::string_view section, std::string_view entry) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QString::fromLatin1(kSettingsOrganization),
                QString::fromLatin1(kSettingsApplication)) {}

bool QtSettingsStore::save() {
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

std::string QtSettingsStore::readString(std::string_view section, std::string_view entry,
                                        const std::string& fallback) const {
    const QVariant stored = settings_.value(KeyOf(section, entry));
    return stored.isValid() ? stored.toString().toStdString() : fallback;
}

bool QtSettingsStore::contains(std::string_view section, std::string_view entry) const {
    return settings_.contains(KeyOf(section, entry));
}

// The file keeps numbers as text; they are read by the rule every number of the game is read with,
// so one outside 32 bits (which a narrow read would wrap round to another) reads as unreadable.
int QtSettingsStore::readInt(std::string_view section, std::string_view entry, int fallback) const {
    return ParseWholeNumber(readString(section, entry, "")).value_or(fallback);
}

void QtSettingsStore::writeString(std::string_view section, std::string_view entry,
                                  const std::string& value) {
    settings_.setValue(KeyOf(section, entry), QString::fromStdString(value));
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view entry, int value) {
    settings_.setValue(KeyOf(section, entry), value);
}

} // namespace karuvo
