/*
 * Spreads a run's output over standard error and an optional log file. Fault lines, trace and
 * events each have a sink of their own, and all of them write to the same timestamped file, so
 * their lines appear there in the order they were made. The start, end and note lines go to the
 * file alone. Once the file fails, writes to it do nothing while the other sinks carry on.
 */
#include "RunLog.h"

#include "CommandLine.h"
#include "files/HostFiles.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace installer {

namespace {
// UTC with milliseconds: logs of several machines sort together. The calendar is the standard
// library's own arithmetic, so no system's time call is asked.
std::string timestampNow() {
    using namespace std::chrono;
    // Rounded down to milliseconds first, so that the subseconds count is already the three digits
    // printed: 16:20:01.123 leaves 123.
    const auto now = floor<milliseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()),
                  int(time.subseconds().count()));
    return text;
}

std::vector<TextSink*> sinksIf(bool wanted, TextSink& sink) {
    return wanted ? std::vector<TextSink*>{&sink} : std::vector<TextSink*>{};
}
} // namespace

TimestampedFile::TimestampedFile(const std::string& path, TextSink& err) : path_(path), err_(err) {
    // Cleared so that a failure that sets no errno isn't reported with the reason of an earlier
    // one.
    errno = 0;
    file_.reset(openLogForAppending(path.c_str()));
    if (!file_)
        fail();
}

void TimestampedFile::write(std::string_view text) {
    // Each pass writes up to and including one line feed. "a\nb" takes two passes and gets two
    // stamps; a later "c" continues the line of "b" without one, since that line is still open.
    while (working_ && !text.empty()) {
        if (atLineStart_) {
            const std::string stamp = timestampNow();
            if (std::fwrite(stamp.data(), 1, stamp.size(), file_.get()) != stamp.size())
                return fail();
        }
        const size_t lineEndAt = text.find('\n');
        const size_t take = lineEndAt == std::string_view::npos ? text.size() : lineEndAt + 1;
        if (std::fwrite(text.data(), 1, take, file_.get()) != take)
            return fail();
        atLineStart_ = text[take - 1] == '\n';
        text.remove_prefix(take);
    }
}

void TimestampedFile::flush() {
    if (working_ && std::fflush(file_.get()) != 0)
        fail();
}

void TimestampedFile::fail() {
    // Saved first, because writing the message below may change errno.
    const int why = errno;
    working_ = false;
    err_ << "installer: the log " << path_ << " cannot be written"
         << (why ? std::string(": ") + std::strerror(why) : std::string()) << "; the run goes on"
         << " without it" << lineEnd;
}

void TeeSink::write(std::string_view text) {
    for (TextSink* sink : sinks_)
        sink->write(text);
    if (file_)
        file_->write(text);
}

void TeeSink::flush() {
    for (TextSink* sink : sinks_)
        sink->flush();
    if (file_)
        file_->flush();
}

// The sinks take the raw pointer of file_, so file_ must stay declared before them in the class:
// members are initialised in that order. A log file alone is enough to want the trace, which then
// goes only to the file.
RunLog::RunLog(TextSink& err, const std::string& logFile, bool trace)
    : file_(logFile.empty() ? nullptr : std::make_unique<TimestampedFile>(logFile, err)),
      faults_({&err}, file_.get()), trace_(sinksIf(trace, err), file_.get()), events_({}, file_.get()),
      traceWanted_(trace || file_) {}

void RunLog::watch(Interpreter& interpreter) {
    interpreter.setLog(faults_);
    // With a null event log the interpreter skips gathering the clicks and typed texts altogether.
    interpreter.setEventLog(file_ ? &events_ : nullptr);
    if (!trace())
        return;
    // The interpreter keeps plain pointers to these sinks and to the trace, so this object must
    // outlive its last run.
    scriptTrace_.emplace(interpreter, trace_);
    interpreter.setObserver(&*scriptTrace_);
}

void RunLog::noteStart() {
    note("start: " + programNameAndVersion() + ", script " + currentFolderUtf8() + "/install.ini");
}

void RunLog::noteEnd(int status, const std::string& why) {
    note("end: status " + std::to_string(status) + (why.empty() ? "" : " (" + why + ")"));
}

void RunLog::note(const std::string& line) {
    if (!file_)
        return;
    // The text and its line feed are written separately but share one stamp, as the line is still
    // open after the first write.
    file_->write(line);
    file_->write("\n");
    // Flushed at once, so that the note has left the program's buffer even if the run is then cut
    // short.
    file_->flush();
}

} // namespace installer
