#include "Diagnostics.h"

#include "text/CodePage1250.h"

namespace installer {

Bytes lineEndsShown(const Bytes& text) {
    Bytes shown;
    for (const char ch : text) {
        if (ch == '\r')
            shown += "\\r";
        else if (ch == '\n')
            shown += "\\n";
        else
            shown.push_back(ch);
    }
    return shown;
}

Bytes controlBytesShown(const Bytes& text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    Bytes shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\r')
            shown += "\\r";
        else if (ch == '\n')
            shown += "\\n";
        else if (ch == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            shown += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        else
            shown.push_back(ch);
    }
    return shown;
}

std::string faultLine(int32_t line, const Bytes& command, const Bytes& cause) {
    std::string text = "install.ini, line " + std::to_string(line) + ": ";
    if (!command.empty())
        text += utf8FromWindows1250(controlBytesShown(command)) + ": ";
    return text + utf8FromWindows1250(
                      controlBytesShown(cause.empty() ? Bytes("fault in the script") : cause));
}

} // namespace installer
