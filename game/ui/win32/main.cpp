// Karuvo.exe: the memory card game as a native Windows program.
#include "play/TimeSeededRandom.h"
#include "ui/win32/MainFrame.h"
#include "ui/win32/RegistrySettingsStore.h"
#include "ui/win32/Win32Pictures.h"

#include <commctrl.h>
#include <exception>
#include <shellapi.h>
#include <windows.h>

namespace {

// The document named on the command line, if any: it must open, or the program ends.
bool CommandLineDocumentOpens(HINSTANCE instance) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool opens = count < 2 || karuvo::OpenDocument(instance, nullptr, arguments[1]);
    LocalFree(arguments);
    return opens;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                            ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    if (!CommandLineDocumentOpens(instance))
        return 1;
    try {
        // Declared before the frame so that they outlive it: the game saves its settings when
        // the frame's view goes.
        karuvo::RegistrySettingsStore settings;
        karuvo::TimeSeededRandom random;
        karuvo::Win32Pictures pictures(instance);
        karuvo::MainFrame frame(instance, settings, random, pictures);
        frame.show(showCommand);
        return frame.run();
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Karuvo", MB_OK | MB_ICONERROR);
        return 1;
    }
}
