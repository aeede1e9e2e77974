// The registry store under the game: values of the wrong kind or of odd content read by the same
// rules as the Linux store (a text is a number only when it is a whole one of 32 bits).
#include "ui/win32/RegistrySettingsStore.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace karuvo::test {
namespace {

constexpr const wchar_t* kTestKey = L"Software\\Karuvo by Vandrel\\KaruvoRegistryTest";
constexpr const wchar_t* kGameKey = L"Software\\Karuvo by Vandrel\\KaruvoRegistryTest\\Game";

struct Raw {
    DWORD type;
    std::vector<BYTE> bytes;
};

Raw Text(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}
template <class Number> Raw NumberOf(DWORD type, Number value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    return {type, std::vector<BYTE>(bytes, bytes + sizeof value)};
}

void Store(const wchar_t* name, const Raw& raw) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kGameKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                    nullptr);
    RegSetValueExW(key, name, 0, raw.type, raw.bytes.data(), DWORD(raw.bytes.size()));
    RegCloseKey(key);
}

Raw Stored(const wchar_t* name) {
    Raw raw{REG_NONE, std::vector<BYTE>(64)};
    DWORD size = DWORD(raw.bytes.size());
    RegGetValueW(HKEY_CURRENT_USER, kGameKey, name, RRF_RT_ANY, &raw.type, raw.bytes.data(), &size);
    raw.bytes.resize(size);
    return raw;
}

struct OddSpeed {
    const char* what;
    Raw stored;
    int speed;
};

// What Speed reads as, for each kind of value the registry can hold.
TEST(RegistryStore, OddStoredValuesReadLikeTheLinuxStore) {
    const OddSpeed cases[] = {
        {"dword", NumberOf<DWORD>(REG_DWORD, 1500), 1500},
        {"dword above 2^31 is negative", NumberOf<DWORD>(REG_DWORD, 0xFFFFFFFF), -1},
        {"text", Text(L"0700"), 700},
        {"text with blanks and sign", Text(L" +2500 "), 2500},
        {"text no number", Text(L"pomalu"), 2000},
        {"text beyond 32 bits", Text(L"99999999999"), 2000},
        {"qword within 32 bits", NumberOf<std::int64_t>(REG_QWORD, -7), -7},
        {"qword beyond 32 bits", NumberOf<std::int64_t>(REG_QWORD, 5000000000), 2000},
        {"binary", Raw{REG_BINARY, {1, 2}}, 2000},
    };
    for (const OddSpeed& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        Store(L"Speed", c.stored);
        Store(L"Name1", NumberOf<DWORD>(REG_DWORD, 5)); // no text: the default name
        RegistrySettingsStore store(kTestKey);
        EXPECT_EQ(store.readInt("Game", "Speed", 2000), c.speed);
        EXPECT_EQ(store.readString("Game", "Name1", "fallback"), "fallback");
        EXPECT_TRUE(store.contains("Game", "Speed"));
        EXPECT_FALSE(store.contains("Game", "Missing"));
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
}

// Texts go in and out as UTF-16, whatever the system's code page: letters of any script, and a
// stored text without its terminating zero.
TEST(RegistryStore, TextsRoundTripInAnyScript) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    RegistrySettingsStore store(kTestKey);
    const std::string names[] = {"Hr\xC3\xA1\xC4\x8D 1", "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7",
                                 "\xF0\x9F\x83\x8F", ""};
    for (const std::string& name : names) {
        store.writeString("Game", "Name1", name);
        EXPECT_EQ(store.readString("Game", "Name1", "fallback"), name);
    }
    Raw unterminated = Text(L"Ota");
    unterminated.bytes.resize(unterminated.bytes.size() - sizeof(wchar_t));
    Store(L"Name2", unterminated);
    EXPECT_EQ(store.readString("Game", "Name2", ""), "Ota");
    store.writeInt("Game", "Speed", -5);
    const Raw speed = Stored(L"Speed");
    EXPECT_EQ(speed.type, DWORD(REG_DWORD));
    EXPECT_EQ(store.readInt("Game", "Speed", 2000), -5);
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
}

} // namespace
} // namespace karuvo::test
