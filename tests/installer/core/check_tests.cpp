// installer --check: the findings of small scripts, and the scripts that must check clean.

#include "TestSupport.h"
#include "check/CheckFile.h"
#include "check/ScriptCheck.h"
#include "window/ScriptControls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace installer::test {
namespace {

// Findings as "line:column: severity: text", one string each, in order.
std::vector<std::string> findingsOf(const std::string& script,
                                    const std::set<Bytes>& existingFiles = {}) {
    std::vector<std::string> result;
    // Names are compared byte for byte, so 'logo.BMP' doesn't match an entry 'logo.bmp'. With the
    // default empty set no file exists, and a p 3 or p 6 with a written-out source name then adds
    // a "does not exist next to the script" warning to the result.
    const auto exists = [&](const Bytes& name) { return existingFiles.count(name) > 0; };
    // The texts are built in the order CheckScript returns the findings and are not sorted here,
    // so the order is part of what the tests compare. Any severity other than Error prints as a
    // warning.
    for (const Finding& f : CheckScript(scriptFromBytes(script), exists))
        result.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) +
                         (f.severity == Severity::Error ? ": error: " : ": warning: ") + f.text);
    return result;
}

// One row of a table test. The rows are filled by position, so the order of the fields matters. An
// empty `findings` is a claim of its own: the script must check without a single error or warning.
struct Case {
    // Printed when the row fails. All rows are compared at one place in expectFindings, so this
    // text is what tells them apart in a failure report.
    const char* what;
    // The raw bytes of the script, line ends included. Rows write \r\n themselves, and those that
    // leave half of it out do so because the line end is what they test.
    std::string script;
    std::vector<std::string> findings;
};

// Compares the whole list of each row, so a finding that is missing, added, reordered or worded
// differently fails it. EXPECT_EQ lets the remaining rows run after a failure. Each script is
// checked as if exactly logo.bmp and data\a.txt lay next to it, so a row that needs a missing file
// must use another name.
void expectFindings(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(findingsOf(c.script, {"logo.bmp", "data\\a.txt"}), c.findings) << c.what;
}

// Each row holds one kind of malformed or unresolvable command. Several show how the check goes on
// after a fault: p 4 and p 5 with bad types yield one error each, while a p 6 list closed a field
// early yields a single warning and nothing for the p 1 on the next line.
TEST(Check, FaultsARunWouldReport) {
    // Columns count bytes from 1. In 'p 4 "Int,n,1"' the letter is column 1, the digit 3, the
    // quote 5 and the first field 6, so a bad type is reported at 1:6 but a wrong number of fields
    // at the quote, 1:5. In 'j next"' the two bytes after j are taken as blank and quote although
    // the second is 'n'. The list therefore starts at column 4 and the label read is 'ext', which
    // also leaves 'next' without a jump.
    expectFindings({
        {"a list without its blank",
         "p 1 \"300,200\"\r\np 2\"1,2\"\r\n",
         {"2:4: error: p 2: the argument list must open with a blank and a double quote"}},
        {"a list without its quote",
         "j next\"\r\n^next\r\n",
         {"1:2: error: j: the argument list must open with a blank and a double quote",
          "1:4: error: j: no label 'ext'", "2:1: warning: label 'next' is never reached"}},
        {"a letter without its blank before the digit",
         "p1 \"640,480\"\r\n",
         {"1:1: error: 'p' must be followed by a blank and a digit"}},
        {"a list closed one field early runs on into the next line",
         "p 6 \"data\\a.txt\"\r\np 1 \"1,2\"\r\n",
         {"1:5: warning: p 6 needs 2 fields, found 1"}},
        {"a list with a field too many for its integer",
         "p 1 \"1,2,3\"\r\n",
         {"1:5: warning: p 1 needs 2 fields, found 3"}},
        {"the end of the file inside a list",
         "p 4 \"int,n,1\r\n",
         {"1:1: error: the script ends inside the argument list of p 4"}},
        {"the end right after the letter",
         "p 4 \"int,n,1\"\r\np",
         {"2:1: error: the script ends before the digit of 'p'"}},
        {"a kind other than int or str",
         "p 4 \"Int,n,1\"\r\np 5 \"real,n\"\r\n",
         {"1:6: error: p 4: the type must be int or str, not 'Int'",
          "2:6: error: p 5: the type must be int or str, not 'real'"}},
        {"jumps, branches and bindings to labels that do not exist or are empty; a binding's "
         "label faults only on a click",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\na 1 \"b,nowhere\"\r\ni \"x,x,,there\"\r\n",
         {"2:8: warning: a 1: no label 'nowhere'; a click on the control faults",
          "3:8: error: i: the label is empty"}},
        {"a label on the first line is never found",
         "^start\r\nj \"start\"\r\n",
         {"2:4: error: j: no label 'start' (a label on the first line is never found)"}},
        {"a new control with a type other than 1 or 2; changing it later needs none",
         "o 1 \"b,3,0,0,9,9,1,x\"\r\no 1 \"c,1,0,0,9,9,1,x\"\r\no 1 \"c,7,0,0,9,9,1,y\"\r\n",
         {"1:8: error: o 1: the type of a new control must be 1 (push button) or 2 (edit box), "
          "not 3"}},
        {"control names the window refuses",
         "o 1 \"dal\x9a\xed,1,0,0,9,9,1,x\"\r\no 1 \"HODINY,1,0,0,9,9,1,x\"\r\n",
         {"1:6: error: o 1: the window refuses the control name 'dal\xc5\xa1\xc3\xad': a name is "
          "a letter or underscore, then letters, digits and underscores",
          "2:6: error: o 1: the window refuses the control name 'HODINY': the window's own "
          "components hodiny, ActionList1 and Buttonclick hold it (case does not count)"}},
        {"arithmetic on a name that is only ever a string",
         "p 4 \"str,s,5\"\r\na 3 \"n,^s,1\"\r\n",
         {"2:8: error: 's' is only ever a string variable; a 3 needs an integer"}},
    });
}

// A label search reads only the first 2048 bytes: a label further on is never found.
TEST(Check, LabelBeyondTheSearchedPart) {
    // The first line takes 9 bytes and this one 1 + 2100 + 2 = 2103, so the caret of ^far sits at
    // offset 2112, past 2048. The ~ makes the line a comment, which keeps the filler from adding
    // findings of its own.
    const std::string filler = "~" + std::string(2100, 'x') + "\r\n";
    // Two findings come from the one cause: the jump fails at its label, column 4, and the label
    // line itself counts as unreached. Shortening the filler by 100 bytes would bring the label
    // inside the searched part and remove both.
    const std::string script = "j \"far\"\r\n" + filler + "^far\r\nt\r\n";
    EXPECT_EQ(findingsOf(script),
              (std::vector<std::string>{
                  "1:4: error: j: label 'far' on line 3 lies beyond the first 2048 bytes, where "
                  "labels are found",
                  "3:1: warning: label 'far' is never reached (labels are found only in the first "
                  "2048 bytes)"}));
}

// Text outside an argument list is scanned for command letters, so ordinary words can start
// commands. A letter whose command cannot be read, such as the j of 'je', is an error; one that
// runs by itself, such as s, is a warning. An s here also brings a second finding at the same
// place, because these scripts bind no control that could end the wait.
TEST(Check, WhatRunsWithoutAFaultButHardlyAsMeant) {
    expectFindings({
        {"a command letter in free text",
         "p 1 \"9,9\"\r\nInstalace hry\r\n",
         {"2:3: warning: 's' at 2:3 runs as a command; write free text after ~",
          "2:3: warning: s waits for a click, but the script binds no control (a 1): the run "
          "waits until the window is closed"}},
        {"a command letter in free text that fails",
         "Zde je text\r\n",
         {"1:5: error: 'j' at 1:5 runs as a command and fails; write free text after ~"}},
        {"free text after a command's closing quote, once a line",
         "p 4 \"int,a,1\" hotovo\r\n",
         {"1:16: error: 'o' at 1:16 runs as a command and fails; write free text after ~"}},
        {"a digit that names no command",
         "p 9 \"1,2\"\r\n",
         {"1:1: warning: 'p 9' is no command; it runs nothing"}},
        {"a label defined twice",
         "j \"a\"\r\n^a\r\n^a\r\n",
         {"3:1: warning: label 'a' is defined again; jumps go to the first, on line 2"}},
        {"a label nothing reaches",
         "t\r\nj \"end\"\r\n^island\r\nt\r\n^end\r\n",
         {"1:1: warning: t closes the window, but the commands after it still run; let nothing "
          "follow t where the run should end",
          "3:1: warning: label 'island' is never reached"}},
        {"a picture whose name does not end in a lowercase p, and one that is not there",
         "p 3 \"logo.BMP,0,0\"\r\np 3 \"missing.bmp,0,0\"\r\np 3 \"logo.bmp,0,0\"\r\n",
         {"1:6: warning: p 3: picture 'logo.BMP' does not end in a lowercase p and is never shown",
          "2:6: warning: p 3: 'missing.bmp' does not exist next to the script"}},
        {"a copy whose source is not there",
         "p 6 \"data\\b.txt,x\"\r\np 6 \"data\\a.txt,y\"\r\n",
         {"1:6: warning: p 6: 'data\\b.txt' does not exist next to the script"}},
        {"line ends other than CR LF, once each with the count of the rest",
         "p 1 \"1,1\"\np 2 \"1,1\"\np 1 \"1,1\"\r\nt\r",
         {"1:10: warning: a line feed without a carriage return ends this line; end lines with "
          "CR LF (and 1 more lines)",
          "4:2: warning: a carriage return without a line feed swallows the byte after it; end "
          "lines with CR LF"}},
        {"bytes that Windows-1250 leaves undefined",
         "~ \x81\x98\r\n",
         {"1:3: warning: byte 0x81 is not a character of Windows-1250",
          "1:4: warning: byte 0x98 is not a character of Windows-1250"}},
    });
}

// What a run that gets there must fault on is an error, and only that; what runs but hardly as
// the author meant is a warning.
TEST(Check, EveryCertainFaultAnErrorEveryPossibleOneAWarning) {
    expectFindings({
        {"free text after an unconditional jump, where no run goes",
         "j \"end\"\r\nZde je text\r\n^end\r\n",
         {"2:5: warning: 'j' at 2:5 runs as a command and fails; write free text after ~"}},
        {"a wildcard in a copy's file names is refused every time",
         "p 6 \"data\\a?.txt,b*.txt\"\r\n",
         {"1:6: error: p 6: 'data\\a?.txt' names no file on this system (a wildcard, a NUL or a "
          "byte Windows-1250 leaves undefined)",
          "1:18: error: p 6: 'b*.txt' names no file on this system (a wildcard, a NUL or a byte "
          "Windows-1250 leaves undefined)"}},
        {"geometry of 256 or more counts modulo 256",
         "o 1 \"b,1,300,10,75,256,1,x\"\r\n",
         {"1:10: warning: o 1: 300 counts modulo 256, as 44",
          "1:20: warning: o 1: 256 counts modulo 256, as 0"}},
        {"commands after t still run",
         "t\r\np 6 \"data\\a.txt,b.txt\"\r\n",
         {"1:1: warning: t closes the window, but the commands after it still run; let nothing "
          "follow t where the run should end"}},
        {"a wait with no control bound anywhere",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\ns\r\n",
         {"2:1: warning: s waits for a click, but the script binds no control (a 1): the run "
          "waits until the window is closed"}},
        {"a byte order mark",
         "\xEF\xBB\xBFp 1 \"9,9\"\r\n",
         {"1:1: warning: the script starts with a UTF-8 byte order mark; it is read as "
          "Windows-1250, so its texts come out garbled: save it as Windows-1250"}},
        {"CR-only line ends after a first line that is a comment",
         "~ setup\rp 4 \"int,a,1\"\rt\r",
         {"1:1: warning: with no line feed in the script, this line runs to its end: nothing "
          "after it runs; end lines with CR LF",
          "1:8: warning: a carriage return without a line feed swallows the byte after it; end "
          "lines with CR LF (and 2 more lines)"}},
        {"a variable deleted twice on a straight path",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 4 \"str,s,x\"\r\np 5 \"int,a\"\r\n",
         {"4:10: error: integer variable 'a' is deleted here, but line 2 deleted it before, and "
          "every path here passes there"}},
        {"a control deleted twice on a straight path",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\no 2 \"b\"\r\no 2 \"b\"\r\n",
         {"3:6: error: control 'b' is deleted here, but line 2 deleted it before, and every path "
          "here passes there"}},
        {"a deletion twice where one branch deletes first may fault",
         "p 4 \"int,a,1\"\r\np 4 \"str,s,x\"\r\ni \"^s,x,del,keep\"\r\n^del\r\np 5 \"int,a\"\r\n"
         "^keep\r\np 5 \"int,a\"\r\n",
         {"7:10: warning: integer variable 'a' is deleted here, but a path may have deleted it "
          "before"}},
        {"a control deleted, made again and bound again in one run: its click action stays",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\na 1 \"b,l\"\r\no 2 \"b\"\r\no 1 \"b,1,0,0,9,9,1,x\"\r\n"
         "a 1 \"b,l\"\r\n^l\r\nt\r\n",
         {"5:6: error: a 1: the click action 'xb' of control 'b', bound before line 3 deleted it, "
          "stays: the window refuses to bind the control made again (A component named xb "
          "already exists)"}},
        {"a jump past a label line ended by a carriage return alone lands inside the next line",
         "j \"end\"\r\n^end\rZa 3 \"n,^n,1\"\r\nt\r\n",
         {"2:5: warning: a carriage return without a line feed swallows the byte after it; end "
          "lines with CR LF",
          "2:14: error: integer variable 'n' is read here, but no path declares it before"}},
        {"free text at the start of the line after a label line is free text still",
         "j \"a\"\r\n^a\r\nstart\r\n",
         {"3:1: warning: 's' at 3:1 runs as a command and waits in an empty window without a "
          "frame, as no p 1 came before; write free text after ~",
          "3:1: warning: s waits for a click, but the script binds no control (a 1): the run "
          "waits until the window is closed"}},
        {"an s in free text before p 1 waits in an empty window",
         "Instalace hry\r\np 1 \"9,9\"\r\n",
         {"1:3: warning: 's' at 1:3 runs as a command and waits in an empty window without a "
          "frame, as no p 1 came before; write free text after ~",
          "1:3: warning: s waits for a click, but the script binds no control (a 1): the run "
          "waits until the window is closed"}},
        {"a jump to a label taken from a variable whose only value names no label",
         "p 4 \"str,where,b\"\r\nj \"^where\"\r\n^a\r\nt\r\n",
         {"2:4: error: j: '^where' is only ever 'b' (line 1), and no label of that name is "
          "found"}},
        {"a click to a label taken from a variable whose only value names no label",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\np 4 \"str,where,nowhere\"\r\na 1 \"b,^where\"\r\ns\r\n",
         {"3:8: warning: a 1: '^where' is only ever 'nowhere' (line 2), and no label of that name "
          "is found; a click on the control faults"}},
        {"a kind word taken from a variable whose only value is no kind",
         "p 4 \"str,k,real\"\r\np 4 \"^k,n,1\"\r\n",
         {"2:6: error: p 4: the type must be int or str; '^k' is only ever 'real' (line 1)"}},
        {"a variable given two values may name a label with either",
         "p 4 \"str,where,b\"\r\na 2 \"where,a,\"\r\nj \"^where\"\r\n^a\r\nt\r\n",
         {}},
        {"a deletion, a declaration again and a deletion are no fault",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 4 \"int,a,2\"\r\np 5 \"int,a\"\r\n",
         {}},
        {"a declaration of a name taken from a variable may make the deleted one again",
         "p 4 \"str,w,a\"\r\np 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 4 \"int,^w,2\"\r\n"
         "p 5 \"int,a\"\r\n",
         {}},
        {"a letter that fails after one that only runs, in one line of free text",
         "Two words\r\nt\r\n",
         {"1:3: warning: 'o' at 1:3 runs as a command; write free text after ~",
          "1:6: error: 'o' at 1:6 runs as a command and fails; write free text after ~",
          "1:9: warning: s waits for a click, but the script binds no control (a 1): the run "
          "waits until the window is closed"}},
    });
}

// Variables and controls are checked along every path the script can take: forwards, backwards
// through loops, and through the clicks a wait can lead to.
TEST(Check, NamesFollowThePathsOfTheScript) {
    expectFindings({
        {"read before any declaration",
         "a 3 \"n,^n,1\"\r\np 4 \"int,n,0\"\r\n",
         {"1:8: error: integer variable 'n' is read here, but no path declares it before"}},
        {"declared later, but reached again by a backward jump",
         "j \"start\"\r\n^loop\r\na 3 \"n,^n,1\"\r\nj \"loop\"\r\n^start\r\np 4 \"int,n,0\"\r\n"
         "j \"loop\"\r\n",
         {}},
        {"declared on one branch only: the other branch may read it undeclared",
         "i \"a,b,yes,no\"\r\n^yes\r\np 4 \"str,s,x\"\r\n^no\r\np 3 \"^s,0,0\"\r\n",
         {"5:6: warning: string variable 's' is read here, but a path may reach it that declares "
          "it nowhere before"}},
        {"declared only where no path goes",
         "j \"use\"\r\np 4 \"str,s,x\"\r\n^use\r\np 3 \"^s,0,0\"\r\n",
         {"4:6: error: string variable 's' is read here, but no path declares it before"}},
        {"the integer and the string store are separate",
         "p 4 \"int,n,1\"\r\na 2 \"t,^n,x\"\r\n",
         {"2:8: error: string variable 'n' is read here, but no path declares it before"}},
        {"a click leads from the wait to the bound label, where the edit box is read",
         "o 1 \"b,1,0,0,9,9,1,Dal\xb9\xed\"\r\no 1 \"e,2,0,0,9,9,1,\"\r\na 1 \"b,next\"\r\ns\r\n"
         "^next\r\na 6 \"e,folder\"\r\np 6 \"data\\a.txt,^folder\"\r\nt\r\n",
         {}},
        {"what only a label line no jump finds leads to is never reached; what a click leads "
         "to after it is",
         "o 1 \"btn,1,0,0,9,9,1,x\"\r\na 1 \"btn,b\"\r\ns\r\n^\r\na 2 \"t,^s,x\"\r\n^b\r\n"
         "a 2 \"t,^u,x\"\r\nt\r\n",
         {"7:8: error: string variable 'u' is read here, but no path declares it before"}},
        {"a bound label that no wait leads to is never reached",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\na 1 \"b,next\"\r\nj \"end\"\r\n^next\r\nt\r\n^end\r\n",
         {"4:1: warning: label 'next' is never reached"}},
        {"a control used before it is made",
         "o 2 \"b\"\r\no 1 \"b,1,0,0,9,9,1,x\"\r\n",
         {"1:6: error: control 'b' is used here, but no path creates it before"}},
        {"jumps that loop for ever", "~\r\n^a\r\nj \"b\"\r\n^b\r\nj \"a\"\r\n", {}},
        {"a jump to a label taken from a variable may reach any label",
         "p 4 \"str,where,b\"\r\nj \"^where\"\r\n^a\r\nt\r\n^b\r\nt\r\n",
         {}},
    });
}

// What the run refuses, where the check once said nothing, only warned, or cried wolf.
TEST(Check, AgreesWithTheRun) {
    // One whole line with its line end. Each use moves the lines after it down by one, which the
    // expected line numbers below take into account.
    const std::string button = "o 1 \"b,1,0,0,9,9,1,x\"\r\n";
    expectFindings({
        {"several commands on one line, each read as the run reads it",
         "p 4 \"int,b,1\" p 4 \"int,n,1\"p 4 \"int,m,2\"a 3 \"k,^n,^m\"\r\n",
         {}},
        {"a visible flag of two digits",
         "o 1 \"ok,1,10,10,75,25,10,Next\"\r\n",
         {"1:23: error: o 1: a single digit must come before the comma"}},
        {"p5 of a name no path declares",
         "p 4 \"int,a,1\"\r\np 5 \"int,b\"\r\n",
         {"2:10: error: integer variable 'b' is deleted here, but no path declares it before"}},
        {"p5 of a name a path has deleted",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\np 5 \"int,a\"\r\n",
         {"3:10: error: integer variable 'a' is deleted here, but line 2 deleted it before, and "
          "every path here passes there"}},
        {"a deletion in a loop",
         "p 4 \"int,i,0\"\r\n^loop\r\np 5 \"int,i\"\r\nj \"loop\"\r\n",
         {"3:10: warning: integer variable 'i' is deleted here, but a path may have deleted it "
          "before"}},
        {"a control named like a click action, made before the binding",
         button + "o 1 \"xb,1,0,0,9,9,1,y\"\r\na 1 \"b,l\"\r\n^l\r\nt\r\n",
         {"3:6: warning: a 1: a control may be named like the click action 'xb' (case does not "
          "count); the window then refuses it"}},
        {"a control named like a click action, made after the binding",
         button + "a 1 \"b,l\"\r\no 1 \"XB,1,0,0,9,9,1,y\"\r\n^l\r\nt\r\n",
         {"3:6: warning: o 1: a 1 may have named a click action 'XB' before (case does not "
          "count); the window then refuses a control of that name"}},
        {"a deleted control's click action stays",
         button + "a 1 \"b,l\"\r\no 2 \"b\"\r\n" + button + "a 1 \"b,l\"\r\n^l\r\nt\r\n",
         {"5:6: error: a 1: the click action 'xb' of control 'b', bound before line 3 deleted it, "
          "stays: the window refuses to bind the control made again (A component named xb "
          "already exists)"}},
        {"a branch on written texts takes one label; one on a variable may take either",
         "p 4 \"str,v,x\"\r\ni \",,a,b\"\r\n^a\r\ni \"^v,x,c,d\"\r\n^c\r\nt\r\n",
         {"4:11: warning: i: no label 'd'; the run faults if it branches there"}},
        {"CR-only line ends swallow the first byte of each line",
         "p 1 \"300,200\"\rj \"nolab\"\r^nolab\rt\r",
         {"1:14: warning: a carriage return without a line feed swallows the byte after it; end "
          "lines with CR LF (and 3 more lines)",
          "1:19: error: 'o' at 1:19 runs as a command and fails; write free text after ~"}},
        {"CR-only line ends leave no label line: a caret follows a line feed",
         "j \"nolab\"\r\r^nolab\r\rt\r\r",
         {"1:4: error: j: no label 'nolab'",
          "1:10: warning: a carriage return without a line feed swallows the byte after it; end "
          "lines with CR LF (and 5 more lines)"}},
        {"a copy onto itself",
         "p 6 \"data\\a.txt,data\\a.txt\"\r\n",
         {"1:6: error: p 6: copies 'data\\a.txt' onto itself"}},
        {"o2 and a6 of a control no path creates",
         "o 2 \"b\"\r\na 6 \"e,v\"\r\n",
         {"1:6: error: control 'b' is used here, but no path creates it before",
          "2:6: error: control 'e' is used here, but no path creates it before"}},
        {"a control used after a path deleted it",
         button + "o 2 \"b\"\r\na 6 \"b,v\"\r\n",
         {"3:6: error: control 'b' is used here, but line 2 deleted it before, and every path here "
          "passes there"}},
        {"a kind word from a variable may name either store",
         "p 4 \"str,k,int\"\r\np 4 \"^k,n,1\"\r\np 5 \"^k,n\"\r\n",
         {}},
        {"a name declared only as taken from a variable may be another",
         "p 4 \"str,h,one\"\r\np 4 \"int,^h,7\"\r\na 3 \"n,^two,1\"\r\n",
         {"3:8: warning: integer variable 'two' is read here, but only a name taken from a "
          "variable may declare it before"}},
        {"a name written out declares it, whatever a variable names besides",
         "p 4 \"str,h,one\"\r\np 4 \"int,^h,7\"\r\np 4 \"int,two,2\"\r\na 3 \"n,^two,1\"\r\n",
         {}},
    });
}

// Most questions are answered by a definition a few lines before in the same straight run; what
// deletes a name in between, and any way into the run after the definition, must still count.
TEST(Check, StraightRunsKeepDeletionsAndWaysIn) {
    expectFindings({
        {"a deletion between the definition and the read",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\na 3 \"n,^a,1\"\r\n",
         {"3:8: error: integer variable 'a' is read here, but line 2 deleted it before, and every "
          "path here passes there"}},
        {"a deletion of a name taken from a variable may delete any",
         "p 4 \"int,a,1\"\r\np 4 \"str,h,a\"\r\np 5 \"int,^h\"\r\na 3 \"n,^a,1\"\r\n",
         {"4:8: warning: integer variable 'a' is read here, but a path may have deleted it "
          "before"}},
        {"a definition again after a deletion counts",
         "p 4 \"int,a,1\"\r\np 5 \"int,a\"\r\n"
         "p 4 \"int,a,2\"\r\na 3 \"n,^a,1\"\r\n",
         {}},
        {"a control made again after its deletion, then deleted again",
         "o 1 \"b,1,0,0,9,9,1,x\"\r\no 2 \"b\"\r\no 1 \"b,1,0,0,9,9,1,x\"\r\na 6 \"b,v\"\r\n"
         "o 2 \"b\"\r\na 6 \"b,v\"\r\n",
         {"6:6: error: control 'b' is used here, but line 5 deleted it before, and every path here "
          "passes there"}},
        {"a label inside an argument list leads into the run after the definition",
         "p 4 \"str,s,x\"\r\ni \"^s,x,a,in\"\r\n^a\r\np 4 \"int,n,1\"\r\na 2 \"t,x\r\n^in\r\n"
         ",y\"a 3 \"k,^n,1\"\r\nt\r\n",
         {"7:11: warning: integer variable 'n' is read here, but a path may reach it that declares "
          "it nowhere before"}},
        {"a label inside an argument list leads to what only follows a jump",
         "j \"in\"\r\np 4 \"int,n,1\"\r\na 2 \"t,x\r\n^in\r\n,y\"a 2 \"k,^s,1\"\r\nt\r\n",
         {"5:11: error: string variable 's' is read here, but no path declares it before"}},
    });
}

// A control bound again in the same run gets the findings of its first binding there, but that
// its click action exists by then.
TEST(Check, BindingsAgainInOneRun) {
    const std::string button = "o 1 \"b,1,0,0,9,9,1,x\"\r\n";
    expectFindings({
        {"a control no path creates, bound twice",
         "a 1 \"b,l\"\r\na 1 \"b,l\"\r\n^l\r\nt\r\n",
         {"1:6: error: control 'b' is used here, but no path creates it before",
          "2:6: error: control 'b' is used here, but no path creates it before"}},
        {"the click action of the first binding stays when the control is made again",
         button + "o 2 \"b\"\r\n" + button + "a 1 \"b,l\"\r\na 1 \"b,l\"\r\n^l\r\nt\r\n",
         {"5:6: warning: a 1: the click action 'xb' of a deleted control of this name may still "
          "exist; the window then refuses a new one"}},
        {"a control named like the click action, bound between other bindings",
         button + "o 1 \"xb,1,0,0,9,9,1,y\"\r\na 1 \"b,l\"\r\na 1 \"c,l\"\r\na 1 \"b,m\"\r\n"
                  "^l\r\nt\r\n^m\r\nt\r\n",
         {"3:6: warning: a 1: a control may be named like the click action 'xb' (case does not "
          "count); the window then refuses it",
          "4:6: error: control 'c' is used here, but no path creates it before",
          "5:6: warning: a 1: a control may be named like the click action 'xb' (case does not "
          "count); the window then refuses it"}},
        {"a deletion of a control named by a variable between two bindings",
         button + "p 4 \"str,v,b\"\r\na 1 \"b,l\"\r\no 2 \"^v\"\r\na 1 \"b,l\"\r\n^l\r\nt\r\n",
         {"5:6: warning: control 'b' is used here, but a path may have deleted it before",
          "5:6: warning: a 1: the click action 'xb' of a deleted control of this name may still "
          "exist; the window then refuses a new one"}},
    });
}

// `count` hidden push buttons named `prefix` and their number from `first` on, one a line.
std::string buttonsNamed(const std::string& prefix, size_t first, size_t count) {
    std::string script;
    // The upper bound is exclusive: prefix d, first 1 and count 3 give d1, d2 and d3 on three
    // lines, and a count of 0 gives an empty script. Each button ends with its own CR LF, so the
    // results can be joined with other lines and line numbers can be worked out from the counts.
    for (size_t i = first; i < first + count; ++i)
        script += "o 1 \"" + prefix + std::to_string(i) + ",1,0,0,9,9,0,\"\r\n";
    return script;
}

// The window holds ScriptControls::kMostControls at a time: more names written out than that is a
// warning, once, at the name that is one too many; a name is counted once, as the window compares
// names, and only where a run may make it.
TEST(Check, MoreControlNamesThanTheWindowHolds) {
    // Taken from the window's own constant, so that the scripts and the expected line numbers
    // follow it when the limit changes.
    const size_t most = ScriptControls::kMostControls;
    const std::string full = buttonsNamed("c", 1, most);
    const std::string n = std::to_string(most);
    // The name that goes over the limit stands on the line after the full set, and column 6 is the
    // first byte inside the quotes of o 1.
    const std::string oneTooMany =
        std::to_string(most + 1) + ":6: warning: o 1: the script names more than " + n +
        " controls; with " + n + " of them made and none deleted (o 2), making another faults";
    // Of d1, d2 and d3 only d1 is reported, since the warning comes once. Making c1 again adds
    // nothing, and C2 on line most + 2 gets the warning about letter case but no count of its own.
    // In the last row the jump passes over d; if d counted, the last button of the full set, on
    // line most + 3, would be one too many.
    expectFindings({
        {"as many as the window holds", full, {}},
        {"one more, and more after it", full + buttonsNamed("d", 1, 3), {oneTooMany}},
        {"a name made again, or again in other letter case, is the same name",
         full + "o 1 \"c1,1,0,0,9,9,0,\"\r\no 1 \"C2,1,0,0,9,9,0,\"\r\n",
         {std::to_string(most + 2) + ":6: warning: o 1: a control named like 'C2' may exist "
                                     "already (case does not count); the window then refuses "
                                     "this one"}},
        {"a name taken from a variable is not counted",
         full + "p 4 \"str,v,d\"\r\no 1 \"^v,1,0,0,9,9,0,\"\r\n",
         {}},
        {"a control no run makes is not counted",
         "j \"end\"\r\no 1 \"d,1,0,0,9,9,0,\"\r\n^end\r\n" + full,
         {}},
    });
}

// A script without commands is valid input: neither a missing t nor the lack of a line end is
// reported.
TEST(Check, AnEmptyScriptIsClean) {
    EXPECT_TRUE(findingsOf("").empty());
}

// --- the scripts we show to authors
// ---------------------------------------------------------------

std::string readFile(const std::string& name) {
    // Binary mode keeps the line ends as they are in the file on every system. A file that cannot
    // be opened gives an empty string and no failure here, so the caller has to notice;
    // readmeReference does so by looking for its markers.
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Puts a carriage return before each line feed, so "t\n" becomes "t\r\n". The input must have bare
// line feeds: one that already ends lines with CR LF would come out with two carriage returns.
std::string withCrLf(const std::string& text) {
    std::string result;
    for (const char ch : text) {
        if (ch == '\n')
            result += '\r';
        result += ch;
    }
    return result;
}

std::string readmeReference() {
    // The path is joined by the compiler from two adjacent literals, so INSTALLER_SOURCE_DIR has
    // to be defined as a quoted string.
    const std::string readme = readFile(INSTALLER_SOURCE_DIR "/README.md");
    const auto begin = readme.find("<!-- installer-reference:begin -->");
    const auto end = readme.find("<!-- installer-reference:end -->");
    // EXPECT and not ASSERT, because an ASSERT returns without a value and doesn't compile in a
    // function that returns a string. The failure is recorded first; substr then throws
    // out_of_range if the begin marker is the missing one.
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    // The part starts with the begin marker itself and stops just before the end marker. Scripts
    // outside the two markers are not tested.
    return readme.substr(begin, end - begin);
}

// The untagged code blocks of the reference are scripts; blocks of output are tagged `text`.
TEST(Check, TheReadmeScriptsCheckClean) {
    const std::string reference = readmeReference();
    // The line feed right after the opening backticks is what leaves out blocks with a tag such as
    // `text`. The captured part cannot contain a backtick, so a script that needs one would not be
    // picked up. Each match takes in its closing fence, which therefore cannot be read as the
    // opening of the next block.
    const std::regex block("\n```\n([^`]*)```");
    int scripts = 0;
    // The iterator keeps references into `reference` and to `block`, so both must be named
    // variables that outlive the loop.
    for (auto it = std::sregex_iterator(reference.begin(), reference.end(), block);
         it != std::sregex_iterator(); ++it, ++scripts) {
        // The readme has bare line feeds, which the check would report as line ends without a
        // carriage return. No existing files are passed on either, so a readme script that shows
        // or copies a file by a written-out name would fail with "does not exist".
        const std::string script = withCrLf((*it)[1].str());
        EXPECT_EQ(findingsOf(script), std::vector<std::string>{}) << script;
    }
    // Without this the test would pass when the pattern matches nothing, for example after a
    // change to the fences of the readme.
    EXPECT_GE(scripts, 2);
}

TEST(Check, TheExampleInstallationChecksClean) {
    // The status alone doesn't prove the example free of findings, since a file with nothing but
    // warnings also returns kCheckClean. The empty output does, and it shows too that a clean file
    // gets no summary line.
    StringSink out, err;
    EXPECT_EQ(checkScriptFile(INSTALLER_SOURCE_DIR "/examples/installer/install.ini", out, err),
              kCheckClean);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

// The file's findings in the form editors read, with the file's name as given, and the status.
TEST(Check, FileStatusAndOutput) {
    TemporaryFolder folder;
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is checked. Binary mode keeps Windows from turning \r\n into \r\r\n.
    std::ofstream("install.ini", std::ios::binary) << "p 3 \"logo.BMP,0,0\"\r\n";
    StringSink out, err;
    EXPECT_EQ(checkScriptFile("install.ini", out, err), kCheckClean); // warnings alone pass
    // The summary line follows the findings and uses the singular for exactly one, so "1 warning"
    // stands next to "0 errors".
    EXPECT_EQ(out.str(), "install.ini:1:6: warning: p 3: picture 'logo.BMP' does not end in a "
                         "lowercase p and is never shown\n"
                         "install.ini: 0 errors, 1 warning\n");
    // Opening the file again truncates it, so the picture line is gone and its warning must not
    // come back in the next output.
    std::ofstream("install.ini", std::ios::binary) << "p 4 \"Int,x,1\"\r\nj \"x\"\r\n";
    // The sink gathers text over several calls. Without this the next comparison would still see
    // the output of the first check.
    out.clear();
    EXPECT_EQ(checkScriptFile("install.ini", out, err), kCheckFoundErrors);
    EXPECT_EQ(out.str(), "install.ini:1:6: error: p 4: the type must be int or str, not 'Int'\n"
                         "install.ini:2:4: error: j: no label 'x'\n"
                         "install.ini: 2 errors, 0 warnings\n");
    // `err` was not emptied in between, so this covers both checks so far: findings, errors among
    // them, go to `out`. It has to stand before the unreadable file, which is the first to write
    // here.
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(checkScriptFile("no-such-script.ini", out, err), kCheckUnreadable);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves open what follows it.
    EXPECT_EQ(err.str().rfind("no-such-script.ini: cannot be read", 0), 0u) << err.str();
}

} // namespace
} // namespace installer::test
