#include "files/PosixFileCopy.h"

#include "files/PendingCopy.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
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

// A piece through our buffer, and a piece the kernel moves itself: each small enough to take well
// under a tenth of a second even from a slow disk, so that the window hears its close box between
// two of them, and large enough to keep the number of system calls small.
constexpr size_t kCopyPiece = size_t{1} << 20;
constexpr size_t kKernelCopyPiece = size_t{8} << 20;
constexpr size_t kSmallestBuffer = size_t{64} << 10;
// The end of a stretch that runs as far as the source has bytes.
constexpr off_t kSourceEnd = std::numeric_limits<off_t>::max();

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the source for reading. Non-blocking so that opening a FIFO cannot hang; only regular
// files are copied, and for them the flag changes nothing on the file systems we know, so it stays
// (ByteMover clears it should a file system still answer "try again").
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
    return std::nullopt;
}

// Where the copy's bytes finally go, and what was there before.
struct Target {
    std::filesystem::path file; // the file to replace or create: through a symbolic link, where
                                // the link points
    bool exists = false;
    struct stat original {}; // of the file there, when it exists
};

// Looks at the destination without opening anything that could block or act: an existing one must
// be a regular file (reached through symbolic links, as cp does) that is not the source and that
// this user may write; a symbolic link that leads nowhere is refused, since it would have the copy
// create a file wherever it points.
std::optional<CopyFailure> inspectDestination(const std::filesystem::path& destination,
                                              const struct stat& sourceInfo, Target& target) {
    if (destination.empty())
        return systemFailure(File::Destination, "cannot create", ENOENT);
    target.file = destination;
    // Most destinations are no links: their lstat is their stat, and their name is the target's.
    if (::lstat(destination.c_str(), &target.original) != 0) {
        if (errno == ENOENT)
            return std::nullopt; // a new file; its folder is looked at when the copy is made
        return systemFailure(File::Destination, "cannot open");
    }
    const bool link = S_ISLNK(target.original.st_mode);
    if (link && ::stat(destination.c_str(), &target.original) != 0) {
        if (errno == ENOENT)
            return CopyFailure{File::Destination, "cannot create",
                               "not writing through a dangling symbolic link"};
        return systemFailure(File::Destination, "cannot open");
    }
    target.exists = true;
    if (!S_ISREG(target.original.st_mode))
        return CopyFailure{File::Destination, "cannot copy onto", kNotRegular};
    if (sameFile(sourceInfo, target.original))
        return CopyFailure{File::Destination, "cannot copy onto", "it is the source itself"};
    // A file this user may not write is kept, as it always was: the rename that replaces it would
    // need only the folder's permission.
    if (::access(destination.c_str(), W_OK) != 0)
        return systemFailure(File::Destination, "cannot open");
    if (!link)
        return std::nullopt;
    char* real = ::realpath(destination.c_str(), nullptr);
    if (!real)
        return systemFailure(File::Destination, "cannot open");
    target.file = real;
    std::free(real);
    return std::nullopt;
}

// What every copy of this process asks of it, asked once: a copy of many small files pays a system
// call for each of these otherwise.
struct ProcessFacts {
    long pid = ::getpid();
    uid_t user = ::geteuid();
    gid_t group = ::getegid();
};

const ProcessFacts& processFacts() {
    static const ProcessFacts facts;
    return facts;
}

// A name beside `file` that no other file has yet, hidden, and short enough for any file system
// that takes `file` itself.
std::filesystem::path besideName(const std::filesystem::path& file, const char* purpose,
                                 unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    std::string stem = file.filename().string().substr(0, 180);
    char unique[48];
    std::snprintf(unique, sizeof unique, ".%ld-%u-%u.%s", processFacts().pid, counter.fetch_add(1),
                  attempt, purpose);
    return file.parent_path() / ("." + stem + unique);
}

void keepOwner(int file, const struct stat& original) {
    if (::fchown(file, original.st_uid, original.st_gid) != 0)
        return; // a file system without owners: the mode is what matters
}

// The new file the bytes go into, beside the target so that the rename stays on one file system.
// A new file gets the source's permission bits less the umask; a replaced one keeps its own mode
// and, where this user may give it, its owner.
std::optional<CopyFailure> createTemporary(const Target& target, mode_t sourceMode,
                                           FileDescriptor& out, std::filesystem::path& name) {
    const mode_t mode = target.exists ? (target.original.st_mode & 07777) : (sourceMode & 0777);
    for (unsigned attempt = 0;; ++attempt) {
        name = besideName(target.file, "part", attempt);
        out.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK,
                         mode & 0777));
        if (out.valid())
            break;
        if (errno != EEXIST || attempt > 100)
            return systemFailure(File::Destination, "cannot create");
    }
    if (target.exists) {
        // Only root may give a file away; for anyone else the new file is theirs, as a file they
        // wrote always was, and only the mode is kept.
        const ProcessFacts& process = processFacts();
        if (process.user == 0 &&
            (target.original.st_uid != process.user || target.original.st_gid != process.group))
            keepOwner(out.get(), target.original);
        // Set again whatever the umask took from the mode at creation.
        if (::fchmod(out.get(), mode) != 0) {
            const int error = errno;
            ::unlink(name.c_str());
            return systemFailure(File::Destination, "cannot create", error);
        }
    }
    return std::nullopt;
}

// Moves the bytes of one open file to another, piece by piece, telling the progress after each.
class ByteMover {
  public:
    ByteMover(int in, int out, CopyProgress& progress) : in_(in), out_(out), progress_(progress) {}

    // True when every byte arrived; otherwise failure() says why, or is empty when the progress
    // stopped the copy.
    bool copyAll(const struct stat& sourceInfo);
    const std::optional<CopyFailure>& failure() const { return failure_; }

  private:
    bool cloneWhole();
    bool copyData(off_t size, off_t& offset);
    bool copyStretch(off_t& offset, off_t end);
    bool copyByReadAndWrite(off_t& offset, off_t end);
    bool writeAll(const char* data, size_t size, off_t offset);
    bool pieceMoved(off_t bytes);
    bool fail(CopyFailure failure);
    bool mayRetryBlocking();

    int in_;
    int out_;
    CopyProgress& progress_;
    std::vector<char> buffer_; // made only when the kernel cannot move the bytes itself
    off_t sizeHint_ = 0;       // what the source's size said when the copy began
    off_t dataEnd_ = 0;        // the end of the last byte written
    bool blocking_ = false;    // the non-blocking flag was taken off both files
    std::optional<CopyFailure> failure_;
};

bool ByteMover::pieceMoved(off_t bytes) {
    return progress_.keepCopying(int64_t{bytes});
}

bool ByteMover::fail(CopyFailure failure) {
    failure_ = std::move(failure);
    return false;
}

// A file system that does honour the non-blocking flag on a regular file answers "try again"
// instead of waiting; the flag then comes off both files, once, and the call is made again.
bool ByteMover::mayRetryBlocking() {
    if (blocking_ || (errno != EAGAIN && errno != EWOULDBLOCK))
        return false;
    blocking_ = true;
    ::fcntl(in_, F_SETFL, 0);
    ::fcntl(out_, F_SETFL, 0);
    return true;
}

bool ByteMover::cloneWhole() {
#ifdef __linux__
    // File systems that share extents make the copy at once, holes and all.
    return ::ioctl(out_, FICLONE, in_) == 0;
#else
    return false;
#endif
}

bool ByteMover::writeAll(const char* data, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(out_, data, size, offset);
        if (written < 0 && (errno == EINTR || mayRetryBlocking()))
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// Copies through the buffer from `offset` up to `end` or the source's end, whichever comes first;
// `offset` ends where the copy stopped.
bool ByteMover::copyByReadAndWrite(off_t& offset, off_t end) {
    // A file that says it is small gets a buffer that costs no memory mapping of its own.
    if (buffer_.empty())
        buffer_.resize(size_t(std::clamp<off_t>(sizeHint_, kSmallestBuffer, kCopyPiece)));
    while (offset < end) {
        const auto want = static_cast<size_t>(std::min<off_t>(end - offset, off_t(buffer_.size())));
        const ssize_t got = ::pread(in_, buffer_.data(), want, offset);
        if (got < 0 && (errno == EINTR || mayRetryBlocking()))
            continue;
        if (got < 0)
            return fail(systemFailure(File::Source, "cannot read"));
        if (got == 0)
            return true;
        if (!writeAll(buffer_.data(), static_cast<size_t>(got), offset))
            return fail(systemFailure(File::Destination, "cannot write"));
        offset += got;
        dataEnd_ = offset;
        if (!pieceMoved(got))
            return false;
    }
    return true;
}

// Lets the kernel move one stretch where it can (no round trip through our buffer); where it
// cannot for these files, the buffer carries on from wherever the kernel stopped. A source whose
// size says nothing (0, as many generated files say) goes through the buffer at once: some kernels
// copy nothing from such files and call that the end.
bool ByteMover::copyStretch(off_t& offset, off_t end) {
#ifdef __linux__
    while (sizeHint_ > 0 && offset < end) {
        loff_t inOffset = offset;
        loff_t outOffset = offset;
        const auto piece = static_cast<size_t>(std::min<off_t>(end - offset, kKernelCopyPiece));
        const ssize_t moved = ::copy_file_range(in_, &inOffset, out_, &outOffset, piece, 0);
        if (moved > 0) {
            offset += moved;
            dataEnd_ = offset;
            if (!pieceMoved(moved))
                return false;
            continue;
        }
        if (moved == 0 && offset >= sizeHint_)
            return true; // the source's end
        if (moved == 0)
            break; // short of what the size said: the buffer finds out whether that is the end
        if (errno == EINTR || mayRetryBlocking())
            continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
            errno == EBADF)
            break;
        if (errno == EIO)
            return fail(systemFailure(File::Source, "cannot read"));
        return fail(systemFailure(File::Destination, "cannot write"));
    }
#endif
    return copyByReadAndWrite(offset, end);
}

// The data of a file with holes up to `size`, stretch by stretch; the holes are left unwritten.
// `offset` ends past the last stretch copied.
bool ByteMover::copyData(off_t size, off_t& offset) {
    while (offset < size) {
        const off_t dataStart = ::lseek(in_, offset, SEEK_DATA);
        if (dataStart < 0 && errno == ENXIO)
            return true; // only a hole is left
        if (dataStart < 0)
            return copyStretch(offset, size); // no hole support
        off_t holeStart = ::lseek(in_, dataStart, SEEK_HOLE);
        if (holeStart < 0)
            holeStart = size;
        offset = dataStart;
        if (!copyStretch(offset, holeStart))
            return false;
    }
    return true;
}

// Whatever the size said, the copy goes on to the source's end: it may have grown, or be a file
// whose size the system does not know in advance. The stretch that finds the end is the only check
// of it, as with cp.
bool ByteMover::copyAll(const struct stat& sourceInfo) {
    sizeHint_ = sourceInfo.st_size;
    if (cloneWhole())
        return pieceMoved(sizeHint_);
    const bool mayHaveHoles = off_t{sourceInfo.st_blocks} * 512 < sizeHint_;
    off_t offset = 0;
    if (mayHaveHoles) {
        if (!copyData(sizeHint_, offset))
            return false;
        offset = std::max(offset, sizeHint_); // past a hole at the end
    }
    if (!copyStretch(offset, kSourceEnd))
        return false;
    // A hole at the end has no bytes to write; the size makes it.
    if (dataEnd_ < offset && ::ftruncate(out_, offset) != 0)
        return fail(systemFailure(File::Destination, "cannot write"));
    return true;
}

// The temporary file of the copy in progress, removed however the copy ends: a fault, a full
// disk, the progress saying stop, an exception.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path name) : name_(std::move(name)) {
        PendingCopy::begin(name_.c_str());
    }
    ~TemporaryFile() {
        if (!name_.empty())
            ::unlink(name_.c_str());
        PendingCopy::end();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::filesystem::path& name() const { return name_; }
    // It has become the destination: nothing is left to remove.
    void keep() {
        name_.clear();
        PendingCopy::end();
    }

  private:
    std::filesystem::path name_;
};

// How to take back one finished copy of an all-or-nothing run.
class PosixCopyUndo : public CopyUndo {
  public:
    PosixCopyUndo(std::filesystem::path file, std::filesystem::path kept)
        : file_(std::move(file)), kept_(std::move(kept)) {}
    bool replacedAFile() const override { return !kept_.empty(); }
    std::string undo() override {
        if (!kept_.empty())
            return ::rename(kept_.c_str(), file_.c_str()) == 0 ? "" : std::strerror(errno);
        // A created file someone removed meanwhile is as gone as undoing wants it.
        return ::unlink(file_.c_str()) == 0 || errno == ENOENT ? "" : std::strerror(errno);
    }
    std::string forget() override {
        if (kept_.empty() || ::unlink(kept_.c_str()) == 0 || errno == ENOENT)
            return {};
        return std::strerror(errno);
    }

  private:
    std::filesystem::path file_;
    std::filesystem::path kept_; // the original, moved aside; empty when the copy created the file
};

// Keeps the original under a second name before it is replaced: a hard link where the file system
// has them, so the destination never goes missing, else a rename just before the new file takes
// its place.
std::optional<CopyFailure> keepOriginalAside(const Target& target, std::filesystem::path& kept,
                                             bool& moved) {
    for (unsigned attempt = 0;; ++attempt) {
        kept = besideName(target.file, "old", attempt);
        if (::link(target.file.c_str(), kept.c_str()) == 0) {
            moved = false;
            return std::nullopt;
        }
        if (errno == EEXIST && attempt < 100)
            continue;
        if (::rename(target.file.c_str(), kept.c_str()) == 0) {
            moved = true;
            return std::nullopt;
        }
        if (errno != EEXIST || attempt >= 100)
            return systemFailure(File::Destination, "cannot replace");
    }
}

// Puts the finished temporary file in the target's place in one step.
std::optional<CopyFailure> replaceTarget(const Target& target, TemporaryFile& written,
                                         std::unique_ptr<CopyUndo>* undo) {
    std::filesystem::path kept;
    bool movedAside = false;
    if (undo && target.exists) {
        if (auto failure = keepOriginalAside(target, kept, movedAside))
            return failure;
    }
    if (::rename(written.name().c_str(), target.file.c_str()) != 0) {
        const int error = errno;
        // The original goes back under its name; nothing else is left to try if that fails too.
        if (movedAside)
            ::rename(kept.c_str(), target.file.c_str());
        else if (!kept.empty())
            ::unlink(kept.c_str());
        return systemFailure(File::Destination, "cannot replace", error);
    }
    written.keep();
    if (undo)
        *undo = std::make_unique<PosixCopyUndo>(target.file, kept);
    return std::nullopt;
}

// The folder the copy's temporary file would be made in must be there and take a new file; a
// read-only file system says so here even to root, whose rights pass over the mode bits.
std::optional<CopyFailure> checkFolderTakesFiles(const std::filesystem::path& folder) {
    const char* name = folder.empty() ? "." : folder.c_str();
    if (::access(name, W_OK | X_OK) != 0)
        return systemFailure(File::Destination, "cannot create");
    return std::nullopt;
}

// The temporary file's whole name is the longest name the copy hands the system.
std::optional<CopyFailure> checkNameFits(const std::filesystem::path& file) {
    if (besideName(file, "part", 0).native().size() >= PATH_MAX)
        return systemFailure(File::Destination, "cannot create", ENAMETOOLONG);
    return std::nullopt;
}

} // namespace

CopyPreview previewCopy(const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
    CopyPreview preview;
    FileDescriptor in;
    struct stat sourceInfo {};
    if (!source.empty()) {
        if (auto failure = openSource(source, in, sourceInfo))
            return refusedCopy(failure);
        preview.sourceBytes = uint64_t(sourceInfo.st_size);
    }
    Target target;
    if (auto failure = inspectDestination(destination, sourceInfo, target))
        return refusedCopy(failure);
    preview.folder = target.file.parent_path();
    if (auto failure = checkFolderTakesFiles(preview.folder))
        return refusedCopy(failure);
    if (auto failure = checkNameFits(target.file))
        return refusedCopy(failure);
    preview.replaces = target.exists;
    preview.replacedBytes = target.exists ? uint64_t(target.original.st_size) : 0;
    return preview;
}

CopyOutcome copyFileContents(const std::filesystem::path& source,
                             const std::filesystem::path& destination, CopyProgress& progress,
                             std::unique_ptr<CopyUndo>* undo) {
    FileDescriptor in;
    struct stat sourceInfo {};
    if (auto failure = openSource(source, in, sourceInfo))
        return {failure};
    Target target;
    if (auto failure = inspectDestination(destination, sourceInfo, target))
        return {failure};

    FileDescriptor out;
    std::filesystem::path temporaryName;
    if (auto failure = createTemporary(target, sourceInfo.st_mode, out, temporaryName))
        return {failure};
    TemporaryFile written(temporaryName);

    ByteMover mover(in.get(), out.get(), progress);
    if (!mover.copyAll(sourceInfo)) {
        if (mover.failure())
            return {mover.failure()};
        return {std::nullopt, CopyResult::Stopped};
    }
    if (!out.close())
        return {systemFailure(File::Destination, "cannot write")};
    if (auto failure = replaceTarget(target, written, undo))
        return {failure};
    return {};
}

} // namespace installer
