// installer.exe: one window whose 1 ms timer runs install.ini from the current directory, or the
// same run with no window at all (--headless).
#include "CommandLine.h"
#include "Interpreter.h"
#include "RunEnd.h"
#include "RunLog.h"
#include "files/Win32Files.h"
#include "text/CodePage1250.h"
#include "text/WideText.h"
#include "ui/headless/DryRun.h"
#include "ui/headless/HeadlessRun.h"
#include "ui/win32/ConsoleEvents.h"
#include "ui/win32/StandardStreams.h"
#include "ui/win32/Win32Window.h"

#include <commctrl.h>
#include <cstdlib>
#include <exception>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The arguments as the system holds them (UTF-16).
std::vector<std::wstring> wideArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 0; wide && i < count; ++i)
        arguments.emplace_back(wide[i]);
    LocalFree(wide);
    return arguments;
}

// An argument in the system's ANSI code page, as the C runtime opens file names.
std::string ansiText(const std::wstring& wide) {
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text.data(), length, nullptr, nullptr);
    return text;
}

// A text of the command line (in the ANSI code page) as if typed into an edit box.
installer::Bytes scriptTextOfAnsi(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length - 1 : 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return installer::windows1250FromUtf16(
        std::u16string(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

int runInWindow(HINSTANCE instance, int showCommand, const installer::RunOptions& options,
                installer::RunLog& log, installer::TextSink& err) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        installer::Win32Window window(instance);
        installer::Win32Files files;
        installer::Interpreter interpreter(window, files);
        if (options.allOrNothing)
            interpreter.setAllOrNothing();
        log.watch(interpreter);
        window.attach(interpreter);
        // The session ending ends the process from inside the window's loop: the run is ended
        // right there (the copy in progress goes with the process, see Win32Files).
        window.whenSessionEnds([&interpreter, &log, &err] {
            const int status = installer::endRun(interpreter, 0, log);
            err.flush();
            installer::consoleRunEnded();
            std::_Exit(status);
        });
        installer::closeOnConsoleEvent(window.handle());
        interpreter.start();
        window.show(showCommand);
        const int loopStatus = window.run();
        installer::closeOnConsoleEvent(nullptr);
        return installer::endRun(interpreter, loopStatus, log);
    } catch (const std::exception& error) {
        // Only the window itself can fail here: there is nothing to run the script in.
        MessageBoxW(nullptr, installer::wideText(error.what()).c_str(), L"installer",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}

// No window is made, so none of the window's classes is registered either.
int runHeadless(const installer::RunOptions& options, installer::RunLog& log,
                installer::TextSink& out) {
    if (options.dryRun) {
        installer::SystemPlanHost host;
        return installer::runDryRun(host, installer::localFileName, scriptTextOfAnsi, options, log,
                                    out);
    }
    installer::Win32Files files;
    installer::HeadlessRun run(files, installer::localFileName, scriptTextOfAnsi, options.actions,
                               log.faults());
    if (options.allOrNothing)
        run.interpreter().setAllOrNothing();
    log.watch(run.interpreter());
    return installer::endRun(run.interpreter(), run.run(), log);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    installer::StandardHandleSink out(STD_OUTPUT_HANDLE);
    installer::StandardHandleSink err(STD_ERROR_HANDLE);
    const std::vector<std::wstring> wide = wideArguments();
    std::vector<std::string> arguments;
    for (const std::wstring& argument : wide)
        arguments.push_back(ansiText(argument));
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
    // The log's name is the caller's, so it is opened before the script's folder is entered.
    installer::RunLog log(err, options.logFile, options.trace);
    // The folder by its wide name: the ANSI one may have lost characters.
    if (options.scriptArgument != 0 &&
        !installer::enterScriptFolder(wide[static_cast<size_t>(options.scriptArgument)],
                                      log.faults())) {
        err.flush();
        return installer::kUsageStatus;
    }
    log.noteStart();
    installer::hearConsoleEvents();
    const int status = options.headless ? runHeadless(options, log, out)
                                        : runInWindow(instance, showCommand, options, log, err);
    err.flush();
    installer::consoleRunEnded();
    return status;
}
