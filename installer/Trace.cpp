#include "Trace.h"

#include "Diagnostics.h"
#include "text/CodePage1250.h"

namespace installer {

void ScriptTrace::onCommand(int32_t position, const Bytes& command,
                            const std::vector<FieldRead>& fields) {
    // An index of the lines, not a count from the top as a fault report makes: a trace names
    // every command.
    const ScriptPlace place = places_.placeOf(*interpreter_.cursor().script(), position);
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
    out_ << placeText(kRunScriptName, place) << ": " << utf8FromWindows1250(text)
         << lineEnd;
}

} // namespace installer
