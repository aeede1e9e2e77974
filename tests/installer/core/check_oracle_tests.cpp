// `--check` held to the run: each script is checked and run on the recording window (without
// clicks, and clicking each bound control in turn), and the two must agree.

#include "CheckOracle.h"

#include "TestSupport.h"
#include "vars/VariableList.h"
#include "window/ScriptControls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace installer::test {
namespace {

// One script with the phrase that names it in a failure message, since all cases run inside the
// same test.
struct OracleCase {
    const char* what;
    std::string script;
};

// Checks every case against the same surroundings: one folder holding source.txt and one known
// picture. The folder is also the current directory, which is what lets the scripts name
// source.txt without a path. It is declared first and so outlives everything that works in it.
void expectAgreement(const std::vector<OracleCase>& cases) {
    TemporaryFolder folder;
    writeFile("source.txt", "content");
    SystemFiles files;
    OracleSetup setup;
    // The setup keeps only a pointer, so files has to live until the last case is done.
    setup.files = &files;
    setup.pictures = {"logo.bmp"};
    // The picture has no file on the disk here, so it is accepted by name; any other name must
    // exist in the current folder. The name has to match the one in setup.pictures, or the check
    // and the run would be given different worlds.
    setup.sourceExists = [](const Bytes& name) {
        return name == "logo.bmp" || std::filesystem::exists(name);
    };
    // An empty list means that check and run agree. EXPECT rather than ASSERT lets the remaining
    // cases run after a disagreement, and the printed list shows what differed.
    for (const OracleCase& c : cases)
        EXPECT_EQ(checkDisagreements(c.script, setup), std::vector<std::string>{}) << c.what;
}

// A button named b at the start of many cases. It ends with its own line end so that further
// commands can be appended directly, and it is a std::string so that + joins it to literals.
const std::string kButton = "o 1 \"b,1,0,0,9,9,1,Next\"\r\n";

// The scripts where the check once cried wolf or stayed silent, and the shapes around them.
TEST(CheckOracle, TheCheckAgreesWithTheRun) {
    // Agreement is what is tested, not success: many of these scripts are meant to fail, and the
    // check then has to expect that failure. In the counting loop, i starts at 0 and a 3 adds 1 on
    // each pass; the branch goes back to loop for 1 to 4 and leaves for done at 5, where i is
    // deleted. The loop that deletes i instead succeeds on its first pass and faults on the
    // second, so a check that looks at each line only once would miss it.
    expectAgreement({
        {"several commands on one line", "p 4 \"int,n,1\"p 4 \"int,m,2\"a 3 \"k,^n,^m\"\r\n"
                                         "p 4 \"int,b,1\" p 4 \"str,s,x\"\r\nt\r\n"},
        {"a visible flag of two digits", "o 1 \"ok,1,10,10,75,25,10,Next\"\r\n"},
        {"p5 of a name no path declares", "p 4 \"int,a,1\"\r\np 5 \"int,b\"\r\n"},
        {"p5 twice of one name", "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 5 \"int,a\"\r\n"},
        {"a control named like the click action of another",
         kButton + "o 1 \"xb,1,0,0,9,9,1,y\"\r\na 1 \"b,l\"\r\n^l\r\nt\r\n"},
        {"a control made after the click action of that name",
         kButton + "a 1 \"b,l\"\r\no 1 \"XB,1,0,0,9,9,1,y\"\r\n^l\r\nt\r\n"},
        {"a deleted control's click action stays",
         kButton + "a 1 \"b,l\"\r\no 2 \"b\"\r\n" + kButton + "a 1 \"b,l\"\r\n^l\r\nt\r\n"},
        {"CR-only line ends", "p 1 \"300,200\"\rj \"nolab\"\r^nolab\rt\r"},
        {"o2 of a control no path creates", "o 2 \"b\"\r\n"},
        {"a6 of a control no path creates", "a 6 \"e,v\"\r\n"},
        {"a copy onto itself", "p 6 \"source.txt,source.txt\"\r\n"},
        {"a click that leads to a missing label", kButton + "a 1 \"b,nowhere\"\r\ns\r\n"},
        {"a binding to a missing label whose control is gone before any click",
         kButton + "a 1 \"b,nowhere\"\r\no 2 \"b\"\r\nt\r\n"},
        {"two buttons, each to its own label",
         kButton + "o 1 \"c,1,20,0,9,9,1,Back\"\r\na 1 \"b,next\"\r\na 1 \"c,back\"\r\ns\r\n"
                   "^next\r\np 4 \"int,n,1\"\r\nt\r\n^back\r\na 3 \"n,^n,1\"\r\nt\r\n"},
        {"a loop that counts", "p 4 \"int,i,0\"\r\n^loop\r\na 3 \"i,^i,1\"\r\n"
                               "i \"^i,5,done,loop\"\r\n^done\r\np 5 \"int,i\"\r\nt\r\n"},
        {"a variable deleted inside a loop", "p 4 \"int,i,0\"\r\n^loop\r\np 5 \"int,i\"\r\n"
                                             "j \"loop\"\r\n"},
        {"free text that runs", "p 1 \"9,9\"\r\nInstalace hry\r\n"},
        {"free text that fails", "Zde je text\r\n"},
        {"a label from a variable",
         "p 4 \"str,where,b\"\r\nj \"^where\"\r\n^a\r\nt\r\n^b\r\nt\r\n"},
        {"an edit box read into a variable", "o 1 \"e,2,0,0,9,9,1,\"\r\na 6 \"e,folder\"\r\n"
                                             "a 2 \"path,^folder,x\"\r\nt\r\n"},
        {"a list closed one field early", "p 6 \"source.txt\"\r\np 1 \"1,2\"\r\n"},
        {"a picture that is there and one that is not",
         "p 3 \"logo.bmp,0,0\"\r\np 3 \"missing.bmp,0,0\"\r\nt\r\n"},
        {"the script ends inside a list", "p 4 \"int,n,1\r\n"},
        {"a letter and a digit that name no command, in free text", "Two words\r\nt\r\n"},
        {"a branch on equal written texts never takes its second label",
         "i \",,a,nowhere\"\r\n^a\r\nt\r\n"},
        {"a label line inside an argument list that the run reads through",
         "a 2 \"t\r\n^inside\r\np 4 \"Int,n,1\"\r\n,x,y\"\r\nt\r\n"},
        {"a name with commas as the last field of a3",
         std::string("p 4 \"int,a,b\"\r\na 3 \"n,1,^") + kHeadName + "\"\r\nt\r\n"},
        {"a label inside an argument list leads into a run after a definition",
         "p 4 \"str,s,x\"\r\ni \"^s,x,a,in\"\r\n^a\r\np 4 \"int,n,1\"\r\na 2 \"t,x\r\n^in\r\n"
         ",y\"a 3 \"k,^n,1\"\r\nt\r\n"},
        {"a deletion and a definition again in one run",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 4 \"int,a,2\"\r\na 3 \"n,^a,1\"\r\np 5 "
         "\"int,a\"\r\n"
         "a 3 \"n,^a,1\"\r\nt\r\n"},
        {"a variable deleted twice in one run",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 5 \"int,a\"\r\n"},
        {"a variable read after its deletion in one run",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\na 3 \"n,^a,1\"\r\n"},
        {"a jump past a label line ended by a carriage return alone",
         "j \"end\"\r\n^end\rZa 3 \"n,^n,1\"\r\nt\r\n"},
        {"a letter that fails after one that runs, in free text", "Two words\r\nt\r\n"},
        {"a reference to the store's head record",
         std::string("a 3 \"n,^") + kHeadName + ",1\"\r\nt\r\n"},
    });
}

// The run faults at the control one too many for the window; the check must have said so there.
TEST(CheckOracle, TheControlOneTooMany) {
    // The script is built from the limit itself, so the test follows if kMostControls changes.
    std::string script;
    // The <= is deliberate: i runs from 0 to kMostControls, which makes one control more than the
    // limit. With a limit of 3 it would create c0, c1, c2 and c3, and c3 is the one too many.
    // Numbering the names keeps them distinct, so the count is the only thing that can go wrong.
    for (size_t i = 0; i <= ScriptControls::kMostControls; ++i)
        script += "o 1 \"c" + std::to_string(i) + ",1,0,0,9,9,0,\"\r\n";
    expectAgreement({{"one control more than the window holds", script}});
}

} // namespace
} // namespace installer::test
