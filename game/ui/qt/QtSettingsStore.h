#pragma once
// The game's settings in the INI file "Karuvo by Vandrel/Karuvo.conf" of the user's configuration
// folder, through QSettings; a section and an entry make the key "Section/Entry".

#include "play/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QVariantMap>
#include <iosfwd>
#include <optional>

namespace karuvo {

inline constexpr const char* kSettingsOrganization = "Karuvo by Vandrel";
inline constexpr const char* kSettingsApplication = "Karuvo";

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config.
QString userConfigFolder();

// How the settings fared at save().
enum class SaveOutcome {
    Saved,     // in the file, or nothing was left to write
    NotSaved,  // the file could not be written (read-only, no room, a file in its folder's place)
    LeftAlone, // no regular file was in the way: nothing was read from it or written into it
};

class QtSettingsStore : public SettingsStore {
  public:
    // The settings file under `configFolder`. Something other than a regular file in its place (a
    // FIFO, a device, a folder) is never opened: the game plays with its defaults and `err` gets
    // one line that names it.
    QtSettingsStore(const QString& configFolder, std::ostream& err);

    // Writes what is not written yet.
    SaveOutcome save();
    // The file the settings live in.
    const QString& location() const { return location_; }

    bool contains(std::string_view section, std::string_view entry) const override;
    std::string readString(std::string_view section, std::string_view entry,
                           const std::string& fallback) const override;
    int readInt(std::string_view section, std::string_view entry, int fallback) const override;
    void writeString(std::string_view section, std::string_view entry,
                     const std::string& value) override;
    void writeInt(std::string_view section, std::string_view entry, int value) override;

  private:
    void write(const QString& key, const QVariant& value);
    bool fileHoldsUnsaved() const;

    QString location_;
    // Empty while something other than a regular file stands at location_.
    std::optional<QSettings> settings_;
    // What was written since the last save that reached the file.
    QVariantMap unsaved_;
};

} // namespace karuvo
