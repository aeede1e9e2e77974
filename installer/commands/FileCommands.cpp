// p6: copying a file named by the script.

#include "commands/Commands.h"

namespace installer {

// A copy that fails is reported at the names it was given, where the checker names a copy onto
// itself or a missing source; the run ends like after any fault.
void CopyFile(ArgumentReader& args, ScriptFiles& files, CopyProgress& progress, Faults& faults) {
    args.CheckArgStart();
    const Bytes source = args.ReadStrField(',');
    const Bytes destination = args.ReadStrField('"');
    if (args.cutShort())
        return;
    try {
        files.copy(source, destination, progress);
    } catch (const PlatformError& error) {
        faults.catchError(error.message(), args.fieldBegin(0));
    }
}

} // namespace installer
