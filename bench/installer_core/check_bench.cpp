// How fast `installer --check` reads a large script: 1 MB of the commands, jumps, branches, clicks
// and variables that installation scripts are made of.

#include "check/ScriptCheck.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

constexpr size_t kOneMegabyte = size_t{1} << 20;

// Labels at the top (where they can be found), then sections that jump between them, loop back,
// branch on variables, create controls and wait for clicks. `variables` distinct names are
// declared and read again and again.
std::string megabyteScript(int variables) {
    constexpr int kLabels = 60;
    std::string script = "~ a large installation\r\np 1 \"640,480\"\r\nj \"l0\"\r\n";
    for (int l = 0; l < kLabels; ++l)
        script += "^l" + std::to_string(l) + "\r\nj \"s" + std::to_string(l) + "\"\r\n";
    for (int l = 0; l < kLabels; ++l)
        script += "^s" + std::to_string(l) + "\r\n";
    script.replace(script.find("^s0\r\n"), 5, "^s0\r\np 4 \"str,answer,ano\"\r\n");
    for (int i = 0; script.size() < kOneMegabyte; ++i) {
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

void checkScript(benchmark::State& state, int variables) {
    const std::string script = megabyteScript(variables);
    size_t findings = 0;
    for (auto _ : state) {
        findings =
            installer::CheckScript(installer::scriptFromBytes(script), [](const installer::Bytes&) {
                return true;
            }).size();
        benchmark::DoNotOptimize(findings);
    }
    if (findings == 0)
        throw std::logic_error("the benchmark script should have unreached labels");
    state.counters["findings"] = static_cast<double>(findings);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

void BM_Check1MB_20Variables(benchmark::State& state) {
    checkScript(state, 20);
}
void BM_Check1MB_2000Variables(benchmark::State& state) {
    checkScript(state, 2000);
}
// The hardest case for the search along paths: every other line declares a new variable that the
// next line reads, 35 thousand names in all.
void BM_Check1MB_EveryLineANewVariable(benchmark::State& state) {
    std::string script;
    for (int i = 0; script.size() < kOneMegabyte; ++i)
        script += "p 4 \"int,v" + std::to_string(i) + ",1\"\r\na 3 \"w,^v" + std::to_string(i) +
                  ",1\"\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(installer::CheckScript(
            installer::scriptFromBytes(script), [](const installer::Bytes&) { return true; }));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

BENCHMARK(BM_Check1MB_20Variables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check1MB_2000Variables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check1MB_EveryLineANewVariable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
