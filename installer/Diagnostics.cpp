/*
 * Turns places and faults in a script into the one-line messages a user reads. A byte position
 * becomes a line and column by walking the script's blocks, and these become the FILE:LINE:COLUMN
 * prefix that the diagnostic line is built on. A fault line first escapes the control bytes of the
 * command and the cause, then converts both from Windows-1250 to UTF-8. Nothing is kept between
 * calls.
 */
#include "Diagnostics.h"

#include "text/CodePage1250.h"

#include <algorithm>

namespace installer {

ScriptPlace placeOf(const ScriptText& script, int32_t position) {
    ScriptPlace place;
    int32_t lineStart = 1;
    int32_t blockStart = 1; // position of the block's first byte
    // Positions count from 1, so size() + 1 is just past the last byte, and a larger position
    // scans no further. The byte at `position` is itself left out: a line feed belongs to the line
    // it ends.
    const int32_t end = std::min(position, script.size() + 1);
    for (const ScriptBlock* block = &script.firstBlock(); block && blockStart < end;
         block = block->next.get()) {
        const int32_t count = std::min(block->count, end - blockStart);
        for (int32_t i = 0; i < count; ++i)
            if (block->data[static_cast<size_t>(i)] == '\n') {
                ++place.line;
                lineStart = blockStart + i + 1;
            }
        blockStart += block->count;
    }
    place.column = std::max(position, 1) - lineStart + 1;
    return place;
}

std::string placeText(const std::string& file, ScriptPlace place) {
    return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

std::string diagnosticLine(const std::string& file, ScriptPlace place, Severity severity,
                           const std::string& text) {
    return placeText(file, place) + (severity == Severity::Error ? ": error: " : ": warning: ") +
           text;
}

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
        // Where char is signed, Windows-1250 letters from 0x80 up would be negative and pass for
        // control bytes below 0x20. As unsigned, only true control bytes are split into two hex
        // digits: 0x1F becomes \x1f.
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

std::string faultLine(ScriptPlace place, const Bytes& command, const Bytes& cause) {
    std::string text;
    if (!command.empty())
        text += utf8FromWindows1250(controlBytesShown(command)) + ": ";
    // Escaping comes before the conversion, while one byte is still one character. An empty cause
    // gets a general text, so the line never ends after "error: ".
    text += utf8FromWindows1250(
        controlBytesShown(cause.empty() ? Bytes("fault in the script") : cause));
    return diagnosticLine(kRunScriptName, place, Severity::Error, text);
}

} // namespace installer
