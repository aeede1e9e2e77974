#include "RunLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace installer {

namespace {
// UTC with milliseconds: logs of several machines sort together.
std::string timestampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ ", static_cast<int>(millis));
    return text;
}

std::vector<std::ostream*> streamsIf(bool wanted, std::ostream& stream) {
    return wanted ? std::vector<std::ostream*>{&stream} : std::vector<std::ostream*>{};
}
} // namespace

TimestampedFile::TimestampedFile(const std::string& path, std::ostream& err)
    : path_(path), err_(err) {
    errno = 0;
    file_.open(path, std::ios::binary | std::ios::app);
    check();
}

void TimestampedFile::write(const char* text, std::streamsize count) {
    if (!working_)
        return;
    for (std::streamsize i = 0; i < count; ++i) {
        if (atLineStart_)
            file_ << timestampNow();
        file_.put(text[i]);
        atLineStart_ = text[i] == '\n';
    }
    check();
}

void TimestampedFile::flush() {
    if (!working_)
        return;
    file_.flush();
    check();
}

// Said once: a run that goes on writing to a full disk would otherwise say it on every line.
void TimestampedFile::check() {
    if (!working_ || file_.good())
        return;
    working_ = false;
    const int why = errno;
    err_ << "installer: the log " << path_ << " cannot be written"
         << (why ? std::string(": ") + std::strerror(why) : std::string()) << "; the run goes on"
         << " without it" << std::endl;
}

TeeBuffer::int_type TeeBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    xsputn(&c, 1);
    return ch;
}

std::streamsize TeeBuffer::xsputn(const char* text, std::streamsize count) {
    for (std::ostream* stream : streams_)
        stream->write(text, count);
    if (file_)
        file_->write(text, count);
    return count;
}

int TeeBuffer::sync() {
    for (std::ostream* stream : streams_)
        stream->flush();
    if (file_)
        file_->flush();
    return 0;
}

RunLog::RunLog(std::ostream& err, const std::string& logFile, bool trace)
    : file_(logFile.empty() ? nullptr : std::make_unique<TimestampedFile>(logFile, err)),
      faultsBuffer_({&err}, file_.get()), traceBuffer_(streamsIf(trace, err), file_.get()),
      faults_(&faultsBuffer_), trace_(&traceBuffer_), traceWanted_(trace || file_) {}

void RunLog::watch(Interpreter& interpreter) {
    interpreter.setLog(faults_);
    if (!trace())
        return;
    scriptTrace_.emplace(interpreter, trace_);
    interpreter.setObserver(&*scriptTrace_);
}

void RunLog::noteStart() {
    std::error_code error;
    const std::u8string folder = std::filesystem::current_path(error).u8string();
    note("start: " + std::string(folder.begin(), folder.end()) + "/install.ini");
}

void RunLog::noteEnd(int status) {
    note("end: status " + std::to_string(status));
}

void RunLog::note(const std::string& line) {
    if (!file_)
        return;
    file_->write(line.data(), static_cast<std::streamsize>(line.size()));
    file_->write("\n", 1);
    file_->flush();
}

} // namespace installer
