/*
 * Keeps settings in Qt's store under keys made of a section and an entry, and answers with the
 * caller's fallback where no usable value is stored.
 */
#include "ui/QtSettingsStore.h"

namespace karuvo {

namespace {

QString KeyOf(std::string_view section, std::string_view entry) {
    // Section "Game" with entry "Speed" gives "Game/Speed"; reads and writes must both build keys
    // here to meet at the same value.
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QString::fromLatin1(kSettingsOrganization),
                QString::fromLatin1(kSettingsApplication)) {}

std::string QtSettingsStore::readString(std::string_view section, std::string_view entry,
                                        const std::string& fallback) const {
    const QVariant stored = settings_.value(KeyOf(section, entry));
    // A stored empty string is still valid and comes back empty; an absent key gives the fallback.
    return stored.isValid() ? stored.toString().toStdString() : fallback;
}

int QtSettingsStore::readInt(std::string_view section, std::string_view entry, int fallback) const {
    const QVariant stored = settings_.value(KeyOf(section, entry));
    bool isNumber = false;
    // Stored text converts too: "250" gives 250, while "fast" or an absent key gives the fallback.
    const int value = stored.toInt(&isNumber);
    return isNumber ? value : fallback;
}

void QtSettingsStore::writeString(std::string_view section, std::string_view entry,
                                  const std::string& value) {
    settings_.setValue(KeyOf(section, entry), QString::fromStdString(value));
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view entry, int value) {
    settings_.setValue(KeyOf(section, entry), value);
}

} // namespace karuvo
