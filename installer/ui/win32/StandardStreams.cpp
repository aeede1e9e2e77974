#include "ui/win32/StandardStreams.h"

namespace installer {

namespace {
bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The console of the program that started us, once for both streams. The program may have
// attached to it already, to hear its control events (ConsoleEvents.h).
HANDLE parentConsole() {
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

std::wstring wideFromUtf8(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}
} // namespace

HANDLE StandardHandleSink::handle() {
    const HANDLE inherited = GetStdHandle(which_);
    return usable(inherited) ? inherited : parentConsole();
}

// A console shows UTF-16 whatever its code page; a file or a pipe gets the UTF-8 bytes.
void StandardHandleSink::flush() {
    if (pending_.empty())
        return;
    const HANDLE target = handle();
    if (usable(target)) {
        DWORD mode = 0;
        DWORD written = 0;
        if (GetConsoleMode(target, &mode)) {
            const std::wstring wide = wideFromUtf8(pending_);
            WriteConsoleW(target, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        } else {
            WriteFile(target, pending_.data(), static_cast<DWORD>(pending_.size()), &written,
                      nullptr);
        }
    }
    pending_.clear();
}

} // namespace installer
