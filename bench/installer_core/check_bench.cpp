// How fast `installer --check` reads a large script, and (run one benchmark at a time under
// /usr/bin/time -v) how much memory it takes: scripts of 1, 10 and 50 MB in several shapes, from
// the commands, jumps, branches, clicks and variables that installation scripts are made of to the
// worst cases of the checker: one line of many thousand commands, a new variable on every line,
// nothing but blank lines, many labels, jumps and bindings, and long argument lists.
// bench/installer_check_memory.sh measures the program's time and peak memory on the same shapes.

#include "check/ScriptCheck.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

constexpr size_t kOneMegabyte = size_t{1} << 20;

// Labels at the top (where they can be found), then sections that jump between them, loop back,
// branch on variables, create controls and wait for clicks. `variables` distinct names are
// declared and read again and again.
std::string installationScript(size_t size, int variables) {
    constexpr int kLabels = 60;
    std::string script = "~ a large installation\r\np 1 \"640,480\"\r\nj \"l0\"\r\n";
    for (int l = 0; l < kLabels; ++l)
        script += "^l" + std::to_string(l) + "\r\nj \"s" + std::to_string(l) + "\"\r\n";
    for (int l = 0; l < kLabels; ++l)
        script += "^s" + std::to_string(l) + "\r\n";
    script.replace(script.find("^s0\r\n"), 5, "^s0\r\np 4 \"str,answer,ano\"\r\n");
    for (int i = 0; script.size() < size; ++i) {
        const std::string v = std::to_string(i % variables);
        const std::string label = std::to_string(i % kLabels);
        switch (i % 8) {
        case 0:
            script += "p 4 \"int,n" + v + "," + std::to_string(i) + "\"\r\n";
            break;
        case 1:
            script += "a 3 \"n" + v + ",^n" + v + ",1\"\r\n";
            break;
        case 2:
            script += "a 2 \"t" + v + ",^answer,x\"\r\n";
            break;
        case 3:
            script += "~ section " + std::to_string(i) + ": copy the files\r\n";
            break;
        case 4:
            script += "o 1 \"b" + v + ",1,10,10,75,25,1,Dal\x9a\xed\"\r\na 1 \"b" + v + ",l" +
                      label + "\"\r\n";
            break;
        case 5:
            script += "i \"^answer,ano,l" + label + ",l" + std::to_string((i + 7) % kLabels) +
                      "\"\r\n^x" + std::to_string(i) + "\r\n";
            break;
        case 6:
            script += "p 6 \"data\\file" + v + ".txt,^t" + v + "\"\r\n";
            break;
        default:
            script += "s\r\n";
            break;
        }
    }
    return script;
}

// One line of commands without a line end between them: 200,000 of them make some 3 MB.
std::string oneLineScript(size_t size) {
    std::string script;
    for (int i = 0; script.size() < size; ++i)
        script += "p 4 \"int,n,1\"a 3 \"k,^n,1\"";
    return script + "\r\n";
}

// Every line declares a new variable that the next line reads.
std::string newVariableScript(size_t size) {
    std::string script;
    for (int i = 0; script.size() < size; ++i)
        script += "p 4 \"int,v" + std::to_string(i) + ",1\"\r\na 3 \"w,^v" + std::to_string(i) +
                  ",1\"\r\n";
    return script;
}

// A label on every other line, each reached by reading on from the one before.
std::string labelScript(size_t size) {
    std::string script = "p 4 \"int,x,0\"\r\n";
    for (int i = 0; script.size() < size; ++i)
        script += "^m" + std::to_string(i) + "\r\na 3 \"x,^x,1\"\r\n";
    return script;
}

// Labels at the top that the branches find, then a branch on every third line, each followed by a
// line that only a label line before it lets the check read.
std::string jumpScript(size_t size) {
    std::string script = "p 4 \"str,x,0\"\r\n";
    for (int l = 0; l < 100; ++l)
        script += "^l" + std::to_string(l) + "\r\n";
    for (int i = 0; script.size() < size; ++i)
        script += "i \"^x," + std::to_string(i) + ",l" + std::to_string(i % 100) + ",l" +
                  std::to_string((i + 1) % 100) + "\"\r\n^\r\na 2 \"x,^x,1\"\r\n";
    return script;
}

// Two controls bound again and again, with a wait after each pair; the label line after each wait
// is found by no jump, so no run gets past the first.
std::string bindingScript(size_t size) {
    std::string script =
        "o 1 \"b,1,10,10,75,25,1,Next\"\r\no 1 \"c,1,10,40,75,25,1,Back\"\r\n^l\r\n";
    while (script.size() < size)
        script += "a 1 \"b,l\"\r\na 1 \"c,l\"\r\ns\r\n^\r\n";
    return script;
}

// Two controls bound again and again, all read by a run, and one wait at the end.
std::string clickScript(size_t size) {
    std::string script =
        "o 1 \"b,1,10,10,75,25,1,Next\"\r\no 1 \"c,1,10,40,75,25,1,Back\"\r\n^l\r\n";
    while (script.size() < size)
        script += "a 1 \"b,l\"\r\na 1 \"c,l\"\r\n";
    return script + "s\r\n";
}

// Texts of 100,000 bytes in argument lists.
std::string longArgumentScript(size_t size) {
    const std::string text(100000, 'x');
    std::string script;
    for (int i = 0; script.size() < size; ++i)
        script += "p 4 \"str,t" + std::to_string(i) + "," + text + "\"\r\n";
    return script;
}

std::string blankLines(size_t size) {
    std::string script;
    script.reserve(size);
    while (script.size() < size)
        script += "\r\n";
    return script;
}

void checkScript(benchmark::State& state, const std::string& script) {
    size_t findings = 0;
    for (auto _ : state) {
        // Handed on one at a time, as the program writes them: none kept to the end.
        findings = 0;
        installer::CheckScript(
            installer::scriptFromBytes(script), [](const installer::Bytes&) { return true; },
            [&findings](const installer::Finding&) { ++findings; });
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

size_t megabytes(const benchmark::State& state) {
    return static_cast<size_t>(state.range(0)) * kOneMegabyte;
}

void BM_CheckInstallation_20Variables(benchmark::State& state) {
    const std::string script = installationScript(megabytes(state), 20);
    checkScript(state, script);
    if (state.counters["findings"] == 0)
        throw std::logic_error("the benchmark script should have unreached labels");
}
void BM_CheckInstallation_2000Variables(benchmark::State& state) {
    checkScript(state, installationScript(megabytes(state), 2000));
}
void BM_CheckOneLineOfCommands(benchmark::State& state) {
    checkScript(state, oneLineScript(megabytes(state)));
}
void BM_CheckEveryLineANewVariable(benchmark::State& state) {
    checkScript(state, newVariableScript(megabytes(state)));
}
void BM_CheckBlankLines(benchmark::State& state) {
    checkScript(state, blankLines(megabytes(state)));
}
void BM_CheckLabels(benchmark::State& state) {
    checkScript(state, labelScript(megabytes(state)));
}
void BM_CheckJumps(benchmark::State& state) {
    checkScript(state, jumpScript(megabytes(state)));
}
void BM_CheckBindings(benchmark::State& state) {
    checkScript(state, bindingScript(megabytes(state)));
}
void BM_CheckClicks(benchmark::State& state) {
    checkScript(state, clickScript(megabytes(state)));
}
void BM_CheckLongArgumentLists(benchmark::State& state) {
    checkScript(state, longArgumentScript(megabytes(state)));
}

// Sizes in MB; the larger ones run once each, as a person would check a script.
#define CHECK_SIZES(name)                                                                          \
    BENCHMARK(name)->Arg(1)->Unit(benchmark::kMillisecond);                                        \
    BENCHMARK(name)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond)

CHECK_SIZES(BM_CheckInstallation_20Variables);
CHECK_SIZES(BM_CheckInstallation_2000Variables);
CHECK_SIZES(BM_CheckOneLineOfCommands);
CHECK_SIZES(BM_CheckEveryLineANewVariable);
CHECK_SIZES(BM_CheckBlankLines);
CHECK_SIZES(BM_CheckLabels);
CHECK_SIZES(BM_CheckJumps);
CHECK_SIZES(BM_CheckBindings);
CHECK_SIZES(BM_CheckClicks);
CHECK_SIZES(BM_CheckLongArgumentLists);

} // namespace

BENCHMARK_MAIN();
