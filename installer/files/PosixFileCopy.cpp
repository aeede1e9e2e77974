#include "files/PosixFileCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace installer {

namespace {

using File = CopyFailure::File;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Takes `fd` in place of what it held.
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the system accepted the last writes.
    bool close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

CopyFailure systemFailure(File file, const char* action, int error = errno) {
    return {file, action, std::strerror(error)};
}

constexpr const char* kNotRegular = "not a regular file";

// Large pieces keep the number of system calls small; the result does not depend on the size.
constexpr size_t kCopyPiece = size_t{1} << 20;
constexpr size_t kKernelCopyPiece = size_t{1} << 30;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the source for reading. Non-blocking only so that opening a FIFO cannot hang; only
// regular files are copied.
std::optional<CopyFailure> openSource(const std::filesystem::path& source, FileDescriptor& in,
                                      struct stat& info) {
    if (source.empty())
        return systemFailure(File::Source, "cannot open", ENOENT);
    in.reset(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid())
        return systemFailure(File::Source, "cannot open");
    if (::fstat(in.get(), &info) != 0)
        return systemFailure(File::Source, "cannot open");
    if (!S_ISREG(info.st_mode))
        return CopyFailure{File::Source, "cannot copy from", kNotRegular};
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);
    return std::nullopt;
}

// Opens the destination for writing without truncating it yet. An existing name must be a regular
// file (reached through a symbolic link as cp does); a new one is created exclusively, so that a
// dangling symbolic link is refused instead of creating a file wherever it points.
std::optional<CopyFailure> openDestination(const std::filesystem::path& destination, mode_t mode,
                                           FileDescriptor& out) {
    if (destination.empty())
        return systemFailure(File::Destination, "cannot create", ENOENT);
    struct stat existing {};
    if (::stat(destination.c_str(), &existing) == 0) {
        // Special files are turned down before they are opened: opening one may block or act.
        if (!S_ISREG(existing.st_mode))
            return CopyFailure{File::Destination, "cannot copy onto", kNotRegular};
        out.reset(::open(destination.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (!out.valid())
            return systemFailure(File::Destination, "cannot open");
        return std::nullopt;
    }
    out.reset(
        ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, mode));
    if (out.valid())
        return std::nullopt;
    const int error = errno;
    struct stat link {};
    if (error == EEXIST && ::lstat(destination.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return CopyFailure{File::Destination, "cannot create",
                           "not writing through a dangling symbolic link"};
    return systemFailure(File::Destination, "cannot create", error);
}

bool writeAll(int fd, const char* data, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// Copies through a buffer, from `offset` on, `length` bytes or up to the source's end. The buffer
// is made only when the kernel could not move the bytes itself.
std::optional<CopyFailure> copyByReadAndWrite(int in, int out, off_t& offset, off_t length,
                                              std::vector<char>& buffer) {
    if (buffer.empty())
        buffer.resize(kCopyPiece);
    const off_t end = offset + length;
    while (offset < end) {
        const auto want = static_cast<size_t>(std::min<off_t>(end - offset, off_t(buffer.size())));
        const ssize_t got = ::pread(in, buffer.data(), want, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(File::Source, "cannot read");
        if (got == 0)
            break;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(got), offset))
            return systemFailure(File::Destination, "cannot write");
        offset += got;
    }
    return std::nullopt;
}

// Lets the kernel move one stretch of bytes where it can (no round trip through our buffer); where
// it cannot for these files, the buffer carries on from wherever the kernel stopped.
std::optional<CopyFailure> copyStretch(int in, int out, off_t offset, off_t length,
                                       std::vector<char>& buffer) {
    const off_t end = offset + length;
#ifdef __linux__
    while (offset < end) {
        loff_t inOffset = offset;
        loff_t outOffset = offset;
        const auto piece = static_cast<size_t>(std::min<off_t>(end - offset, kKernelCopyPiece));
        const ssize_t moved = ::copy_file_range(in, &inOffset, out, &outOffset, piece, 0);
        if (moved > 0) {
            offset += moved;
            continue;
        }
        if (moved == 0)
            return std::nullopt; // the source ended early
        if (errno == EINTR)
            continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
            errno == EBADF)
            break;
        if (errno == EIO)
            return systemFailure(File::Source, "cannot read");
        return systemFailure(File::Destination, "cannot write");
    }
#endif
    return copyByReadAndWrite(in, out, offset, end - offset, buffer);
}

// The data of a file with holes, stretch by stretch; the holes are left unwritten.
std::optional<CopyFailure> copyData(int in, int out, off_t size, std::vector<char>& buffer) {
    off_t offset = 0;
    while (offset < size) {
        off_t dataStart = ::lseek(in, offset, SEEK_DATA);
        if (dataStart < 0 && errno == ENXIO)
            break; // only a hole is left
        if (dataStart < 0)
            return copyStretch(in, out, offset, size - offset, buffer); // no hole support
        off_t holeStart = ::lseek(in, dataStart, SEEK_HOLE);
        if (holeStart < 0)
            holeStart = size;
        if (auto failure = copyStretch(in, out, dataStart, holeStart - dataStart, buffer))
            return failure;
        offset = holeStart;
    }
    return std::nullopt;
}

bool cloneWhole(int in, int out) {
#ifdef __linux__
    // File systems that share extents make the copy at once, holes and all.
    return ::ioctl(out, FICLONE, in) == 0;
#else
    (void)in;
    (void)out;
    return false;
#endif
}

std::optional<CopyFailure> copyContents(int in, int out, const struct stat& sourceInfo) {
    if (cloneWhole(in, out))
        return std::nullopt;
    std::vector<char> buffer;
    const off_t size = sourceInfo.st_size;
    const bool mayHaveHoles = off_t{sourceInfo.st_blocks} * 512 < size;
    auto failure =
        mayHaveHoles ? copyData(in, out, size, buffer) : copyStretch(in, out, 0, size, buffer);
    if (failure)
        return failure;
    // Whatever the size said, the copy goes on to the source's end (it may have grown, or be a
    // file whose size the system does not know in advance). One byte tells, without a buffer.
    off_t end = size;
    char probe = 0;
    if (::pread(in, &probe, 1, end) > 0) {
        if (auto rest =
                copyByReadAndWrite(in, out, end, std::numeric_limits<off_t>::max() - end, buffer))
            return rest;
    }
    // A hole at the end has no bytes to write; the size makes it.
    if (::ftruncate(out, end) != 0)
        return systemFailure(File::Destination, "cannot write");
    return std::nullopt;
}

} // namespace

std::optional<CopyFailure> copyFileContents(const std::filesystem::path& source,
                                            const std::filesystem::path& destination) {
    FileDescriptor in;
    struct stat sourceInfo {};
    if (auto failure = openSource(source, in, sourceInfo))
        return failure;

    FileDescriptor out;
    if (auto failure = openDestination(destination, sourceInfo.st_mode & 0777, out))
        return failure;
    struct stat destinationInfo {};
    if (::fstat(out.get(), &destinationInfo) != 0)
        return systemFailure(File::Destination, "cannot open");
    if (!S_ISREG(destinationInfo.st_mode))
        return CopyFailure{File::Destination, "cannot copy onto", kNotRegular};
    // The same file under another name would be emptied before the first read.
    if (sameFile(sourceInfo, destinationInfo))
        return CopyFailure{File::Destination, "cannot copy onto", "it is the source itself"};
    ::fcntl(out.get(), F_SETFL, ::fcntl(out.get(), F_GETFL) & ~O_NONBLOCK);
    if (destinationInfo.st_size > 0 && ::ftruncate(out.get(), 0) != 0)
        return systemFailure(File::Destination, "cannot write");

    if (auto failure = copyContents(in.get(), out.get(), sourceInfo))
        return failure;
    if (!out.close())
        return systemFailure(File::Destination, "cannot write");
    return std::nullopt;
}

} // namespace installer
