// Runs every script in fixtures/ as install.ini in a fresh folder and checks the effects that the
// script states in its own comment lines:
//
//   ~ expect int NAME VALUE        ~ expect str NAME TEXT       ~ expect noint NAME / nostr NAME
//   ~ expect report LINE           ~ expect line LINE           ~ expect closed / waiting / ended
//   ~ expect file NAME text TEXT   ~ expect file NAME pattern SIZE   ~ expect nofile NAME
//   ~ given file NAME text TEXT    ~ given file NAME pattern SIZE    ~ given dir NAME
//   ~ given ticks N                ~ expect log TEXT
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
    installer.interpreter.start();
    installer.platform.tick(ticks);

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
