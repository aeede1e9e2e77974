#include "Trace.h"

#include "Diagnostics.h"

#include <algorithm>

namespace installer {

namespace {
// A field's value on one line: line ends inside a field are shown, not obeyed.
Bytes oneLine(const Bytes& text) {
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
} // namespace

// Lines of the physical script, so that an editor finds the command even after jumps (the line
// count of a fault report goes on counting across them).
std::pair<int32_t, int32_t> ScriptTrace::lineAndColumn(int32_t position) {
    if (lineStarts_.empty()) {
        lineStarts_.push_back(1);
        if (const ScriptText* script = interpreter_.cursor().script())
            for (int32_t p = 1; p <= script->size(); ++p)
                if (script->at(p) == '\n')
                    lineStarts_.push_back(p + 1);
    }
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return {static_cast<int32_t>(after - lineStarts_.begin()), position - *(after - 1) + 1};
}

void ScriptTrace::onCommand(int32_t position, const Bytes& command,
                            const std::vector<FieldRead>& fields) {
    const auto [line, column] = lineAndColumn(position);
    Bytes text = command;
    if (!fields.empty()) {
        text += " \"";
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += ',';
            if (fields[i].reference)
                text += oneLine(fields[i].written) + "=";
            text += oneLine(fields[i].value);
        }
        text += '"';
    }
    out_ << "install.ini:" << line << ":" << column << ": " << utf8FromWindows1250(text)
         << std::endl;
}

} // namespace installer
