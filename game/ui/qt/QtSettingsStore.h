#pragma once
// The game's settings in the per-user QSettings store of organisation "Karuvo by Vandrel",
// application "Karuvo"; a section and an entry make the key "Section/Entry".

#include "play/SettingsStore.h"

#include <QSettings>

namespace karuvo {

inline constexpr const char* kSettingsOrganization = "Karuvo by Vandrel";
inline constexpr const char* kSettingsApplication = "Karuvo";

class QtSettingsStore : public SettingsStore {
  public:
    QtSettingsStore();

    // Writes what is not written yet; false when the file could not be written (read-only, a
    // folder in its place, no room).
    bool save();
    // The file the settings live in.
    QString location() const { return settings_.fileName(); }

    bool contains(std::string_view section, std::string_view entry) const override;
    std::string readString(std::string_view section, std::string_view entry,
                           const std::string& fallback) const override;
    int readInt(std::string_view section, std::string_view entry, int fallback) const override;
    void writeString(std::string_view section, std::string_view entry,
                     const std::string& value) override;
    void writeInt(std::string_view section, std::string_view entry, int value) override;

  private:
    QSettings settings_;
};

} // namespace karuvo
