#include "files/PosixFileCopy.h"

#include <cerrno>
#include <fcntl.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace installer {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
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

// Large pieces keep the number of system calls small; the result does not depend on the size.
constexpr size_t kCopyPiece = size_t{1} << 20;
constexpr size_t kKernelCopyPiece = size_t{1} << 30;

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool copyByReadAndWrite(int in, int out) {
    std::vector<char> buffer(kCopyPiece);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(got)))
            return false;
    }
}

// Lets the kernel move the bytes where it can (no round trip through our buffer). Returns false
// only for a real failure; when the kernel cannot do it for these files, the caller's read and
// write loop carries on from wherever this stopped (both file offsets have advanced together).
bool copyInKernel(int in, int out) {
#ifdef __linux__
    // File systems that share extents make the copy at once.
    if (::ioctl(out, FICLONE, in) == 0 && ::lseek(in, 0, SEEK_END) >= 0)
        return true;
    ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    for (;;) {
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, kKernelCopyPiece, 0);
        if (moved > 0)
            continue;
        if (moved == 0)
            return true;
        switch (errno) {
        case EINTR:
            continue;
        case EXDEV:
        case EINVAL:
        case ENOSYS:
        case EOPNOTSUPP:
        case EBADF:
            return true;
        default:
            return false;
        }
    }
#else
    (void)in;
    (void)out;
    return true;
#endif
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool copyFileContents(const std::filesystem::path& source,
                      const std::filesystem::path& destination) {
    if (source.empty() || destination.empty())
        return false;
    // Non-blocking only so that opening a FIFO cannot hang; only regular files are copied.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid())
        return false;
    struct stat sourceInfo {};
    if (::fstat(in.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return false;
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);

    struct stat destinationInfo {};
    if (::stat(destination.c_str(), &destinationInfo) == 0 && sameFile(sourceInfo, destinationInfo))
        return false;

    FileDescriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!out.valid())
        return false;
    if (!copyInKernel(in.get(), out.get()) || !copyByReadAndWrite(in.get(), out.get()))
        return false;
    return out.close();
}

} // namespace installer
