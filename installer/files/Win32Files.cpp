#include "files/Win32Files.h"

#include "text/WideText.h"

#include <memory>
#include <windows.h>

namespace installer {

namespace {

using File = CopyFailure::File;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kItself = "it is the source itself";
// Large pieces keep a copy near the disk's own speed, and one still takes only a small fraction of
// a second, so the window hears its close box between two of them.
constexpr DWORD kCopyPiece = 1 << 20;

// The system's own words for an error, in the script's code page (English under Wine, as the
// system's language says on Windows).
std::string systemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring reason(text ? text : L"", length);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    return reason.empty() ? "system error " + std::to_string(error) : scriptText(reason);
}

CopyFailure systemFailure(File file, const char* action, DWORD error) {
    return {file, action, systemReason(error)};
}

// An empty name is a file that does not exist, as for every open.
FileHandle openFile(const LocalPath& name, DWORD access, DWORD share, DWORD disposition,
                    DWORD flags = 0) {
    if (name.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    HANDLE handle = CreateFileW(name.c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | flags, nullptr);
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Devices (CON, NUL, COM1), pipes and folders are no files to copy from or to.
bool isRegularFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One file has one volume and one index on it, under whatever name it was opened.
bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool isNotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Others may read the source meanwhile but not change it.
std::optional<CopyFailure> openSource(const LocalPath& source, FileHandle& in,
                                      BY_HANDLE_FILE_INFORMATION& info) {
    in = openFile(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (!in)
        return systemFailure(File::Source, "cannot open", GetLastError());
    if (!isRegularFile(in.get(), info))
        return CopyFailure{File::Source, "cannot copy from", kNotRegular};
    return std::nullopt;
}

// The source itself, opened under another name, cannot be opened for writing while the copy reads
// it: the refusal then says so rather than report the sharing violation.
bool isTheSource(const LocalPath& name, const BY_HANDLE_FILE_INFORMATION& sourceInfo) {
    const FileHandle file =
        openFile(name, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                 OPEN_EXISTING);
    BY_HANDLE_FILE_INFORMATION info{};
    return file && GetFileInformationByHandle(file.get(), &info) && sameFile(info, sourceInfo);
}

// Creates the destination as a new file, never through a symbolic link or other reparse point
// (exclusive creation of the name itself); a name that exists is opened as it is, through a link
// that leads to a file. A link that leads nowhere is refused: writing through it would create a
// file wherever it points. `created` tells which.
std::optional<CopyFailure> openDestination(const LocalPath& destination,
                                           const BY_HANDLE_FILE_INFORMATION& sourceInfo,
                                           FileHandle& out, bool& created) {
    constexpr DWORD kAccess = GENERIC_WRITE | GENERIC_READ;
    out = openFile(destination, kAccess, FILE_SHARE_READ, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT);
    created = out != nullptr;
    if (created)
        return std::nullopt;
    const DWORD createError = GetLastError();
    if (createError != ERROR_FILE_EXISTS && createError != ERROR_ALREADY_EXISTS)
        return systemFailure(File::Destination, "cannot create", createError);
    out = openFile(destination, kAccess, FILE_SHARE_READ, OPEN_EXISTING);
    if (out)
        return std::nullopt;
    const DWORD openError = GetLastError();
    if (isNotFound(openError))
        return CopyFailure{File::Destination, "cannot create",
                           "not writing through a dangling symbolic link"};
    if (openError == ERROR_SHARING_VIOLATION && isTheSource(destination, sourceInfo))
        return CopyFailure{File::Destination, "cannot copy onto", kItself};
    return systemFailure(File::Destination, "cannot open", openError);
}

// The destination must be a regular file other than the source; an existing one is emptied only
// once that is known.
std::optional<CopyFailure> prepareDestination(HANDLE out, bool created,
                                              const BY_HANDLE_FILE_INFORMATION& sourceInfo) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!isRegularFile(out, info))
        return CopyFailure{File::Destination, "cannot copy onto", kNotRegular};
    if (sameFile(sourceInfo, info))
        return CopyFailure{File::Destination, "cannot copy onto", kItself};
    // A read-only file is kept also where the system would let this process write it anyway (an
    // administrator's rights, or a Unix file system under Wine).
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return systemFailure(File::Destination, "cannot open", ERROR_ACCESS_DENIED);
    if (!created && !SetEndOfFile(out))
        return systemFailure(File::Destination, "cannot write", GetLastError());
    return std::nullopt;
}

// The error of a failed write; 0 when every byte was written.
DWORD writeAll(HANDLE file, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, size, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        data += written;
        size -= written;
    }
    return 0;
}

// The buffer lives on the heap, not the stack.
CopyOutcome copyBytes(HANDLE source, HANDLE destination, CopyProgress& progress) {
    const auto buffer = std::make_unique<char[]>(kCopyPiece);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.get(), kCopyPiece, &read, nullptr))
            return {systemFailure(File::Source, "cannot read", GetLastError())};
        if (read == 0)
            return {};
        if (const DWORD error = writeAll(destination, buffer.get(), read))
            return {systemFailure(File::Destination, "cannot write", error)};
        if (!progress.keepCopying(int64_t{read}))
            return {std::nullopt, CopyResult::Stopped};
    }
}

// A stopped copy leaves no half-written file: the file it wrote is emptied, then removed under its
// final name (through a symbolic link, the file the link leads to).
void discardWritten(FileHandle out) {
    std::wstring finalName(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(out.get(), finalName.data(), DWORD(finalName.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= finalName.size()) {
        finalName.resize(length);
        length = GetFinalPathNameByHandleW(out.get(), finalName.data(), DWORD(finalName.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    const LARGE_INTEGER start{};
    if (SetFilePointerEx(out.get(), start, nullptr, FILE_BEGIN))
        SetEndOfFile(out.get());
    out.reset();
    if (length > 0 && length < finalName.size()) {
        finalName.resize(length);
        DeleteFileW(finalName.c_str());
    }
}

// A name whose full form passes the classic limit of 260 characters gets the system's long form
// (\\?\ before the full name), which the wide calls take on every Windows; the manifest's
// long-path awareness alone needs the system's long-path setting too. Shorter names stay as the
// script wrote them.
std::wstring withinSystemLimits(const std::wstring& name) {
    constexpr size_t kClassicLimit = MAX_PATH - 12; // a folder's name leaves room for an 8.3 one
    if (name.empty() || name.starts_with(L"\\\\?\\") || name.starts_with(L"\\\\.\\"))
        return name;
    const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (needed < kClassicLimit)
        return name;
    std::wstring full(needed, L'\0');
    full.resize(GetFullPathNameW(name.c_str(), needed, full.data(), nullptr));
    if (full.empty() || full.size() >= needed)
        return name;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2); // \\server\share\... as \\?\UNC\server\share\...
    return L"\\\\?\\" + full;
}

} // namespace

LocalPath localFileName(const Bytes& scriptName) {
    const auto wide = exactWideText(scriptName);
    return wide ? withinSystemLimits(*wide) : LocalPath();
}

CopyOutcome copyFileContents(const LocalPath& source, const LocalPath& destination,
                             CopyProgress& progress) {
    FileHandle in;
    BY_HANDLE_FILE_INFORMATION sourceInfo{};
    if (auto failure = openSource(source, in, sourceInfo))
        return {failure};
    FileHandle out;
    bool created = false;
    if (auto failure = openDestination(destination, sourceInfo, out, created))
        return {failure};
    if (auto failure = prepareDestination(out.get(), created, sourceInfo))
        return {failure};
    CopyOutcome outcome = copyBytes(in.get(), out.get(), progress);
    if (outcome.result == CopyResult::Stopped)
        discardWritten(std::move(out));
    return outcome;
}

// The cause quotes the names as the script wrote them, as every report of the installer does. The
// empty name stays empty: the copy reports it as a file that does not exist.
CopyResult Win32Files::copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress, std::unique_ptr<CopyUndo>* undo) {
    (void)undo; // TODO(all-or-nothing on Windows)
    const LocalPath from = localFileName(source);
    const LocalPath to = localFileName(destination);
    CopyOutcome outcome;
    if (from.empty() && !source.empty())
        outcome.failure = unnameable(CopyFailure::File::Source);
    else if (to.empty() && !destination.empty())
        outcome.failure = unnameable(CopyFailure::File::Destination);
    else
        outcome = copyFileContents(from, to, progress);
    if (outcome.failure)
        throw PlatformError(failureText(*outcome.failure, source, destination));
    return outcome.result;
}

} // namespace installer
