/*
 * Turns what happened in a run into lines of text tagged with a field, so that two runs can be
 * compared as strings. The add and set methods append to one list, which keeps the order of the
 * calls, and text() joins that list without the fields that may differ. Captions, texts and file
 * names go through quoted(), so a line break inside one cannot split its line. lineDifference()
 * then shows where two such texts part.
 */
#include "Observation.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace installer::test {

namespace fs = std::filesystem;

namespace {

// Fills from the last digit backwards, so the result has exactly `digits` characters: hex(10, 2)
// is "0a", and higher bits that do not fit are dropped.
std::string hex(uint64_t value, int digits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out(size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[size_t(i)] = kDigits[value & 0xf];
    return out;
}

// FNV-1a over the file, 64 bits: enough to tell two contents apart in a test.
std::string contentHash(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    uint64_t hash = 0xcbf29ce484222325ull;
    char buffer[65536];
    // The last block is usually short: read() then fails, but gcount() is still above zero, so its
    // bytes are hashed too. The next read() sets the count to zero and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            // Without the cast a negative char would be sign-extended and change the upper bits as
            // well, so the hash would depend on whether char is signed.
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 0x100000001b3ull;
        }
    }
    return hex(hash, 16);
}

// The name as UTF-8 with '/' between its parts, whatever the system's own form.
std::string portableName(const fs::path& relative) {
    const std::u8string name = relative.generic_u8string();
    return std::string(name.begin(), name.end());
}

// What both systems can say of a file's permissions: whether its owner may write it. POSIX modes
// and Windows attributes share nothing finer.
std::string modeOf(const fs::path& file) {
    const fs::perms perms = fs::status(file).permissions();
    return (perms & fs::perms::owner_write) != fs::perms::none ? "rw" : "r-";
}

// A final line end adds no empty line, and empty text gives no lines at all: "a\r\nb\n" becomes
// "a" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::string quoted(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (byte < 0x20 || byte >= 0x7f)
            out += "\\x" + hex(byte, 2);
        else
            out.push_back(c);
    }
    return out + "\"";
}

const char* nameOf(Settled state) {
    switch (state) {
    case Settled::Waiting:
        return "waiting";
    case Settled::Ended:
        return "ended";
    case Settled::Closed:
        return "closed";
    default:
        return "running";
    }
}

void Observation::add(const std::string& field, const std::string& text) {
    lines_.push_back({field, text});
}

void Observation::addUnlessRepeated(const std::string& field, const std::string& text) {
    // Searches backwards within the field only, so lines of other fields in between do not matter.
    // A, A, B, A in one field leaves A, B, A.
    const auto last = std::find_if(lines_.rbegin(), lines_.rend(),
                                   [&](const Line& line) { return line.field == field; });
    if (last == lines_.rend() || last->text != text)
        add(field, text);
}

void Observation::addReport(const std::string& caption, const std::string& text) {
    add("reports", "report " + quoted(caption) + " " + quoted(text));
}

void Observation::addErrorReport(const std::string& caption, const std::string& text) {
    addUnlessRepeated("reports", "error-report " + quoted(caption) + " " + quoted(text));
}

void Observation::addClick(const std::string& what, const std::vector<std::string>& reached) {
    std::string targets;
    for (const std::string& name : reached)
        targets += (targets.empty() ? "" : " ") + quoted(name);
    add("clicks", what + " -> " + (targets.empty() ? "(nothing)" : targets));
}

void Observation::addClickCarriedOut(const std::string& what,
                                     const std::function<std::vector<std::string>()>& click) {
    // An index, not a reference: click() may add lines of its own and make the vector reallocate.
    // The line added next holds the place until the controls reached are known.
    const size_t at = lines_.size();
    add("clicks", what);
    const std::vector<std::string> reached = click();
    Observation alone;
    alone.addClick(what, reached);
    lines_[at] = alone.lines_.front();
}

void Observation::addTyping(const std::string& control, const std::string& text) {
    add("clicks", "type " + quoted(control) + " " + quoted(text));
}

void Observation::addStandardError(const std::string& text) {
    for (const std::string& line : splitLines(text))
        addUnlessRepeated("stderr", "stderr " + quoted(line));
}

void Observation::setState(Settled state) {
    add("state", std::string("state ") + nameOf(state));
}

void Observation::setExitStatus(int status) {
    add("exit", "exit " + std::to_string(status));
}

void Observation::setWindow(const std::string& windowLine) {
    add("bounds", windowLine);
}

void Observation::addControl(const std::string& controlLine) {
    add("controls", controlLine);
}

void Observation::addFilesOf(const fs::path& folder) {
    std::map<std::string, std::string> entries; // sorted by name
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        const std::string name = quoted(portableName(path.lexically_relative(folder)));
        // Links are asked about first, since is_directory() follows them and would list a link to
        // a folder as a folder. The iterator does not descend into linked folders by default.
        if (it->is_symlink())
            entries[name] = "link " + name + " -> " + quoted(portableName(fs::read_symlink(path)));
        else if (it->is_directory())
            entries[name] = "dir " + name;
        else
            entries[name] = "file " + name + " size " + std::to_string(fs::file_size(path)) +
                            " fnv1a " + contentHash(path) + " mode " + modeOf(path);
    }
    for (const auto& [name, line] : entries)
        add("files", line);
}

std::string Observation::text(const std::set<std::string>& leftOut) const {
    std::string out;
    for (const Line& line : lines_)
        if (leftOut.count(line.field) == 0)
            out += line.text + "\n";
    return out;
}

std::string lineDifference(const std::string& left, const std::string& leftName,
                           const std::string& right, const std::string& rightName) {
    const std::vector<std::string> a = splitLines(left), b = splitLines(right);
    // The longest common subsequence, table from the ends: small texts, a plain table will do.
    std::vector<std::vector<size_t>> common(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    // common[i][j] is how many lines a from i and b from j can still share in order; the extra row
    // and column of zeros stand for a side that is used up.
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    size_t i = 0, j = 0;
    // Equal lines are skipped. Otherwise the side whose line can go while keeping more matches
    // gives it up, and a tie goes to the left: for a, b against a, c the left's b is printed, then
    // the right's c.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) {
            out += leftName + ": " + a[i++] + "\n";
        } else {
            out += rightName + ": " + b[j++] + "\n";
        }
    }
    return out;
}

} // namespace installer::test
