#pragma once
// The game's modal dialogs, each run from its template in Karuvo.rc: the settings (135), the
// end-of-game result (134) and the About box (100).

#include "play/Settings.h"

#include <optional>
#include <string>
#include <windows.h>

namespace karuvo {

// The settings as the player left them after a valid OK; nothing after Cancel.
std::optional<Settings> AskSettings(HINSTANCE instance, HWND owner, const Settings& settings);
// Shows the result text; returns when the dialog is closed, however that happens.
void ShowResult(HINSTANCE instance, HWND owner, const std::string& result);
void ShowAbout(HINSTANCE instance, HWND owner);

} // namespace karuvo
