#include "Trace.h"

#include "Diagnostics.h"
#include "text/CodePage1250.h"

namespace installer {

void ScriptTrace::onCommand(int32_t position, const Bytes& command,
                            const std::vector<FieldRead>& fields) {
    // Lines of the physical script, so that an editor finds the command even after jumps (the
    // line count of a fault report goes on counting across them).
    if (!lines_) {
        const ScriptText* script = interpreter_.cursor().script();
        lines_ = script ? LineIndex(*script) : LineIndex();
    }
    const auto [line, column] = lines_->lineAndColumn(position);
    Bytes text = command;
    if (!fields.empty()) {
        text += " \"";
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += ',';
            if (fields[i].reference)
                text += lineEndsShown(fields[i].written) + "=";
            text += lineEndsShown(fields[i].value);
        }
        text += '"';
    }
    out_ << "install.ini:" << line << ":" << column << ": " << utf8FromWindows1250(text) << lineEnd;
}

} // namespace installer
