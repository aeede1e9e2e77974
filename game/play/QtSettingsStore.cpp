/*
 * Reads and writes settings through one QSettings object, with both readers and both writers
 * building their key in the same helper, so a value written under a section and entry is found
 * again under that pair.
 */
#include "play/QtSettingsStore.h"

namespace karuvo {

namespace {

QString KeyOf(const QString& section, const QString& entry) {
    return section + QLatin1Char('/') + entry;
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(QString::fromLatin1(kSettingsOrganization),
                 QString::fromLatin1(kSettingsApplication)) {}

QString QtSettingsStore::readString(const QString& section, const QString& entry,
                                    const QString& fallback) const {
    return m_settings.value(KeyOf(section, entry), fallback).toString();
}

int QtSettingsStore::readInt(const QString& section, const QString& entry, int fallback) const {
    // No default is passed here: a missing key gives an invalid QVariant, whose toInt clears the
    // flag just as unreadable text does, so both cases end in the fallback.
    const QVariant stored = m_settings.value(KeyOf(section, entry));
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    return isNumber ? value : fallback;
}

void QtSettingsStore::writeString(const QString& section, const QString& entry,
                                  const QString& value) {
    m_settings.setValue(KeyOf(section, entry), value);
}

void QtSettingsStore::writeInt(const QString& section, const QString& entry, int value) {
    m_settings.setValue(KeyOf(section, entry), value);
}

} // namespace karuvo
