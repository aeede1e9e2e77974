#include "files/Win32Files.h"

#include "text/WideText.h"

#include <memory>
#include <windows.h>

namespace installer {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

FileHandle openFile(const std::filesystem::path& name, DWORD access, DWORD share,
                    DWORD disposition) {
    if (name.empty())
        return nullptr;
    HANDLE handle = CreateFileW(name.c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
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

bool writeAll(HANDLE file, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, size, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Large pieces keep a copy near the disk's own speed; the buffer lives on the heap, not the stack.
bool copyBytes(HANDLE source, HANDLE destination) {
    constexpr DWORD kPiece = 1 << 20;
    const auto buffer = std::make_unique<char[]>(kPiece);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source, buffer.get(), kPiece, &read, nullptr))
            return false;
        if (read == 0)
            return true;
        if (!writeAll(destination, buffer.get(), read))
            return false;
    }
}

} // namespace

std::filesystem::path localFileName(const Bytes& scriptName) {
    const auto wide = exactWideText(scriptName);
    return wide ? std::filesystem::path(*wide) : std::filesystem::path();
}

// The destination is opened without truncating it; only once it is known to be another file than
// the source is it emptied. Others may read the source meanwhile but not change it.
bool copyFileContents(const std::filesystem::path& source,
                      const std::filesystem::path& destination) {
    const FileHandle in =
        openFile(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING);
    BY_HANDLE_FILE_INFORMATION sourceInfo{};
    if (!in || !isRegularFile(in.get(), sourceInfo))
        return false;
    const FileHandle out =
        openFile(destination, GENERIC_WRITE | GENERIC_READ, FILE_SHARE_READ, OPEN_ALWAYS);
    BY_HANDLE_FILE_INFORMATION destinationInfo{};
    if (!out || !isRegularFile(out.get(), destinationInfo) || sameFile(sourceInfo, destinationInfo))
        return false;
    // A read-only file is kept also where the system would let this process write it anyway (an
    // administrator's rights, or a Unix file system under Wine).
    if (destinationInfo.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return false;
    if (!SetEndOfFile(out.get()))
        return false;
    return copyBytes(in.get(), out.get());
}

// The cause quotes the names as the script wrote them, as every report of the installer does.
CopyResult Win32Files::copyFile(const Bytes& source, const Bytes& destination,
                                CopyProgress& progress) {
    const std::filesystem::path from = localFileName(source);
    if (from.empty())
        throw PlatformError("cannot open \"" + source + "\": not a name Windows-1250 can spell");
    const std::filesystem::path to = localFileName(destination);
    if (to.empty())
        throw PlatformError("cannot create \"" + destination +
                            "\": not a name Windows-1250 can spell");
    if (!copyFileContents(from, to))
        throw PlatformError("cannot copy \"" + source + "\" to \"" + destination + "\"");
    std::error_code ignored;
    progress.keepCopying(int64_t(std::filesystem::file_size(to, ignored)));
    return CopyResult::Copied;
}

} // namespace installer
