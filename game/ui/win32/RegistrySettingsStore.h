#pragma once
// The game's settings in the user's registry: a section is a subkey of the program's key, an
// entry a value in it. Texts are REG_SZ, numbers REG_DWORD, both through the wide functions.

#include "play/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace karuvo {

// HKEY_CURRENT_USER\Software\<maker's key>\<application title>.
inline constexpr const wchar_t* kRegistryKey = L"Software\\Karuvo by Vandrel\\Karuvo";

class RegistrySettingsStore : public SettingsStore {
  public:
    // Under HKEY_CURRENT_USER; tests give a key of their own.
    explicit RegistrySettingsStore(std::wstring keyPath = kRegistryKey);

    bool contains(std::string_view section, std::string_view entry) const override;
    // A value that is no text (a number, binary data) reads as the fallback.
    std::string readString(std::string_view section, std::string_view entry,
                           const std::string& fallback) const override;
    // A DWORD as the signed number it holds; a QWORD or a text only when it is a whole number
    // of 32 bits, by the rule the game reads typed numbers with; anything else as the fallback.
    int readInt(std::string_view section, std::string_view entry, int fallback) const override;
    void writeString(std::string_view section, std::string_view entry,
                     const std::string& value) override;
    void writeInt(std::string_view section, std::string_view entry, int value) override;

  private:
    struct Value {
        DWORD type = REG_NONE;
        std::vector<BYTE> bytes;
    };
    std::optional<Value> read(std::string_view section, std::string_view entry) const;
    void write(std::string_view section, std::string_view entry, DWORD type, const void* data,
               DWORD size);
    std::wstring sectionKey(std::string_view section) const;

    std::wstring keyPath_;
};

} // namespace karuvo
