// installer.exe: one window whose 1 ms timer runs install.ini from the current directory.
#include "Interpreter.h"
#include "files/CodePage1250.h"
#include "files/Win32Files.h"
#include "ui/win32/Win32Window.h"

#include <commctrl.h>
#include <exception>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        installer::Win32Window window(instance);
        installer::Win32Files files;
        installer::Interpreter interpreter(window, files);
        window.attach(interpreter);
        interpreter.start();
        window.show(showCommand);
        return window.run();
    } catch (const std::exception& error) {
        // Only the window itself can fail here: there is nothing to run the script in.
        MessageBoxW(nullptr, installer::wideText(error.what()).c_str(), L"installer",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
