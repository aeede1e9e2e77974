#pragma once
// The few types every part of the interpreter shares: script texts, the window system's error,
// and what a command found wrong.

#include <stdexcept>
#include <string>

namespace installer {

// Script texts: raw Windows-1250 bytes, compared byte for byte. They become Unicode only inside a
// backend, on their way to the screen or the file system.
using Bytes = std::string;

// An error of the window system or the file system (a picture that does not load, a refused
// component name, a file name that cannot be encoded). Its message is Windows-1250 bytes, like
// every text on the seams, since it may quote a name from the script. Every backend raises this
// type and no other.
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const Bytes& message) : std::runtime_error(message), message_(message) {}
    // The whole message: what() ends at the first NUL, which a quoted name may hold.
    const Bytes& message() const { return message_; }

  private:
    Bytes message_;
};

// What went wrong in the command being run. The command finishes reading its arguments either way;
// the run loop reports the line once the command is over, and nothing runs after that.
// `cause` says what went wrong first, for the one line the report also writes to standard error;
// `at` where in the script, the field it lies in, as the checker names it.
struct Faults {
    bool failed = false;      // a fault in the script itself
    bool caughtError = false; // a platform or file error the command caught (failed stays clear)
    Bytes cause;
    int32_t at = 0; // position of the first fault's field; 0: the command's letter

    bool any() const { return failed || caughtError; }
    void fail(const Bytes& why, int32_t position = 0) {
        failed = true;
        noteCause(why, position);
    }
    void catchError(const Bytes& why, int32_t position = 0) {
        caughtError = true;
        noteCause(why, position);
    }

  private:
    void noteCause(const Bytes& why, int32_t position) {
        if (!cause.empty())
            return;
        cause = why;
        at = position;
    }
};

} // namespace installer
