#pragma once
// The game's modal dialogs, each run from its template in Karuvo.rc: the settings (135), the
// end-of-game result (134) and the About box (100).

#include "play/Settings.h"
#include "ui/win32/PictureDecoder.h"

#include <optional>
#include <string>
#include <windows.h>

namespace karuvo {

// The settings as the player left them after a valid OK; nothing after Cancel. The dialog's
// pictures come from the program's decoder.
std::optional<Settings> AskSettings(HINSTANCE instance, HWND owner, const Settings& settings,
                                    PictureDecoder& decoder);
// Shows the result text; returns when the dialog is closed, however that happens.
void ShowResult(HINSTANCE instance, HWND owner, const std::string& result);
void ShowAbout(HINSTANCE instance, HWND owner);

// What every dialog of the game does as it opens, once its controls hold their texts: its labels
// take their texts whole in the dialog's font (a template's sizes suit the font it names, and
// neither the system's nor another language's texts need agree), the dialog grows to hold them,
// and it goes to the middle of its owner, inside the work area.
void FitDialog(HWND dialog);

// A label's text on one line in the label's own font, in pixels.
SIZE TextExtentOf(HWND label);

} // namespace karuvo
