/*
 * Answers questions about names, files, folders and volumes through std::filesystem and POSIX
 * calls. Script names pass through localFileName, whose empty path means the name was refused, so
 * callers test for that before using it. System errors come back in the result, as message text,
 * false or null. The one shared state is the process's current folder: enterFolder changes it, and
 * relative names resolve against it from then on.
 */
#include "files/HostFiles.h"
#include "text/CodePage1250.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace installer {

namespace fs = std::filesystem;

namespace {
FileFacts::Kind kindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return FileFacts::Kind::RegularFile;
    case fs::file_type::directory:
        return FileFacts::Kind::Folder;
    case fs::file_type::not_found:
        return FileFacts::Kind::Missing;
    // Devices, FIFOs and sockets land here, and so does a status that could not be read, such as
    // one behind a folder without search permission.
    default:
        return FileFacts::Kind::Other;
    }
}

std::string utf8Of(const std::u8string& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

// Names are UTF-8 here, whatever the locale says: what the code page holds, UTF-8 holds too.
LocalPath localFileName(const Bytes& scriptName) {
    if (scriptName.find_first_of("?*") != Bytes::npos || !fileNameFromWindows1250(scriptName))
        return {};
    std::string utf8 = utf8FromWindows1250(scriptName);
    // No multi-byte UTF-8 character contains the backslash byte, so this changes separators only:
    // "data\a.txt" becomes "data/a.txt".
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

FileFacts factsOf(const LocalPath& name) {
    std::error_code error;
    // Links are followed, so a dangling one counts as Missing.
    const fs::file_status status = fs::status(name, error);
    FileFacts facts;
    facts.kind = kindOf(status.type());
    if (error)
        facts.whyNot = error.message();
    if (facts.kind == FileFacts::Kind::RegularFile) {
        const uintmax_t size = fs::file_size(name, error);
        // On error file_size returns the largest uintmax_t, which must not pass for a size.
        facts.size = error ? 0 : size;
    }
    return facts;
}

FileFacts factsOfNarrowName(const char* name) {
    return factsOf(fs::path(name));
}

bool fileStartsWith(const LocalPath& name, std::string_view start) {
    std::ifstream in(name, std::ios::binary);
    std::string first(start.size(), '\0');
    // A file shorter than `start` fails the read and gives false.
    return in.read(first.data(), static_cast<std::streamsize>(first.size())) && first == start;
}

LocalPath folderOf(const LocalPath& file) {
    return file.parent_path();
}

std::string fileNameOf(const LocalPath& name) {
    return utf8Of(name.filename().u8string());
}

bool sameFileName(std::string_view name, std::string_view other) {
    return name == other;
}

std::string utf8Name(const LocalPath& name) {
    return utf8Of(name.u8string());
}

std::string enterFolder(const LocalPath& folder) {
    std::error_code error;
    fs::current_path(folder, error);
    return error ? error.message() : std::string();
}

std::string currentFolderUtf8() {
    std::error_code error;
    return utf8Of(fs::current_path(error).u8string());
}

SpaceFacts spaceOf(const LocalPath& folder) {
    // folderOf gives an empty path for a bare "setup.ini"; stat would refuse that, so it becomes
    // the current folder.
    const char* name = folder.empty() ? "." : folder.c_str();
    struct stat info {};
    struct statvfs space {};
    SpaceFacts facts;
    if (::stat(name, &info) != 0 || ::statvfs(name, &space) != 0) {
        facts.whyNot = std::strerror(errno);
        return facts;
    }
    facts.volume = std::to_string(info.st_dev);
    // f_bavail counts units of f_frsize: 1000 units of 4096 give 4096000 free bytes.
    facts.blockSize = space.f_frsize ? space.f_frsize : space.f_bsize;
    facts.freeBytes = uint64_t{space.f_bavail} * facts.blockSize;
    return facts;
}

std::string fileKey(const LocalPath& name) {
    std::error_code error;
    // Links are resolved in the part that exists, so a file not yet created gets a key too.
    fs::path whole = fs::weakly_canonical(fs::absolute(name, error), error);
    if (error)
        whole = fs::absolute(name, error).lexically_normal();
    return whole.native();
}

bool scriptFileExistsBeside(const std::string& besideFile, const Bytes& scriptName) {
    const fs::path file = localFileName(scriptName);
    // Joining an empty name would yield the folder itself, which exists.
    if (file.empty())
        return false;
    std::error_code error;
    return fs::exists(file.is_absolute() ? file : fs::path(besideFile).parent_path() / file, error);
}

bool sameExistingFile(const char* first, const char* second) {
    struct stat a {};
    struct stat b {};
    // Inode numbers are unique only within one device, so both must match.
    return ::stat(first, &a) == 0 && ::stat(second, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::FILE* openLogForAppending(const char* name) {
    // Without O_NONBLOCK, opening a FIFO that has no reader would hang; with it, the open fails.
    const int fd = ::open(name, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    // Once open, a reader of a FIFO is waited for like any pipe's.
    ::fcntl(fd, F_SETFL, O_APPEND);
    // On success the stream owns the descriptor; on failure it must be closed here.
    std::FILE* file = ::fdopen(fd, "ab");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace installer
