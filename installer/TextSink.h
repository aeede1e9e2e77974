#pragma once
// Where the installer's lines go: standard output and error, the run's log, a test's string. The
// lines are UTF-8 bytes before they get here, so a sink only moves bytes; it is not a std::ostream
// because on Windows the standard streams bring the library's locale machinery into installer.exe,
// which must stay small, for nothing this program uses.

#include <charconv>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace installer {

class TextSink {
  public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Hands on what was written so far: to the terminal, the pipe, the file.
    virtual void flush() = 0;
};

// Ends the line and flushes it, as a line on standard error must not wait in a buffer while the
// run goes on.
struct LineEnd {};
inline constexpr LineEnd lineEnd;

inline TextSink& operator<<(TextSink& sink, std::string_view text) {
    sink.write(text);
    return sink;
}

inline TextSink& operator<<(TextSink& sink, char c) {
    sink.write(std::string_view(&c, 1));
    return sink;
}

template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextSink&
operator<<(TextSink& sink, Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    sink.write(std::string_view(digits, static_cast<size_t>(end - digits)));
    return sink;
}

inline TextSink& operator<<(TextSink& sink, LineEnd) {
    sink.write("\n");
    sink.flush();
    return sink;
}

// Keeps what is written, for a caller (a test) that wants the text.
class StringSink : public TextSink {
  public:
    void write(std::string_view bytes) override { text_ += bytes; }
    void flush() override {}
    const std::string& str() const { return text_; }
    void clear() { text_.clear(); }

  private:
    std::string text_;
};

// A C stream: stdout or stderr of a console program, or a file the caller opened.
class StdioSink : public TextSink {
  public:
    explicit StdioSink(std::FILE* file) : file_(file) {}
    void write(std::string_view bytes) override {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
    }
    void flush() override { std::fflush(file_); }

  private:
    std::FILE* file_;
};

// Standard error through the C library: where the interpreter's fault lines go unless a program
// says otherwise.
TextSink& standardError();

} // namespace installer
