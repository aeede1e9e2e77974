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

std::string faultLine(int32_t line, const Bytes& command, const Bytes& cause) {
    std::string text = "install.ini, line " + std::to_string(line) + ": ";
    if (!command.empty())
        text += utf8FromWindows1250(command) + ": ";
    return text + utf8FromWindows1250(cause.empty() ? Bytes("fault in the script") : cause);
}

} // namespace installer
