/*
 * Runs scripts given as text through an Installer and reads back what they left: variables,
 * messages, log text and files. The copy helpers build a one-copy script, run it for one tick on
 * an Installer of their own and judge the outcome from the recorded messages and the log, so calls
 * share nothing but the disk. The file helpers throw when a file cannot be read or written, which
 * stops a test before it compares wrong content.
 */
#include "TestSupport.h"

#include "script/Texts.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>

namespace installer::test {

void Installer::run(std::string_view script, int ticks) {
    interpreter.startFromBytes(script);
    platform.tick(ticks);
}

// Scans the listed entries, so an absent name is nullopt rather than 0. The head record is not
// among the entries, and its name gives nullopt even after it was assigned.
std::optional<int32_t> Installer::intVar(const Bytes& name) const {
    for (const auto& [n, value] : interpreter.variables().ints().entries())
        if (n == name)
            return value;
    return std::nullopt;
}

std::optional<Bytes> Installer::strVar(const Bytes& name) const {
    for (const auto& [n, value] : interpreter.variables().strs().entries())
        if (n == name)
            return value;
    return std::nullopt;
}

int64_t PieceRecorder::total() const {
    // The int64_t start value sets the type of the sum; a plain 0 would add up in int and could
    // overflow on large copies.
    return std::accumulate(pieces.begin(), pieces.end(), int64_t{0});
}

int64_t PieceRecorder::largest() const {
    // max_element of an empty range is end(), which must not be dereferenced.
    return pieces.empty() ? 0 : *std::max_element(pieces.begin(), pieces.end());
}

Bytes lineErrorText(int32_t line) {
    return texts::kLineError + std::to_string(line);
}

std::optional<std::string> copyReport(const std::string& source, const std::string& destination) {
    Installer installer;
    installer.run("~ copy\r\np 6 \"" + source + "," + destination +
                  "\"\r\np 4 \"int,after,1\"\r\n");
    const bool reported = installer.platform.messages().size() == 1 &&
                          installer.platform.messages()[0].text == lineErrorText(2) &&
                          installer.platform.closed() && !installer.intVar("after") &&
                          installer.interpreter.anyReportShown();
    if (!reported)
        return std::nullopt;
    return installer.log.str();
}

bool copyIsReported(const std::string& source, const std::string& destination) {
    return copyReport(source, destination).has_value();
}

bool copies(const std::string& source, const std::string& destination) {
    Installer installer;
    installer.run("p 6 \"" + source + "," + destination + "\"");
    // This judges only that nothing was reported; a caller that cares about the copied bytes has
    // to read the destination itself.
    return installer.platform.messages().empty() && installer.log.str().empty();
}

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order, so comparisons need the sort.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace installer::test
