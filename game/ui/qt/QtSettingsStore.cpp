#include "ui/qt/QtSettingsStore.h"

#include <limits>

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

std::string QtSettingsStore::readString(std::string_view section, std::string_view entry,
                                        const std::string& fallback) const {
    const QVariant stored = settings_.value(KeyOf(section, entry));
    return stored.isValid() ? stored.toString().toStdString() : fallback;
}

bool QtSettingsStore::contains(std::string_view section, std::string_view entry) const {
    return settings_.contains(KeyOf(section, entry));
}

// Read wide and checked, for a narrow read would wrap 99999999999 round to 1215752191: a number
// outside 32 bits is none the store could have written, so it reads as unreadable.
int QtSettingsStore::readInt(std::string_view section, std::string_view entry, int fallback) const {
    const QVariant stored = settings_.value(KeyOf(section, entry));
    bool isNumber = false;
    const qlonglong value = stored.toLongLong(&isNumber);
    if (!isNumber || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(value);
}

void QtSettingsStore::writeString(std::string_view section, std::string_view entry,
                                  const std::string& value) {
    settings_.setValue(KeyOf(section, entry), QString::fromStdString(value));
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view entry, int value) {
    settings_.setValue(KeyOf(section, entry), value);
}

} // namespace karuvo
