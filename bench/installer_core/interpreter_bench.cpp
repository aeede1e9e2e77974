// How fast the interpreter runs scripts: straight-line commands, a long loop over labels, many
// variables and controls, and a text grown by appending to it.

#include "Interpreter.h"
#include "ui/qt/LocalFiles.h"
#include "RecordingPlatform.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

using installer::Interpreter;
using installer::RecordingPlatform;

// p4, a3 and a2 lines over a few variables, up to 8 KB.
std::string straightLineScript(int& commands) {
    std::string script;
    commands = 0;
    for (int i = 0; i < 8; ++i, commands += 2)
        script += "p 4 \"int,v" + std::to_string(i) + ",0\"\r\np 4 \"str,s" + std::to_string(i) +
                  ",\"\r\n";
    for (int i = 0;; ++i) {
        const std::string v = std::to_string(i % 8);
        std::string line;
        switch (i % 3) {
        case 0:
            line = "p 4 \"int,v" + v + "," + std::to_string(i) + "\"\r\n";
            break;
        case 1:
            line = "a 3 \"v0,^v0,^v" + v + "\"\r\n";
            break;
        default:
            line = "a 2 \"s" + v + ",^s0,ab\"\r\n";
            break;
        }
        if (script.size() + line.size() > 8192)
            return script;
        script += line;
        ++commands;
    }
}

void runToTheEnd(std::string_view script) {
    RecordingPlatform platform;
    installer::LocalFiles files;
    Interpreter interpreter(platform, files);
    platform.attach(interpreter);
    interpreter.startFromBytes(script);
    platform.tick();
    if (!interpreter.atEnd() || !platform.messages().empty())
        throw std::logic_error("the benchmark script did not run to its end");
}

void BM_StraightLine8KB(benchmark::State& state) {
    int commands = 0;
    const std::string script = straightLineScript(commands);
    for (auto _ : state)
        runToTheEnd(script);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
    state.SetItemsProcessed(state.iterations() * commands);
    state.counters["ns_per_command"] =
        benchmark::Counter(static_cast<double>(state.iterations() * commands),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StraightLine8KB);

// 100,000 passes through a3, a2 and i: five decimal digits kept as strings of x, each compared with
// ten x by i, with a carry to the next digit (p4, a2, i) when it is full.
std::string loopScript() {
    std::string script = "~ a loop of 100000 passes\r\np 4 \"int,n,0\"\r\n";
    for (int d = 1; d <= 5; ++d)
        script += "p 4 \"str,d" + std::to_string(d) + ",\"\r\n";
    script += "^body\r\na 3 \"n,^n,1\"\r\na 2 \"d1,^d1,x\"\r\ni \"^d1,xxxxxxxxxx,c1,body\"\r\n";
    for (int d = 1; d <= 4; ++d) {
        const std::string here = std::to_string(d), next = std::to_string(d + 1);
        const std::string full = d == 4 ? "done" : "c" + next;
        script += "^c" + here + "\r\np 4 \"str,d" + here + ",\"\r\na 2 \"d" + next + ",^d" + next +
                  ",x\"\r\ni \"^d" + next + ",xxxxxxxxxx," + full + ",body\"\r\n";
    }
    script += "^done\r\n";
    return script;
}

// a3 once per pass; a2 and i once per digit step (100000 + 10000 + 1000 + 100 + 10); p4 once per
// carry (10000 + 1000 + 100 + 10); and the seven set-up lines.
constexpr int64_t kLoopCommands = 100000 + 2 * 111110 + 11110 + 6;

void BM_Loop100000(benchmark::State& state) {
    const std::string script = loopScript();
    for (auto _ : state) {
        RecordingPlatform platform;
        installer::LocalFiles files;
        Interpreter interpreter(platform, files);
        platform.attach(interpreter);
        interpreter.startFromBytes(script);
        platform.tick();
        if (interpreter.variables().ints().entries().front().second != 100000)
            throw std::logic_error("the loop did not make 100000 passes");
    }
    state.SetItemsProcessed(state.iterations() * kLoopCommands);
    state.counters["commands_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kLoopCommands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Loop100000)->Unit(benchmark::kMillisecond);

// N variables declared one after another: with the index beside the list, linear in N.
void BM_ManyVariables(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "p 4 \"int,v" + std::to_string(i) + "," + std::to_string(i) + "\"\r\n";
    for (auto _ : state)
        runToTheEnd(script);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_ManyVariables)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// N controls made one after another by o1 on the recording window, the oldest deleted by o2 once
// the window holds as many as it takes: each o1 looks its name up first, so with a walk over the
// list the run grows with the square of what the window holds.
void BM_ManyControls(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto most = static_cast<int>(installer::ScriptControls::kMostControls);
    std::string script;
    for (int i = 0; i < count; ++i) {
        if (i >= most)
            script += "o 2 \"c" + std::to_string(i - most) + "\"\r\n";
        script += "o 1 \"c" + std::to_string(i) + ",1," + std::to_string(i % 200) + "," +
                  std::to_string(i / 200 % 200) + ",20,20,1,t\"\r\n";
    }
    for (auto _ : state)
        runToTheEnd(script);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_ManyControls)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A loop of kBase^digits passes: the counter is `digits` strings of x, the lowest grown by one x
// each pass and carried to the next when it holds kBase of them (as in loopScript). `body` runs
// once per pass, right after the label ^body.
constexpr int kBase = 4;
std::string countedLoop(const std::string& setUp, const std::string& body, int digits) {
    const std::string full(kBase, 'x');
    std::string script = setUp;
    for (int d = 1; d <= digits; ++d)
        script += "p 4 \"str,d" + std::to_string(d) + ",\"\r\n";
    script += "^body\r\n" + body + "a 2 \"d1,^d1,x\"\r\ni \"^d1," + full + ",c1,body\"\r\n";
    for (int d = 1; d < digits; ++d) {
        const std::string here = std::to_string(d), next = std::to_string(d + 1);
        const std::string onFull = d + 1 == digits ? "done" : "c" + next;
        script += "^c" + here + "\r\np 4 \"str,d" + here + ",\"\r\na 2 \"d" + next + ",^d" + next +
                  ",x\"\r\ni \"^d" + next + "," + full + "," + onFull + ",body\"\r\n";
    }
    script += digits == 1 ? "^c1\r\n" : "^done\r\n";
    return script;
}

// A string variable grown by `a 2 "s,^s,^piece"` with a piece of 1 KiB until it holds
// state.range(0) bytes: the target is also the first part, so every pass appends to it.
void BM_StringAppendedToItself(benchmark::State& state) {
    const auto finalSize = static_cast<size_t>(state.range(0));
    constexpr size_t kPiece = 1024;
    int digits = 0;
    for (size_t passes = 1; passes < finalSize / kPiece; passes *= kBase)
        ++digits;
    std::string setUp = "p 4 \"str,s,\"\r\np 4 \"str,piece,x\"\r\n";
    for (size_t piece = 1; piece < kPiece; piece *= 2)
        setUp += "a 2 \"piece,^piece,^piece\"\r\n";
    const std::string script = countedLoop(setUp, "a 2 \"s,^s,^piece\"\r\n", digits);
    for (auto _ : state) {
        RecordingPlatform platform;
        installer::LocalFiles files;
        Interpreter interpreter(platform, files);
        platform.attach(interpreter);
        interpreter.startFromBytes(script);
        platform.tick();
        const auto* grown = interpreter.variables().GetStrVar("^s");
        if (!interpreter.atEnd() || !grown || grown->size() != finalSize)
            throw std::logic_error("the string did not grow to its size");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(finalSize));
}
BENCHMARK(BM_StringAppendedToItself)
    ->RangeMultiplier(4)
    ->Range(int64_t{1} << 20, int64_t{16} << 20)
    ->Unit(benchmark::kMillisecond);

// The loop of BM_Loop100000 with its labels pushed to the end of the 2048 bytes where labels are
// found: every jump used to scan that far.
void BM_LoopWithLabels2000BytesIn(benchmark::State& state) {
    const std::string loop = loopScript();
    const size_t header = loop.find("^body");
    const size_t padding = 2040 - loop.size();
    const std::string script = loop.substr(0, header) + "~ " + std::string(padding - 4, 'x') +
                               "\r\n" + loop.substr(header);
    for (auto _ : state) {
        RecordingPlatform platform;
        installer::LocalFiles files;
        Interpreter interpreter(platform, files);
        platform.attach(interpreter);
        interpreter.startFromBytes(script);
        platform.tick();
        if (interpreter.variables().ints().entries().front().second != 100000)
            throw std::logic_error("the loop did not make 100000 passes");
    }
    state.SetItemsProcessed(state.iterations() * kLoopCommands);
    state.counters["label_at_byte"] = static_cast<double>(script.find("^body"));
}
BENCHMARK(BM_LoopWithLabels2000BytesIn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
