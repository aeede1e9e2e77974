#include "files/HostFiles.h"
#include "text/WideText.h"

#include <algorithm>
#include <memory>
#include <windows.h>

namespace installer {

namespace {
// The file's volume and index, which two names of one file share.
bool identityOf(const char* name, BY_HANDLE_FILE_INFORMATION& identity) {
    const HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(file, &identity) != 0;
    CloseHandle(file);
    return known;
}
} // namespace

namespace {
std::string utf8Of(const wchar_t* text, size_t length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

std::string utf8Of(const std::wstring& text) {
    return utf8Of(text.data(), text.size());
}

// A narrow name in the ANSI code page, as the C runtime's fopen reads it.
std::wstring wideOfAnsi(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The system's own words for an error, in UTF-8 for standard error.
std::string systemWords(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring words(text ? text : L"", length);
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    return words.empty() ? "system error " + std::to_string(error) : utf8Of(words);
}

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// "C:" of "C:\setup" and "C:setup".
bool hasDrive(const std::wstring& name) {
    return name.size() >= 2 && name[1] == L':';
}

// Where the file name begins: after the last separator, or the drive.
size_t fileNameStart(const std::wstring& name) {
    const size_t separator = name.find_last_of(L"\\/");
    if (separator != std::wstring::npos)
        return separator + 1;
    return hasDrive(name) ? 2 : 0;
}

bool isAbsolute(const std::wstring& name) {
    return (!name.empty() && isSeparator(name[0])) || (hasDrive(name) && name.size() > 2);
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

// The system refuses wildcards itself, but only when a file is opened: refused here, a name is
// refused alike by the copy and by --check, which only looks. The "\\?\" that opens a name in the
// system's long form is no wildcard.
bool holdsWildcard(std::string_view name) {
    if (name.starts_with("\\\\?\\"))
        name.remove_prefix(4);
    return name.find_first_of("?*") != std::string_view::npos;
}
} // namespace

LocalPath localFileName(const Bytes& scriptName) {
    if (holdsWildcard(scriptName))
        return {};
    const auto wide = exactWideText(scriptName);
    return wide ? withinSystemLimits(*wide) : LocalPath();
}

FileFacts factsOf(const LocalPath& name) {
    FileFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (name.empty() || !GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = name.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        const bool nothingThere = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        facts.kind = nothingThere ? FileFacts::Kind::Missing : FileFacts::Kind::Other;
        facts.whyNot = systemWords(error);
        return facts;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        facts.kind = FileFacts::Kind::Folder;
        return facts;
    }
    // Devices (CON, NUL) answer the attributes too; only a file on a disk is a regular file.
    const HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    const bool onDisk = file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK;
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    facts.kind = onDisk ? FileFacts::Kind::RegularFile : FileFacts::Kind::Other;
    facts.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return facts;
}

FileFacts factsOfNarrowName(const char* name) {
    return factsOf(wideOfAnsi(name));
}

bool fileStartsWith(const LocalPath& name, std::string_view start) {
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::string first(start.size(), '\0');
    DWORD read = 0;
    const bool got = ReadFile(file, first.data(), static_cast<DWORD>(first.size()), &read, nullptr);
    CloseHandle(file);
    return got && read == first.size() && first == start;
}

// The folder keeps its separator when it is a root ("C:\", "\"), which names another folder
// without it.
LocalPath folderOf(const LocalPath& file) {
    size_t end = fileNameStart(file);
    while (end > 0 && isSeparator(file[end - 1]) && end - 1 > (hasDrive(file) ? 2u : 0u))
        --end;
    return file.substr(0, end);
}

std::string fileNameOf(const LocalPath& name) {
    return utf8Of(name.substr(fileNameStart(name)));
}

// Only ASCII letters are folded: the names the installer compares with are ASCII.
bool sameFileName(std::string_view name, std::string_view other) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(name.begin(), name.end(), other.begin(), other.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string utf8Name(const LocalPath& name) {
    return utf8Of(name);
}

SpaceFacts spaceOf(const LocalPath& folder) {
    SpaceFacts facts;
    const LocalPath where = folder.empty() ? LocalPath(L".") : folder;
    wchar_t volume[MAX_PATH + 1] = {};
    ULARGE_INTEGER available{};
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetVolumePathNameW(where.c_str(), volume, MAX_PATH) ||
        !GetDiskFreeSpaceExW(where.c_str(), &available, nullptr, nullptr)) {
        facts.whyNot = systemWords(GetLastError());
        return facts;
    }
    facts.volume = utf8Of(volume);
    facts.freeBytes = available.QuadPart;
    if (GetDiskFreeSpaceW(volume, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        facts.blockSize = uint64_t{sectorsPerCluster} * bytesPerSector;
    if (facts.blockSize == 0)
        facts.blockSize = 1;
    return facts;
}

// Windows names ignore the case of ASCII letters (the rest is the file system's business and
// seldom matters in an installation's names).
std::string fileKey(const LocalPath& name) {
    const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    full.resize(needed ? GetFullPathNameW(name.c_str(), needed, full.data(), nullptr) : 0);
    if (full.empty())
        full = name;
    for (wchar_t& c : full)
        if (c >= L'a' && c <= L'z')
            c = wchar_t(c - L'a' + L'A');
        else if (c == L'/')
            c = L'\\';
    return utf8Of(full);
}

std::string enterFolder(const LocalPath& folder) {
    return SetCurrentDirectoryW(folder.c_str()) ? std::string() : systemWords(GetLastError());
}

std::string currentFolderUtf8() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(needed, L'\0');
    folder.resize(GetCurrentDirectoryW(needed, folder.data()));
    return utf8Of(folder);
}

// An undefined byte in the name names no file at all.
bool scriptFileExistsBeside(const std::string& besideFile, const Bytes& scriptName) {
    const auto name = exactWideText(scriptName);
    if (!name || localFileName(scriptName).empty())
        return false;
    const std::wstring folder = folderOf(wideOfAnsi(besideFile));
    const bool joined = !isAbsolute(*name) && !folder.empty();
    const std::wstring file =
        joined ? folder + (isSeparator(folder.back()) ? L"" : L"\\") + *name : *name;
    return factsOf(file).kind != FileFacts::Kind::Missing;
}

bool sameExistingFile(const char* first, const char* second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    return identityOf(first, a) && identityOf(second, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

std::FILE* openLogForAppending(const char* name) {
    return std::fopen(name, "ab");
}

} // namespace installer
