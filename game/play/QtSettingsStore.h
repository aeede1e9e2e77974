#pragma once
// The game's settings in the per-user QSettings store of organisation "Karuvo by Vandrel",
// application "Karuvo"; a section and an entry make the key "Section/Entry".

#include "play/ViewPlatform.h"

#include <QSettings>

namespace karuvo {

inline constexpr const char* kSettingsOrganization = "Karuvo by Vandrel";
inline constexpr const char* kSettingsApplication = "Karuvo";

class QtSettingsStore : public SettingsStore {
  public:
    QtSettingsStore();

    QString readString(const QString& section, const QString& entry,
                       const QString& fallback) const override;
    // A stored value that is not a whole number reads as the fallback.
    int readInt(const QString& section, const QString& entry, int fallback) const override;
    void writeString(const QString& section, const QString& entry, const QString& value) override;
    void writeInt(const QString& section, const QString& entry, int value) override;

  private:
    QSettings m_settings;
};

} // namespace karuvo
