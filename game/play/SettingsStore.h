#pragma once
// The per-user settings store the game reads its names and delay from and saves them to.

#include <string>
#include <string_view>

namespace karuvo {

// Values addressed by a section and an entry, as "Game"/"Speed"; texts are UTF-8.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual bool contains(std::string_view section, std::string_view entry) const = 0;
    virtual std::string readString(std::string_view section, std::string_view entry,
                                   const std::string& fallback) const = 0;
    // A stored value that is not a whole number of 32 bits reads as the fallback.
    virtual int readInt(std::string_view section, std::string_view entry, int fallback) const = 0;
    virtual void writeString(std::string_view section, std::string_view entry,
                             const std::string& value) = 0;
    virtual void writeInt(std::string_view section, std::string_view entry, int value) = 0;
};

} // namespace karuvo
