// `lumio check`, `list`, `export` and `--version` as whole processes on the program with the most
// statements a 499,999-byte image holds (about 71,400 statements of 7-byte records): wall time per run
// (the mean as the benchmark's time, the median as medianMs), the peak resident memory, and the CPU
// time (user + system) of the process (its median). Wall time on a shared machine depends on its load;
// the CPU time much less. Goals of the lean start: check under 8 ms and 8 MB, list --store all under
// 20 ms, export under 25 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_programs.h"
#include "bench/process_run.h"
#include "core/model/program_files.h"

namespace {

using namespace lumio;

const std::filesystem::path& densestFile() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "lumio_cli_process_bench.zt5";
        bench::runInChild([&] {
            const Program program = bench::densestProgram();
            if (!saveProgramFile(program, file)) std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        });
        return file;
    }();
    return path;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// "FILE" in `arguments` stands for the densest program.
void BM_LumioProcess(benchmark::State& state, std::vector<std::string> arguments) {
    std::ranges::replace(arguments, std::string("FILE"), densestFile().string());
    // LUMIO_BENCH_CLI names another build of the tool, to compare figures before and after a change.
    const char* other = std::getenv("LUMIO_BENCH_CLI");
    const std::string cli = other != nullptr && *other != '\0' ? other : LUMIO_CLI;
    double peak = 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const bench::ProcessRun run = bench::runProcess(cli, arguments);
        if (!run.ok) {
            state.SkipWithError("lumio failed");
            break;
        }
        state.SetIterationTime(run.milliseconds / 1000.0);
        peak = std::max(peak, run.peakMegabytes);
        wall.push_back(run.milliseconds);
        cpu.push_back(run.cpuMilliseconds);
    }
    state.counters["peakMB"] = peak;
    state.counters["benchPeakMB"] = bench::ownPeakMegabytes();  // the floor under peakMB
    state.counters["medianMs"] = median(wall);
    state.counters["cpuMs"] = median(cpu);
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(densestFile()));
}

BENCHMARK_CAPTURE(BM_LumioProcess, version, std::vector<std::string>{"--version"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LumioProcess, check, std::vector<std::string>{"check", "FILE"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LumioProcess, list_main, std::vector<std::string>{"list", "FILE", "--store", "main"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LumioProcess, list_all, std::vector<std::string>{"list", "FILE", "--store", "all"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LumioProcess, export, std::vector<std::string>{"export", "FILE"})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
