#include "files/Win32Files.h"

#include "files/CopyPlan.h"
#include "text/WideText.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>
#include <new>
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

// Where the copy's bytes finally go, and what was there before.
struct Target {
    std::wstring file; // the file to replace or create, in the long form; through a symbolic link,
                       // the file the link leads to
    bool exists = false;
    BY_HANDLE_FILE_INFORMATION original{}; // of the file there, when it exists
};

// The long form (\\?\) of a full name, which every wide call takes whatever its length: the hidden
// names beside a file are longer than the file's own.
std::wstring longForm(const std::wstring& full) {
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Empty when the system cannot tell.
std::wstring fullName(const LocalPath& name) {
    const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    full.resize(needed ? GetFullPathNameW(name.c_str(), needed, full.data(), nullptr) : 0);
    return full.empty() || full.size() >= needed ? std::wstring() : longForm(full);
}

// The name of the file an open handle reaches, in the long form: through a symbolic link, the
// file the link leads to. Empty when the system cannot tell.
std::wstring finalName(HANDLE file) {
    constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), kFlags);
    if (length >= name.size()) {
        name.resize(length);
        length = GetFinalPathNameByHandleW(file, name.data(), DWORD(name.size()), kFlags);
    }
    name.resize(length < name.size() ? length : 0);
    return name.empty() ? name : longForm(name);
}

// A name that does not exist is a new file, unless a symbolic link that leads nowhere holds it,
// which under Wine no call but an exclusive create sees. The name is tried as it is, not through
// a link, and the file so made is gone again when it is closed.
std::optional<CopyFailure> inspectMissing(const LocalPath& destination, Target& target) {
    const FileHandle probe = openFile(destination, DELETE, 0, CREATE_NEW,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE);
    if (!probe) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return CopyFailure{File::Destination, "cannot create",
                               "not writing through a dangling symbolic link"};
        return systemFailure(File::Destination, "cannot create", error);
    }
    target.file = fullName(destination);
    if (target.file.empty())
        return systemFailure(File::Destination, "cannot create", GetLastError());
    return std::nullopt;
}

// Looks at the destination before anything is written: an existing one must be a regular file
// (reached through a symbolic link) other than the source, not read-only, and open nowhere else
// for writing, since the copy could not take its place then. It is not kept open: the run's end
// may have to put back an earlier copy of it while this one is in progress (the session ending).
std::optional<CopyFailure> inspectDestination(const LocalPath& destination,
                                              const BY_HANDLE_FILE_INFORMATION& sourceInfo,
                                              Target& target) {
    const FileHandle existing =
        openFile(destination, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    if (!existing) {
        const DWORD error = GetLastError();
        if (isNotFound(error))
            return inspectMissing(destination, target);
        if (error == ERROR_SHARING_VIOLATION && isTheSource(destination, sourceInfo))
            return CopyFailure{File::Destination, "cannot copy onto", kItself};
        return systemFailure(File::Destination, "cannot open", error);
    }
    target.exists = true;
    if (!isRegularFile(existing.get(), target.original))
        return CopyFailure{File::Destination, "cannot copy onto", kNotRegular};
    if (sameFile(sourceInfo, target.original))
        return CopyFailure{File::Destination, "cannot copy onto", kItself};
    // A read-only file is kept also where the system would let this process write it anyway (an
    // administrator's rights, or a Unix file system under Wine).
    if (target.original.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return systemFailure(File::Destination, "cannot open", ERROR_ACCESS_DENIED);
    target.file = finalName(existing.get());
    if (target.file.empty())
        return systemFailure(File::Destination, "cannot open", GetLastError());
    return std::nullopt;
}

// A name beside `file` that no other file has yet, hidden, and short enough for any file system
// that takes `file` itself.
std::wstring besideName(const std::wstring& file, const wchar_t* purpose, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const size_t nameStart = file.find_last_of(L"\\/") + 1;
    wchar_t unique[64];
    std::swprintf(unique, std::size(unique), L".%lu-%u-%u.%ls", GetCurrentProcessId(),
                  counter.fetch_add(1), attempt, purpose);
    return file.substr(0, nameStart) + L"." + file.substr(nameStart, 180) + unique;
}

// Renames the open file itself, never another that took its name meanwhile. The call wants the
// system's own form of the name (\??\ for \\?\).
DWORD renameOpenFile(HANDLE file, const std::wstring& longName, bool replace) {
    const std::wstring to = L"\\??\\" + longName.substr(4);
    const DWORD nameBytes = DWORD(to.size() * sizeof(wchar_t));
    const DWORD size = DWORD(offsetof(FILE_RENAME_INFO, FileName)) + nameBytes + sizeof(wchar_t);
    const auto buffer = std::make_unique<std::byte[]>(size);
    auto* info = new (buffer.get()) FILE_RENAME_INFO{};
    info->ReplaceIfExists = replace;
    info->FileNameLength = nameBytes;
    std::memcpy(info->FileName, to.c_str(), nameBytes + sizeof(wchar_t));
    return SetFileInformationByHandle(file, FileRenameInfo, info, size) ? 0 : GetLastError();
}

bool markForDeletion(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Once whole, the new file gets the attributes and the birth time of the one it replaces (a new
// one is a plain file, no longer hidden), as the file the user knew.
DWORD takeOverAttributes(HANDLE file, const Target& target) {
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    if (target.exists) {
        basic.FileAttributes |= target.original.dwFileAttributes & kKept;
        basic.CreationTime.LowPart = target.original.ftCreationTime.dwLowDateTime;
        basic.CreationTime.HighPart = LONG(target.original.ftCreationTime.dwHighDateTime);
    }
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) ? 0
                                                                                 : GetLastError();
}

// The temporary file of the copy in progress, beside its target so that the rename stays on one
// volume. It is marked for deletion as soon as it exists, so the system removes it when its handle
// goes however the copy ends: a fault, a full disk, the progress saying stop, an exception, or the
// process ended from outside (the console closed, the session ended, the task killed). Only a
// finished copy takes the mark back, just before the file takes the target's place.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        handle_.reset();
        if (!name_.empty() && !marked_)
            DeleteFileW(name_.c_str());
    }

    // Nobody else may open it while it is written.
    std::optional<CopyFailure> create(const std::wstring& beside) {
        for (unsigned attempt = 0;; ++attempt) {
            name_ = besideName(beside, L"part", attempt);
            handle_ = openFile(name_, GENERIC_WRITE | DELETE, 0, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
            if (handle_)
                break;
            const DWORD error = GetLastError();
            name_.clear();
            if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt >= 100)
                return systemFailure(File::Destination, "cannot create", error);
        }
        marked_ = markForDeletion(handle_.get(), true);
        return std::nullopt;
    }
    HANDLE handle() const { return handle_.get(); }

    // Renames the finished file to the target's name; the error when it could not.
    DWORD becomeTarget(const Target& target) {
        if (const DWORD error = takeOverAttributes(handle_.get(), target))
            return error;
        if (marked_ && !markForDeletion(handle_.get(), false))
            return GetLastError();
        marked_ = false;
        if (const DWORD error = renameOpenFile(handle_.get(), target.file, target.exists)) {
            marked_ = markForDeletion(handle_.get(), true);
            return error;
        }
        name_.clear();
        handle_.reset();
        return 0;
    }

  private:
    std::wstring name_;
    FileHandle handle_;
    bool marked_ = false; // the system removes it with its handle
};

// The log is UTF-8.
std::string logReason(DWORD error) {
    return utf8FromWindows1250(systemReason(error));
}

// How to take back one finished copy of an all-or-nothing run.
class Win32CopyUndo : public CopyUndo {
  public:
    Win32CopyUndo(std::wstring file, std::wstring kept)
        : file_(std::move(file)), kept_(std::move(kept)) {}
    bool replacedAFile() const override { return !kept_.empty(); }
    std::string undo() override {
        const bool done =
            kept_.empty() ? DeleteFileW(file_.c_str()) || isNotFound(GetLastError())
                          : MoveFileExW(kept_.c_str(), file_.c_str(), MOVEFILE_REPLACE_EXISTING);
        return done ? std::string() : logReason(GetLastError());
    }
    std::string forget() override {
        if (kept_.empty() || DeleteFileW(kept_.c_str()) || isNotFound(GetLastError()))
            return {};
        return logReason(GetLastError());
    }

  private:
    std::wstring file_;
    std::wstring kept_; // the original, kept aside; empty when the copy created the file
};

bool isTaken(DWORD error) {
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

// Keeps the original under a second, hidden name before it is replaced: a hard link where the file
// system has them, so the destination never goes missing, else a rename just before the new file
// takes its place (`moved`).
std::optional<CopyFailure> keepOriginalAside(const Target& target, std::wstring& kept,
                                             bool& moved) {
    for (unsigned attempt = 0;; ++attempt) {
        kept = besideName(target.file, L"old", attempt);
        moved = false;
        if (CreateHardLinkW(kept.c_str(), target.file.c_str(), nullptr))
            return std::nullopt;
        if (isTaken(GetLastError()) && attempt < 100)
            continue;
        moved = true;
        if (MoveFileExW(target.file.c_str(), kept.c_str(), 0))
            return std::nullopt;
        const DWORD error = GetLastError();
        if (!isTaken(error) || attempt >= 100)
            return systemFailure(File::Destination, "cannot replace", error);
    }
}

// Puts the finished temporary file in the target's place in one step.
std::optional<CopyFailure> replaceTarget(const Target& target, TemporaryFile& written,
                                         std::unique_ptr<CopyUndo>* undo) {
    std::wstring kept;
    bool movedAside = false;
    if (undo && target.exists) {
        if (auto failure = keepOriginalAside(target, kept, movedAside))
            return failure;
    }
    if (const DWORD error = written.becomeTarget(target)) {
        // The original goes back under its name; nothing else is left to try if that fails too.
        if (movedAside)
            MoveFileExW(kept.c_str(), target.file.c_str(), 0);
        else if (!kept.empty())
            DeleteFileW(kept.c_str());
        return systemFailure(File::Destination, "cannot replace", error);
    }
    if (undo)
        *undo = std::make_unique<Win32CopyUndo>(target.file, kept);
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

} // namespace

CopyOutcome copyFileContents(const LocalPath& source, const LocalPath& destination,
                             CopyProgress& progress, std::unique_ptr<CopyUndo>* undo) {
    FileHandle in;
    BY_HANDLE_FILE_INFORMATION sourceInfo{};
    if (auto failure = openSource(source, in, sourceInfo))
        return {failure};
    Target target;
    if (auto failure = inspectDestination(destination, sourceInfo, target))
        return {failure};
    TemporaryFile written;
    if (auto failure = written.create(target.file))
        return {failure};
    CopyOutcome outcome = copyBytes(in.get(), written.handle(), progress);
    if (outcome.failure || outcome.result == CopyResult::Stopped)
        return outcome;
    if (auto failure = replaceTarget(target, written, undo))
        return {failure};
    return {};
}

// The same looks as the copy's, up to the temporary file, which is not made. A missing destination
// is tried as the copy tries it (an exclusive create that is gone again when closed), which also
// finds a missing folder or one this user may not add files to.
CopyPreview previewCopy(const LocalPath& source, const LocalPath& destination) {
    CopyPreview preview;
    FileHandle in;
    BY_HANDLE_FILE_INFORMATION sourceInfo{};
    if (!source.empty()) {
        if (auto failure = openSource(source, in, sourceInfo))
            return refusedCopy(failure);
        preview.sourceBytes = (uint64_t{sourceInfo.nFileSizeHigh} << 32) | sourceInfo.nFileSizeLow;
    }
    Target target;
    if (auto failure = inspectDestination(destination, sourceInfo, target))
        return refusedCopy(failure);
    preview.folder = target.file.substr(0, target.file.find_last_of(L"\\/") + 1);
    preview.replaces = target.exists;
    preview.replacedBytes =
        (uint64_t{target.original.nFileSizeHigh} << 32) | target.original.nFileSizeLow;
    if (!target.exists)
        preview.replacedBytes = 0;
    return preview;
}

CopyPreview SystemPlanHost::preview(const LocalPath& source, const LocalPath& destination) {
    return previewCopy(source, destination);
}

// The cause quotes the names as the script wrote them, as every report of the installer does. The
// empty name stays empty: the copy reports it as a file that does not exist.
CopyResult Win32Files::copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress, std::unique_ptr<CopyUndo>* undo) {
    const LocalPath from = localFileName(source);
    const LocalPath to = localFileName(destination);
    CopyOutcome outcome;
    if (from.empty() && !source.empty())
        outcome.failure = unnameable(CopyFailure::File::Source);
    else if (to.empty() && !destination.empty())
        outcome.failure = unnameable(CopyFailure::File::Destination);
    else
        outcome = copyFileContents(from, to, progress, undo);
    if (outcome.failure)
        throw PlatformError(failureText(*outcome.failure, source, destination));
    return outcome.result;
}

} // namespace installer
