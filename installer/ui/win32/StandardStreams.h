#pragma once
// Standard output and standard error of installer.exe. A GUI program gets no console of its own:
// when its output is redirected (to a file, a pipe) it writes to the handle it inherited; when it
// was started from a console without redirection, it attaches to that console and writes there;
// started from Explorer it has nowhere to write and writes nothing.

#include "TextSink.h"

#include <string>
#include <windows.h>

namespace installer {

// Collects UTF-8 text and hands it to one of the standard handles at every flush.
class StandardHandleSink : public TextSink {
  public:
    explicit StandardHandleSink(DWORD which) : which_(which) {}
    ~StandardHandleSink() override { flush(); }
    StandardHandleSink(const StandardHandleSink&) = delete;
    StandardHandleSink& operator=(const StandardHandleSink&) = delete;

    void write(std::string_view text) override { pending_ += text; }
    void flush() override;

  private:
    HANDLE handle();
    DWORD which_;
    std::string pending_;
};

} // namespace installer
