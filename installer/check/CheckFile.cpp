/*
 * Checks one script from disk and turns the result into lines of text and an exit status. The
 * script is loaded first, and a failed load ends the check with a reason on err and nothing on
 * out. Otherwise each finding is formatted and counted as the checker hands it over, and the
 * counts decide the summary line and the status.
 */
#include "check/CheckFile.h"

#include "files/HostFiles.h"

namespace installer {

namespace {

SourceExists besideScript(const std::string& scriptName) {
    // The name is captured by value, so the returned function does not depend on the caller's
    // string.
    return [scriptName](const Bytes& name) { return scriptFileExistsBeside(scriptName, name); };
}

} // namespace

std::string formatFinding(const std::string& fileName, const Finding& finding) {
    return diagnosticLine(fileName, {finding.line, finding.column}, finding.severity, finding.text);
}

int checkScriptFile(const std::string& fileName, TextSink& out, TextSink& err) {
    std::string whyNot;
    auto script = LoadScript(fileName.c_str(), &whyNot);
    if (!script) {
        err << fileName << ": cannot be read: " << whyNot << "\n";
        return kCheckUnreadable;
    }
    // Each finding is written as it comes: a script of millions of findings keeps none of them.
    size_t errors = 0, warnings = 0;
    CheckScript(std::move(script), besideScript(fileName), [&](const Finding& finding) {
        out << formatFinding(fileName, finding) << "\n";
        (finding.severity == Severity::Error ? errors : warnings) += 1;
    });
    if (errors + warnings > 0)
        out << fileName << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
            << (warnings == 1 ? " warning" : " warnings") << "\n";
    out.flush();
    return errors == 0 ? kCheckClean : kCheckFoundErrors;
}

} // namespace installer
