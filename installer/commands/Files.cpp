// p6: copying a file named by the script.

#include "commands/LocalFileName.h"
#include "script/TForm1.h"

namespace installer {

// p 6 "source,destination"
void TForm1::CopyFile() {
    Bytes source, destination;
    CheckArgStart();
    ReadStrField(',', source);
    ReadStrField('"', destination);
    if (argumentsCutShort())
        return;
    CopyScriptFile(source, destination);
}

// A copy that fails is reported with the line; the run ends like after any fault.
void TForm1::CopyScriptFile(const Bytes& source, const Bytes& destination) {
    if (!copyFile_(localFileName(source), localFileName(destination)))
        ReportLineError(lineNo_);
}

} // namespace installer
