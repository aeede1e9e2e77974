// Runs every script in fixtures/ as install.ini in a fresh folder on the recording window and
// checks the effects that the script states in its own comment lines (Directives.h has the list),
// and these of the recording window's own:
//
//   ~ expect log TEXT              (the line a fault report writes to standard error)
//   ~ expect folder NAME NAME...   (every entry of the folder, as the system spells it)
//   ~ expect window normal|maximized          ~ expect frame none|single
//   ~ expect bounds LEFT TOP WIDTH HEIGHT     ~ expect drawn NAME X Y
//
// Without "report" no message box may appear; without "closed" the window must stay open; without
// "log" or "report" nothing is written to standard error. While the script waits, the fixture's
// clicks and typing answer it, as a user would.

#include "Directives.h"
#include "TestSupport.h"
#include "RecordingDriver.h"
#include "RunEnd.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

fs::path localName(const std::string& scriptName) {
    return localFileName(unescape(scriptName));
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(unescape(word));
    std::sort(words.begin(), words.end());
    return words;
}

// The user's part at one wait: the actions up to and including the next click.
void answerWait(Installer& installer, const std::vector<UserAction>& actions, size_t& next) {
    while (next < actions.size()) {
        const UserAction& action = actions[next++];
        if (action.kind == UserAction::Kind::Type) {
            if (const ControlId id = installer.control(action.control))
                installer.platform.userTypes(id, action.text);
            continue;
        }
        ControlId target = kNoControl;
        if (action.kind == UserAction::Kind::ClickAt)
            target = installer.platform.controlAt(action.x, action.y);
        else
            target = installer.control(action.control);
        installer.platform.click(target);
        return;
    }
}

class ScriptFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptFixture, HasItsStatedEffects) {
    const std::string script = readFile(fs::path(INSTALLER_FIXTURES) / GetParam());
    const FixtureDirectives fixture = readDirectives(script);
    TemporaryFolder folder;
    writeFile("install.ini", script);
    makeGivens(fixture, [](const std::string& name) { return localFileName(name); });

    Installer installer;
    // The recording window loads the pictures it is told of: those the fixture gives.
    for (const Directive& given : fixture.givens)
        if (given.kind == "bitmap")
            installer.platform.addPicture(unescape(given.name));
    if (fixture.allOrNothing)
        installer.interpreter.setAllOrNothing();
    installer.interpreter.start();
    installer.platform.tick(fixture.ticks);
    for (size_t next = 0; installer.interpreter.waiting() && next < fixture.actions.size();) {
        answerWait(installer, fixture.actions, next);
        installer.platform.tick(fixture.ticks);
    }

    // The program ends here, or when the user closes the window.
    const int status = runStatus(installer.interpreter, 0);
    settleCopies(installer.interpreter, status);

    bool reportExpected = false, closeExpected = false, errorReportsExpected = false;
    bool logExpected = false;
    for (const auto& d : fixture.expectations) {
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
            // The line on standard error names the same line as the box.
            EXPECT_EQ(installer.log.str().rfind("install.ini:" + d.name + ":", 0), 0u)
                << installer.log.str();
        } else if (d.kind == "error-reports") {
            errorReportsExpected = true;
            EXPECT_EQ(installer.platform.errorReports().size(), std::stoul(d.name));
        } else if (d.kind == "exit") {
            EXPECT_EQ(status, std::stoi(d.name));
        } else if (d.kind == "closed") {
            closeExpected = true;
        } else if (d.kind == "waiting") {
            EXPECT_TRUE(installer.interpreter.waiting());
        } else if (d.kind == "ended") {
            EXPECT_TRUE(installer.interpreter.atEnd());
        } else if (d.kind == "file") {
            ASSERT_TRUE(fs::exists(localName(d.name)));
            EXPECT_TRUE(readFile(localName(d.name)) == contentOf(d.rest)) << "content differs";
        } else if (d.kind == "nofile") {
            EXPECT_FALSE(fs::exists(localName(d.name)));
        } else if (d.kind == "log") {
            logExpected = true;
            EXPECT_EQ(installer.log.str(), unescape(d.name + " " + d.rest) + "\n");
        } else if (d.kind == "folder") {
            EXPECT_EQ(entriesOf(), wordsOf(d.name + " " + d.rest));
        } else if (d.kind == "window") {
            EXPECT_EQ(nameOf(installer.platform.windowState()), d.name);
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
    if (!logExpected && !reportExpected && !errorReportsExpected) {
        EXPECT_EQ(installer.log.str(), "");
    }
    EXPECT_EQ(installer.platform.closed(), closeExpected);
    if (!errorReportsExpected) {
        EXPECT_TRUE(installer.platform.errorReports().empty());
    }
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
