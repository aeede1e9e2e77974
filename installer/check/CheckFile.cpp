#include "check/CheckFile.h"

#include "files/HostFiles.h"

namespace installer {

namespace {

SourceExists besideScript(const std::string& scriptName) {
    return [scriptName](const Bytes& name) { return scriptFileExistsBeside(scriptName, name); };
}

} // namespace

std::string formatFinding(const std::string& fileName, const Finding& finding) {
    return fileName + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) +
           (finding.severity == Severity::Error ? ": error: " : ": warning: ") + finding.text;
}

int checkScriptFile(const std::string& fileName, TextSink& out, TextSink& err) {
    std::string whyNot;
    auto script = LoadScript(fileName.c_str(), &whyNot);
    if (!script) {
        err << fileName << ": cannot be read: " << whyNot << "\n";
        return kCheckUnreadable;
    }
    const std::vector<Finding> findings = CheckScript(std::move(script), besideScript(fileName));
    size_t errors = 0;
    for (const Finding& finding : findings) {
        out << formatFinding(fileName, finding) << "\n";
        errors += finding.severity == Severity::Error ? 1 : 0;
    }
    if (!findings.empty())
        out << fileName << ": " << errors << (errors == 1 ? " error, " : " errors, ")
            << findings.size() - errors
            << (findings.size() - errors == 1 ? " warning" : " warnings") << "\n";
    out.flush();
    return errors == 0 ? kCheckClean : kCheckFoundErrors;
}

} // namespace installer
