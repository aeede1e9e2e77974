/*
 * Reads the directives that a test script carries in its own "~" lines and builds the file
 * contents such directives describe. readDirectives splits the script into lines, parseLine picks
 * out the directives, and each is filed by its verb into one FixtureDirectives. Expectations are
 * stored unchecked, while givens and platform differences are validated at once and throw
 * std::runtime_error when malformed. unescape, contentOf, patternBytes and bitmapBytes depend only
 * on their arguments, so the same description yields the same bytes on every run.
 */
#include "Directives.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace installer::test {

namespace {

// readDirectives tests for the first two by name and takes whatever else passes for a platform
// difference, so a verb added here needs a branch there too.
const char* const kVerbs[] = {"expect", "given", "platform-difference"};

bool isVerb(const std::string& word) {
    return std::find(std::begin(kVerbs), std::end(kVerbs), word) != std::end(kVerbs);
}

// A directive line: one or more "~", a blank, a verb, its kind, a name and the rest.
bool parseLine(const std::string& line, Directive& d) {
    const size_t start = line.find_first_not_of('~');
    // No leading "~", nothing but "~", or no blank after them: not a directive.
    if (start == 0 || start == std::string::npos || line.compare(start, 1, " ") != 0)
        return false;
    std::istringstream words(line.substr(start + 1));
    words >> d.verb;
    // An ordinary remark such as "~ loops forever" ends here, because its first word is no verb.
    if (!isVerb(d.verb))
        return false;
    words >> d.kind >> d.name;
    std::getline(words, d.rest);
    // Only the one separating blank goes; further blanks belong to the text.
    if (!d.rest.empty() && d.rest.front() == ' ')
        d.rest.erase(0, 1);
    return true;
}

// The whole word must be used up: "12x" stops after two characters and throws like "abc" or a
// value too big for int, both of which std::stoi reports as logic_error.
int number(const std::string& word, const Directive& d) {
    try {
        size_t used = 0;
        const int value = std::stoi(word, &used);
        if (used == word.size())
            return value;
    } catch (const std::logic_error&) {
    }
    throw std::runtime_error("not a number in \"" + d.verb + " " + d.kind + " " + d.name + " " +
                             d.rest + "\": " + word);
}

UserAction actionOf(const Directive& d) {
    UserAction action;
    if (d.kind == "click") {
        action.kind = UserAction::Kind::Click;
        // The name ends at the first blank, so a blank inside a control's name has to be written
        // \x20.
        action.control = unescape(d.name);
    } else if (d.kind == "click-at") {
        action.kind = UserAction::Kind::ClickAt;
        action.x = number(d.name, d);
        action.y = number(d.rest, d);
    } else {
        action.kind = UserAction::Kind::Type;
        action.control = unescape(d.name);
        action.text = unescape(d.rest);
    }
    return action;
}

void addGiven(const Directive& d, FixtureDirectives& fixture) {
    if (d.kind == "click" || d.kind == "click-at" || d.kind == "type")
        fixture.actions.push_back(actionOf(d));
    else if (d.kind == "ticks")
        fixture.ticks = number(d.name, d);
    else if (d.kind == "all-or-nothing")
        fixture.allOrNothing = true;
    else if (d.kind == "file" || d.kind == "dir" || d.kind == "bitmap")
        fixture.givens.push_back(d);
    else
        throw std::runtime_error("unknown given: " + d.kind);
}

void addPlatformDifference(const Directive& d, FixtureDirectives& fixture) {
    std::string reason = d.name;
    if (!d.rest.empty())
        reason += " " + d.rest;
    if (d.kind.empty() || reason.empty())
        throw std::runtime_error("a platform difference names its field and its reason");
    // The key is a field, or field@window for one window only; a later line with the same key
    // replaces the reason.
    fixture.platformDifferences[d.kind] = reason;
}

} // namespace

std::set<std::string> FixtureDirectives::fieldsDifferingOn(const std::string& window) const {
    std::set<std::string> fields;
    for (const auto& [key, reason] : platformDifferences) {
        const size_t at = key.find('@');
        if (at == std::string::npos || key.substr(at + 1) == window)
            fields.insert(key.substr(0, at));
    }
    return fields;
}

std::set<std::string> FixtureDirectives::fieldsDifferingAnywhere() const {
    std::set<std::string> fields;
    for (const auto& [key, reason] : platformDifferences)
        fields.insert(key.substr(0, key.find('@')));
    return fields;
}

FixtureDirectives readDirectives(const std::string& script) {
    FixtureDirectives fixture;
    std::string all = script;
    // "\r\n" turns into two line ends, and the empty line between them is passed over by
    // parseLine.
    std::replace(all.begin(), all.end(), '\r', '\n');
    std::istringstream in(all);
    std::string line;
    while (std::getline(in, line)) {
        Directive d;
        if (!parseLine(line, d))
            continue;
        if (d.verb == "expect")
            fixture.expectations.push_back(d);
        else if (d.verb == "given")
            addGiven(d, fixture);
        else
            addPlatformDifference(d, fixture);
    }
    return fixture;
}

// Turns \r, \n and \xHH into their bytes. Any other escaped character stands for itself, so "\\"
// gives one backslash, and a lone backslash at the end is kept.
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
        else if (kind == 'x' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else
            out.push_back(kind);
    }
    return out;
}

std::string contentOf(const std::string& description) {
    if (description.rfind("pattern ", 0) == 0)
        return patternBytes(std::stoul(description.substr(8)));
    if (description.rfind("text", 0) == 0)
        return unescape(description.size() > 5 ? description.substr(5) : std::string());
    throw std::runtime_error("bad file content: " + description);
}

std::string patternBytes(size_t size) {
    std::string bytes(size, '\0');
    // The i / 251 term shifts the sequence so that it does not repeat every 256 bytes: byte 0 is
    // 0, but byte 256 is 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
    return bytes;
}

namespace {
// Lowest byte first: 0x0102 in two bytes gives 02 01. At most 4 bytes, as a wider shift of a
// uint32_t is undefined.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
} // namespace

std::string bitmapBytes(int width, int height, uint32_t rgb) {
    // Bitmap rows are padded to a multiple of four bytes: width 2 needs 6 and takes 8, so a 2 by 2
    // picture has 16 pixel bytes and a file of 70.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    constexpr uint32_t kHeaders = 14 + 40;
    std::string out;
    out += "BM";
    putLittleEndian(out, kHeaders + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, kHeaders, 4);
    putLittleEndian(out, 40, 4); // the info header
    putLittleEndian(out, static_cast<uint32_t>(width), 4);
    putLittleEndian(out, static_cast<uint32_t>(height), 4);
    putLittleEndian(out, 1, 2);  // planes
    putLittleEndian(out, 24, 2); // bits per pixel
    putLittleEndian(out, 0, 4);  // no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4); // 72 dots per inch, both ways
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    std::string row(rowBytes, '\0');
    for (int x = 0; x < width; ++x) {
        // Pixels are stored blue, green, red: 0xff8000 becomes 00 80 ff. The padding stays zero.
        row[size_t(x) * 3] = static_cast<char>(rgb & 0xff);
        row[size_t(x) * 3 + 1] = static_cast<char>((rgb >> 8) & 0xff);
        row[size_t(x) * 3 + 2] = static_cast<char>((rgb >> 16) & 0xff);
    }
    // All rows are alike, so the format's bottom-up row order makes no difference.
    for (int y = 0; y < height; ++y)
        out += row;
    return out;
}

} // namespace installer::test
