#include "files/PendingCopy.h"

#include <cstdio>

namespace installer::PendingCopy {

namespace {
// One copy runs at a time, on the thread that runs the script.
std::string& pendingName() {
    static std::string name;
    return name;
}
} // namespace

void begin(const std::string& temporaryName) {
    pendingName() = temporaryName;
}

void end() {
    pendingName().clear();
}

void discard() {
    if (!pendingName().empty())
        std::remove(pendingName().c_str());
    end();
}

} // namespace installer::PendingCopy
