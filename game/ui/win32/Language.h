#pragma once
// The user's language: Windows picks the program's resources in it (Czech, as the game was
// written, or English for any other), and the texts the game makes itself follow that choice,
// from the same catalogue as the Linux build's translation.

#include <string>
#include <string_view>
#include <windows.h>

namespace karuvo {

// The language of the texts Windows picked from the program's resources: "cs" or "en".
std::wstring ResourceLanguage(HINSTANCE instance);
// One of the game's own Czech texts in the language of the program's resources; a text the
// catalogue lacks shows as written.
std::string TextInResourceLanguage(HINSTANCE instance, std::string_view czech);

} // namespace karuvo
