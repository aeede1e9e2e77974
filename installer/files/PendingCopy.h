#pragma once
// The temporary file of the copy in progress, known to the one way of ending the program that
// unwinds nothing (the toolkit ending the process when the display is lost), so that this too
// leaves no temporary file behind. Every other ending unwinds the copy, which removes its own.

#include <string>

namespace installer::PendingCopy {

void begin(const std::string& temporaryName);
void end();
// Removes the temporary file of the copy in progress, if any.
void discard();

} // namespace installer::PendingCopy
