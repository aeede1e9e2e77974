// installer.exe: one window whose 1 ms timer runs install.ini from the current directory.
#include "CommandLine.h"
#include "Interpreter.h"
#include "Trace.h"
#include "files/Win32Files.h"
#include "text/WideText.h"
#include "ui/win32/StandardStreams.h"
#include "ui/win32/Win32Window.h"

#include <commctrl.h>
#include <exception>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The arguments in the system's ANSI code page, as the C runtime opens file names.
std::vector<std::string> commandLineArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) {
        const int length =
            WideCharToMultiByte(CP_ACP, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_ACP, 0, wide[i], -1, argument.data(), length, nullptr, nullptr);
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    installer::StandardStream out(STD_OUTPUT_HANDLE);
    installer::StandardStream err(STD_ERROR_HANDLE);
    const std::vector<std::string> arguments = commandLineArguments();
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    installer::RunOptions options;
    if (const auto status = installer::handleCommandLine(static_cast<int>(argv.size()), argv.data(),
                                                         out, err, options)) {
        out.flush();
        err.flush();
        return *status;
    }

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        installer::Win32Window window(instance);
        installer::Win32Files files;
        installer::Interpreter interpreter(window, files);
        interpreter.setLog(err);
        installer::ScriptTrace trace(interpreter, err);
        if (options.trace)
            interpreter.setObserver(&trace);
        window.attach(interpreter);
        interpreter.start();
        window.show(showCommand);
        const int status = window.run();
        // A fault report ends the installer, but never as a success.
        return interpreter.anyReportShown() ? 1 : status;
    } catch (const std::exception& error) {
        // Only the window itself can fail here: there is nothing to run the script in.
        MessageBoxW(nullptr, installer::wideText(error.what()).c_str(), L"installer",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
