// Every script fixture of the core tests and the example installation, run on the recording window
// and on this platform's real window: what a user could observe must agree, field by field, except
// where the fixture names a platform difference with its reason. The real window's observations
// are also written, one file per case, to the folder INSTALLER_OBSERVATIONS names, so that the
// observations of the Qt and the Win32 window can be compared after both ran
// (compare_observations.sh).

#include "Differential.h"

#include "TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace installer::test {
namespace {

namespace fs = std::filesystem;

struct Case {
    std::string name;
    fs::path script;
    fs::path folder;      // copied as the run's folder; empty: the script alone
    std::string userPart; // directives added to the script's own
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The example as a user goes through it: the default folder, the folder emptied, a folder that
// does not exist, and cancelled.
const struct {
    const char* name;
    const char* userPart;
} kExampleRuns[] = {
    {"example_install", "~ given click dalsi\n~ given click dalsi\n"},
    {"example_empty_folder", "~ given type cil \n~ given click dalsi\n"},
    {"example_missing_folder",
     "~ given type cil chybi\n~ given click dalsi\n"
     "~ platform-difference stderr each system gives the reason for a missing folder in its "
     "own words\n"},
    {"example_cancel", "~ given click zrusit\n"},
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const auto& entry : fs::directory_iterator(INSTALLER_FIXTURES))
        if (entry.path().extension() == ".ini")
            all.push_back({entry.path().stem().string(), entry.path(), {}, {}});
    std::sort(all.begin(), all.end(), [](const Case& a, const Case& b) { return a.name < b.name; });
    for (const auto& run : kExampleRuns)
        all.push_back({run.name, fs::path(INSTALLER_EXAMPLE_DIR) / "install.ini",
                       INSTALLER_EXAMPLE_DIR, run.userPart});
    return all;
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The case's folder in the current one: the example as it ships (its target folder empty, as
// checked out), or the fixture as install.ini with its givens.
void prepareFolder(const Case& c, const FixtureDirectives& fixture) {
    if (!c.folder.empty()) {
        fs::copy(c.folder, fs::current_path(), fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator("target"))
            if (entry.path().filename() != ".gitignore")
                fs::remove_all(entry.path());
    } else {
        writeText("install.ini", contentOf(c.script));
    }
    makeGivens(fixture, systemLocalName);
}

std::string windowLineOf(const Observation& observation) {
    for (const auto& line : observation.lines())
        if (line.field == "bounds")
            return line.text;
    return {};
}

const char* observationsFolder() {
    const char* folder = std::getenv("INSTALLER_OBSERVATIONS");
    return folder && *folder ? folder : nullptr;
}

// A full run starts from an empty folder, so that no case removed since leaves its file behind.
class FreshObservations : public ::testing::Environment {
  public:
    void SetUp() override {
        if (observationsFolder() && GTEST_FLAG_GET(filter) == "*")
            fs::remove_all(observationsFolder());
    }
};
[[maybe_unused]] const auto* const kFreshObservations =
    ::testing::AddGlobalTestEnvironment(new FreshObservations);

void writeObservation(const std::string& name, const std::string& text) {
    const char* folder = observationsFolder();
    if (!folder)
        return;
    fs::create_directories(folder);
    writeText(fs::path(folder) / (name + ".txt"), text);
}

class Differential : public ::testing::TestWithParam<Case> {};

TEST_P(Differential, RealWindowAgreesWithTheRecordingWindow) {
    const Case& c = GetParam();
    const FixtureDirectives fixture = readDirectives(contentOf(c.script) + "\n" + c.userPart);
    const std::set<std::string> leftOut = fixture.fieldsDifferingOn(realWindowName());

    Observation recording, real;
    {
        TemporaryFolder folder;
        prepareFolder(c, fixture);
        recording = observe(*makeRecordingDriver(), fixture);
    }
    {
        TemporaryFolder folder;
        prepareFolder(c, fixture);
        // Bounds that may differ are not waited for.
        real = observe(*makeRealDriver(), fixture,
                       leftOut.count("bounds") ? std::string() : windowLineOf(recording));
    }
    const std::string expected = recording.text(leftOut), actual = real.text(leftOut);
    writeObservation(c.name, real.text(fixture.fieldsDifferingAnywhere()));
    EXPECT_EQ(expected, actual) << "The " << realWindowName()
                                << " window differs from the recording window:\n"
                                << lineDifference(expected, "recording", actual, realWindowName());
}

std::string testNameOf(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Differential, ::testing::ValuesIn(cases()), testNameOf);

} // namespace
} // namespace installer::test
