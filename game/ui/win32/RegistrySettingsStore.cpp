/*
 * Reads and writes single registry values under one key of the current user, opening and closing
 * the section's subkey for each call, so no handle or cached value outlives a call. The readers
 * all go through read(), which returns the raw bytes with their type, and then convert by that
 * type or give the caller's fallback. The writers convert first and hand the bytes to write(),
 * which reports no failure. Names and texts cross between UTF-8 and UTF-16 on the way.
 */
#include "ui/win32/RegistrySettingsStore.h"

#include "play/SettingsRules.h"
#include "ui/win32/WideText.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace karuvo {

namespace {

// A registry text as stored: UTF-16 up to its first terminating zero, if it has one.
std::wstring StoredText(const std::vector<BYTE>& bytes) {
    // Whole characters only: 5 stored bytes give 2 characters and the odd byte is dropped. The
    // registry does not guarantee a terminating zero, so the length comes from the byte count.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    if (const size_t end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return text;
}

// REG_EXPAND_SZ is read as it is stored, with names such as %TEMP% left unexpanded.
bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::wstring keyPath) : keyPath_(std::move(keyPath)) {}

std::wstring RegistrySettingsStore::sectionKey(std::string_view section) const {
    return keyPath_ + L"\\" + Wide(section);
}

std::optional<RegistrySettingsStore::Value>
RegistrySettingsStore::read(std::string_view section, std::string_view entry) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sectionKey(section).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = Wide(entry);
    Value value;
    DWORD size = 0;
    // With no buffer this call only reports the type and the size in bytes.
    LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    // The value may grow between the two calls; ask again until it fits.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        value.bytes.resize(size);
        // On ERROR_MORE_DATA this leaves the size now needed in size, which the next round
        // allocates.
        status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.bytes.data(),
                                  &size);
        if (status == ERROR_SUCCESS) {
            // The value may also have shrunk since it was measured; without this, stale zero bytes
            // would count towards its size.
            value.bytes.resize(size);
            break;
        }
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// True for a value of any type, so readInt or readString may still give the fallback for it.
bool RegistrySettingsStore::contains(std::string_view section, std::string_view entry) const {
    return read(section, entry).has_value();
}

std::string RegistrySettingsStore::readString(std::string_view section, std::string_view entry,
                                              const std::string& fallback) const {
    const std::optional<Value> value = read(section, entry);
    if (!value || !IsText(value->type))
        return fallback;
    return Utf8(StoredText(value->bytes));
}

int RegistrySettingsStore::readInt(std::string_view section, std::string_view entry,
                                   int fallback) const {
    const std::optional<Value> value = read(section, entry);
    if (!value)
        return fallback;
    if (value->type == REG_DWORD && value->bytes.size() == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, value->bytes.data(), sizeof number);
        // Undoes writeInt's cast: -1 is stored as 0xFFFFFFFF and comes back as -1.
        return static_cast<int>(number);
    }
    if (value->type == REG_QWORD && value->bytes.size() == sizeof(std::uint64_t)) {
        std::int64_t number = 0;
        std::memcpy(&number, value->bytes.data(), sizeof number);
        // Checked before narrowing: 4294967297 would otherwise be cut to 1.
        const bool fits = number >= std::numeric_limits<int>::min() &&
                          number <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(number) : fallback;
    }
    if (IsText(value->type))
        return ParseWholeNumber(Utf8(StoredText(value->bytes))).value_or(fallback);
    return fallback;
}

void RegistrySettingsStore::write(std::string_view section, std::string_view entry, DWORD type,
                                  const void* data, DWORD size) {
    HKEY key = nullptr;
    // Opens the key if it exists and creates any missing level of the path, so a first write needs
    // no preparation.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, sectionKey(section).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return; // nowhere to keep them: the game goes on with its values for this run
    RegSetValueExW(key, Wide(entry).c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void RegistrySettingsStore::writeString(std::string_view section, std::string_view entry,
                                        const std::string& value) {
    const std::wstring text = Wide(value);
    // The size is in bytes and includes the terminating zero: "abc" takes 8.
    write(section, entry, REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
}

void RegistrySettingsStore::writeInt(std::string_view section, std::string_view entry,
                                     int value) {
    const DWORD number = static_cast<DWORD>(value);
    write(section, entry, REG_DWORD, &number, sizeof number);
}

} // namespace karuvo
