#include "check/CheckFile.h"

#include "text/CodePage1250.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace installer {

namespace {

// A file name from the script as this system names it: Windows-1250 decoded, and on POSIX a
// backslash taken as the folder separator, as the installer's own copy takes it.
std::filesystem::path localName(const Bytes& name) {
    std::string utf8 = utf8FromWindows1250(name);
#ifndef _WIN32
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
#endif
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

SourceExists besideScript(const std::string& scriptName) {
    const std::filesystem::path folder = std::filesystem::path(scriptName).parent_path();
    return [folder](const Bytes& name) {
        const std::filesystem::path file = localName(name);
        std::error_code error;
        return std::filesystem::exists(file.is_absolute() ? file : folder / file, error);
    };
}

} // namespace

std::string formatFinding(const std::string& fileName, const Finding& finding) {
    return fileName + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) +
           (finding.severity == Severity::Error ? ": error: " : ": warning: ") + finding.text;
}

int checkScriptFile(const std::string& fileName, std::ostream& out, std::ostream& err) {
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
