// Runs every script in fixtures/ as install.ini in a fresh folder and checks the effects that the
// script states in its own comment lines:
//
//   ~ expect int NAME VALUE        ~ expect str NAME TEXT       ~ expect noint NAME / nostr NAME
//   ~ expect report LINE           ~ expect line LINE           ~ expect closed / waiting / ended
//   ~ expect file NAME text TEXT   ~ expect file NAME pattern SIZE   ~ expect nofile NAME
//   ~ expect folder NAME NAME...   (every entry of the folder, as the system spells it)
//   ~ given file NAME text TEXT    ~ given file NAME pattern SIZE    ~ given dir NAME
//   ~ given ticks N                ~ expect log TEXT
//   ~ given bitmap NAME WIDTH HEIGHT RRGGBB   (a 24-bit bitmap of one colour)
//   ~ given click NAME             ~ given click-at X Y         (each answers the next wait)
//   ~ expect window normal|maximized          ~ expect frame none|single
//   ~ expect bounds LEFT TOP WIDTH HEIGHT     ~ expect drawn NAME X Y
//
// TEXT is the rest of the line with \r, \n, \\ and \xNN escapes. A script with carriage-return-only
// line ends may write "~~ expect" (its first byte after a line end is swallowed). Without "report"
// no message box may appear; without "closed" the window must stay open. "log" is the line a fault
// report writes to standard error (without its line end); without it nothing is written there.

#include "Harness.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char kind = text[++i];
        if (kind == 'r')
            out.push_back('\r');
        else if (kind == 'n')
            out.push_back('\n');
        else if (kind == 'x' && i + 2 < text.size() + 1) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else
            out.push_back(kind);
    }
    return out;
}

struct Directive {
    std::string verb; // expect or given
    std::string kind;
    std::string name;
    std::string rest; // everything after the name
};

std::vector<Directive> directivesOf(const std::string& script) {
    std::vector<Directive> result;
    std::string line;
    std::string all = script;
    std::replace(all.begin(), all.end(), '\r', '\n');
    std::istringstream in(all);
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of('~');
        if (start == 0 || start == std::string::npos || line.compare(start, 1, " ") != 0)
            continue;
        std::istringstream words(line.substr(start + 1));
        Directive d;
        words >> d.verb;
        if (d.verb != "expect" && d.verb != "given")
            continue;
        words >> d.kind >> d.name;
        std::getline(words, d.rest);
        if (!d.rest.empty() && d.rest.front() == ' ')
            d.rest.erase(0, 1);
        result.push_back(d);
    }
    return result;
}

// "text TEXT" or "pattern SIZE"
std::string contentOf(const std::string& description) {
    if (description.rfind("pattern ", 0) == 0)
        return patternBytes(std::stoul(description.substr(8)));
    if (description.rfind("text", 0) == 0)
        return unescape(description.size() > 5 ? description.substr(5) : std::string());
    throw std::runtime_error("bad file content: " + description);
}

fs::path localName(const std::string& scriptName) {
    return localFileName(unescape(scriptName));
}

// Sorted, so that a fixture can list them in any order; the names are the bytes on the disk.
std::vector<std::string> entriesOfCurrentFolder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(unescape(word));
    std::sort(words.begin(), words.end());
    return words;
}

// A bottom-up 24-bit Windows bitmap filled with one colour given as RRGGBB.
std::string bitmapBytes(int width, int height, const std::string& rgb) {
    const auto colour = std::stoul(rgb, nullptr, 16);
    const int rowBytes = (width * 3 + 3) & ~3;
    const auto pixels = uint32_t(rowBytes * height);
    // The file header, then the info header: each field's value and its size in bytes.
    const uint32_t fields[][2] = {{14 + 40 + pixels, 4},
                                  {0, 4},
                                  {14 + 40, 4},
                                  {40, 4},
                                  {uint32_t(width), 4},
                                  {uint32_t(height), 4},
                                  {1, 2},
                                  {24, 2},
                                  {0, 4},
                                  {pixels, 4},
                                  {0, 4},
                                  {0, 4},
                                  {0, 4},
                                  {0, 4}};
    std::string bytes = "BM";
    for (const auto& [value, size] : fields)
        for (uint32_t i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    std::string row;
    for (int x = 0; x < width; ++x)
        row += {char(colour & 0xFF), char((colour >> 8) & 0xFF), char((colour >> 16) & 0xFF)};
    row.resize(size_t(rowBytes), '\0');
    for (int y = 0; y < height; ++y)
        bytes += row;
    return bytes;
}

const char* stateName(WindowState state) {
    return state == WindowState::Maximized   ? "maximized"
           : state == WindowState::Minimized ? "minimized"
                                             : "normal";
}

// Answers each wait in turn with the click a directive names, and runs on after it.
void answerWaitsWithClicks(Installer& installer, const std::vector<Directive>& directives,
                           int ticks) {
    for (const auto& d : directives) {
        if (d.verb != "given" || (d.kind != "click" && d.kind != "click-at"))
            continue;
        SCOPED_TRACE("given " + d.kind + " " + d.name + " " + d.rest);
        EXPECT_TRUE(installer.interpreter.waiting()) << "a click was given, but nothing waits";
        if (d.kind == "click")
            installer.platform.click(installer.control(unescape(d.name)));
        else
            installer.platform.clickAt(std::stoi(d.name), std::stoi(d.rest));
        installer.platform.tick(ticks);
    }
}

class ScriptFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptFixture, HasItsStatedEffects) {
    const std::string script = readFile(fs::path(INSTALLER_FIXTURES) / GetParam());
    const auto directives = directivesOf(script);
    TemporaryFolder folder;
    writeFile("install.ini", script);

    int ticks = 1;
    for (const auto& d : directives) {
        if (d.verb != "given")
            continue;
        if (d.kind == "dir")
            fs::create_directories(localName(d.name));
        else if (d.kind == "file")
            writeFile(localName(d.name), contentOf(d.rest));
        else if (d.kind == "ticks")
            ticks = std::stoi(d.name);
    }

    Installer installer;
    for (const auto& d : directives)
        if (d.verb == "given" && d.kind == "bitmap") {
            std::istringstream size(d.rest);
            int width = 0, height = 0;
            std::string rgb;
            size >> width >> height >> rgb;
            writeFile(localName(d.name), bitmapBytes(width, height, rgb));
            installer.platform.addPicture(unescape(d.name));
        }
    installer.interpreter.start();
    installer.platform.tick(ticks);
    answerWaitsWithClicks(installer, directives, ticks);

    bool reportExpected = false, closeExpected = false, logExpected = false;
    for (const auto& d : directives) {
        if (d.verb != "expect")
            continue;
        SCOPED_TRACE("expect " + d.kind + " " + d.name + " " + d.rest);
        const std::string name = unescape(d.name);
        if (d.kind == "int") {
            EXPECT_EQ(installer.intVar(name), std::optional<int32_t>(std::stol(d.rest)));
        } else if (d.kind == "str") {
            EXPECT_EQ(installer.strVar(name), std::optional<Bytes>(unescape(d.rest)));
        } else if (d.kind == "noint") {
            EXPECT_EQ(installer.intVar(name), std::nullopt);
        } else if (d.kind == "nostr") {
            EXPECT_EQ(installer.strVar(name), std::nullopt);
        } else if (d.kind == "report") {
            reportExpected = closeExpected = true;
            ASSERT_EQ(installer.platform.messages().size(), 1u);
            EXPECT_EQ(installer.platform.messages()[0].text, lineErrorText(std::stoi(d.name)));
            EXPECT_EQ(installer.platform.messages()[0].caption, "ERROR");
        } else if (d.kind == "line") {
            EXPECT_EQ(installer.interpreter.cursor().lineNo(), std::stoi(d.name));
        } else if (d.kind == "closed") {
            closeExpected = true;
        } else if (d.kind == "waiting") {
            EXPECT_TRUE(installer.interpreter.waiting());
        } else if (d.kind == "ended") {
            EXPECT_TRUE(installer.interpreter.atEnd());
        } else if (d.kind == "file") {
            ASSERT_TRUE(fs::exists(localName(d.name)));
            EXPECT_TRUE(readFile(localName(d.name)) == contentOf(d.rest)) << "content differs";
        } else if (d.kind == "log") {
            logExpected = true;
            EXPECT_EQ(installer.log.str(), unescape(d.name + " " + d.rest) + "\n");
        } else if (d.kind == "nofile") {
            EXPECT_FALSE(fs::exists(localName(d.name)));
        } else if (d.kind == "folder") {
            EXPECT_EQ(entriesOfCurrentFolder(), wordsOf(d.name + " " + d.rest));
        } else if (d.kind == "window") {
            EXPECT_EQ(stateName(installer.platform.windowState()), d.name);
        } else if (d.kind == "frame") {
            EXPECT_EQ(installer.platform.borderStyle() == BorderStyle::None ? "none" : "single",
                      d.name);
        } else if (d.kind == "bounds") {
            std::ostringstream bounds;
            bounds << installer.platform.left() << ' ' << installer.platform.top() << ' '
                   << installer.platform.width() << ' ' << installer.platform.height();
            EXPECT_EQ(bounds.str(), d.name + " " + d.rest);
        } else if (d.kind == "drawn") {
            const auto& calls = installer.platform.calls();
            EXPECT_NE(std::find(calls.begin(), calls.end(), "drawPicture " + d.name + " " + d.rest),
                      calls.end());
        } else {
            ADD_FAILURE() << "unknown expectation " << d.kind;
        }
    }
    if (!reportExpected) {
        EXPECT_TRUE(installer.platform.messages().empty()) << installer.platform.messages()[0].text;
    }
    if (!logExpected && !reportExpected) {
        EXPECT_EQ(installer.log.str(), "");
    }
    EXPECT_EQ(installer.platform.closed(), closeExpected);
    EXPECT_TRUE(installer.platform.errorReports().empty());
}

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(INSTALLER_FIXTURES))
        if (entry.path().extension() == ".ini")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string testNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScriptFixture, ::testing::ValuesIn(fixtureNames()), testNameOf);

} // namespace
} // namespace installer::test
