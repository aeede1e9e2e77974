#pragma once
// What each platform's differential test program supplies to differential_tests.cpp: its real window
// and the system's own files for the recording window beside it.

#include "WindowDriver.h"

#include <memory>
#include <string>

namespace installer::test {

// The real window of this platform ("qt", "win32"), in the current folder.
std::unique_ptr<WindowDriver> makeRealDriver();
// The recording window with this system's files, in the current folder.
std::unique_ptr<WindowDriver> makeRecordingDriver();
// A script's name as this system's p6 makes it local.
std::filesystem::path systemLocalName(const std::string& scriptName);
const char* realWindowName();

} // namespace installer::test
