#pragma once
// Standard output and standard error of installer.exe. A GUI program gets no console of its own:
// when its output is redirected (to a file, a pipe) it writes to the handle it inherited; when it
// was started from a console without redirection, it attaches to that console and writes there;
// started from Explorer it has nowhere to write and writes nothing.

#include <ostream>
#include <streambuf>
#include <string>
#include <windows.h>

namespace installer {

// Collects UTF-8 text and hands it to one of the standard handles at every flush.
class StandardHandleBuffer : public std::streambuf {
  public:
    explicit StandardHandleBuffer(DWORD which) : which_(which) {}
    ~StandardHandleBuffer() override { sync(); }
    StandardHandleBuffer(const StandardHandleBuffer&) = delete;
    StandardHandleBuffer& operator=(const StandardHandleBuffer&) = delete;

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    HANDLE handle();
    DWORD which_;
    std::string pending_;
};

class StandardStream : public std::ostream {
  public:
    explicit StandardStream(DWORD which) : std::ostream(nullptr), buffer_(which) {
        rdbuf(&buffer_);
    }

  private:
    StandardHandleBuffer buffer_;
};

} // namespace installer
