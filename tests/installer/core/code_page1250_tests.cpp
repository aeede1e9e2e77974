// The one Windows-1250 table of the core, held against the system's own conversion (Qt's codecs on
// Linux, the code page functions under Windows) for every byte and every code unit, and the rules
// each boundary builds on it.

#include "text/CodePage1250.h"

#include "SystemCodePage.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace installer::test {
namespace {

constexpr std::array<unsigned char, 5> kUndefinedBytes = {0x81, 0x83, 0x88, 0x90, 0x98};

bool isUndefined(unsigned char byte) {
    return std::find(kUndefinedBytes.begin(), kUndefinedBytes.end(), byte) != kUndefinedBytes.end();
}
bool isSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

class CodePage1250Differential : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(systemKnowsWindows1250()) << "the system converts no Windows-1250 here";
    }
};

// The five undefined bytes are the exception: some systems refuse them, others (Qt's codec, and
// Windows itself) map each to the C1 control character of the same number. The core says
// undefined, so that such a byte is refused in a file name everywhere instead of naming a file no
// other system would name.
TEST_F(CodePage1250Differential, EveryByteDecodesAsTheSystemDecodesIt) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        SCOPED_TRACE("byte " + std::to_string(value));
        const auto system = systemUnitOf(byte);
        if (isUndefined(byte)) {
            EXPECT_EQ(unitOfWindows1250(byte), std::nullopt);
            EXPECT_FALSE(definedInWindows1250(byte));
            if (system) {
                EXPECT_EQ(*system, char16_t{byte}) << "the system maps it to something unexpected";
            }
            continue;
        }
        ASSERT_TRUE(system) << "the system refuses a byte the core defines";
        EXPECT_EQ(unitOfWindows1250(byte), system);
        EXPECT_TRUE(definedInWindows1250(byte));
    }
}

// The same exception the other way: the system may encode U+0081 and its four fellows as the
// undefined byte of the same number; the core has no byte for them (a user typing one gets '?').
TEST_F(CodePage1250Differential, EveryCodeUnitEncodesAsTheSystemEncodesIt) {
    int encodable = 0;
    for (int value = 0; value <= 0xFFFF; ++value) {
        const auto unit = static_cast<char16_t>(value);
        if (isSurrogate(unit))
            continue; // half a character: neither side converts it alone
        const auto core = windows1250OfUnit(unit);
        const auto system = systemByteOf(unit);
        if (value < 0x100 && isUndefined(static_cast<unsigned char>(value))) {
            EXPECT_EQ(core, std::nullopt) << "U+" << std::hex << value;
            if (system) {
                EXPECT_EQ(*system, value) << "U+" << std::hex << value;
            }
            continue;
        }
        EXPECT_EQ(core, system) << "U+" << std::hex << value;
        encodable += core.has_value();
    }
    EXPECT_EQ(encodable, 256 - int(kUndefinedBytes.size())) << "one code unit for each byte";
}

TEST(CodePage1250, EveryDefinedByteComesBackFromItsCodeUnit) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        if (const auto unit = unitOfWindows1250(byte))
            EXPECT_EQ(windows1250OfUnit(*unit), byte) << value;
        else
            EXPECT_TRUE(isUndefined(byte)) << value;
    }
}

// What each boundary asks of the table, on whole texts.
TEST(CodePage1250, TextsForScreenNamesAndStandardError) {
    const std::string czech = "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2 \x80";
    EXPECT_EQ(utf16FromWindows1250(czech), u"Příliš žluťoučký kůň €");
    EXPECT_EQ(utf8FromWindows1250(czech), "Příliš žluťoučký kůň €");
    EXPECT_EQ(fileNameFromWindows1250("data\\\xe8ten\xed.txt"), u"data\\čtení.txt");

    // On the screen and in a report an undefined byte is visibly wrong; as a name it is no name.
    EXPECT_EQ(utf16FromWindows1250("a\x81z"), u"a\uFFFDz");
    EXPECT_EQ(utf8FromWindows1250("a\x98z"), "a\xef\xbf\xbdz");
    for (const unsigned char undefined : kUndefinedBytes)
        EXPECT_EQ(fileNameFromWindows1250(std::string("a") + char(undefined) + ".txt"),
                  std::nullopt)
            << int(undefined);
    EXPECT_EQ(fileNameFromWindows1250(std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(fileNameFromWindows1250(""), u"");
}

TEST(CodePage1250, WhatTheCodePageLacksBecomesOneQuestionMarkPerCharacter) {
    struct Case {
        std::u16string typed;
        std::string script;
    };
    const std::vector<Case> cases = {
        {u"žluť€ä", "\x9elu\x9d\x80\xe4"},
        {u"日本", "??"},
        {u"a\U0001F600b", "a?b"},            // one character outside the plane: one '?'
        {std::u16string(1, 0xD800), "?"},    // a lone surrogate
        {std::u16string(1, 0x0081), "?"},    // the control character some systems give 0x81
        {u"\u00c0", "?"},                    // no look-alike "A" for a letter the code page lacks
        {std::u16string(1, 0x001A), "\x1a"}, // a real SUB stays one
        {u"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows1250FromUtf16(c.typed), c.script) << c.script;
}

} // namespace
} // namespace installer::test
