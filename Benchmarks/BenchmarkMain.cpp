// The benchmarks' own entry point: Google Benchmark's, but a run that leaves a figure out fails. A
// benchmark that stops with an error prints no figure, and benchmark_main would still end with
// success, so that a broken measurement reads as a green `make bench`. Every such benchmark is
// named again at the end; a filter that matches no benchmark fails too.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Why a run came back without a figure, if it did: Google Benchmark 1.8 on says so as a skip with a
// message (its zero value is "not skipped"), 1.7 as an error flag.
template <typename Run> std::optional<std::string> errorOf(const Run& run) {
    if constexpr (requires { run.skip_message; }) {
        if (run.skipped != decltype(run.skipped){}) {
            return run.skip_message;
        }
    } else if (run.error_occurred) {
        return run.error_message;
    }
    return std::nullopt;
}

// The console's report, remembering each run that came back with an error instead of a figure.
class FigureCheckingReporter final : public benchmark::ConsoleReporter {
public:
    // Counters as Google Benchmark's own report writes them, named, coloured only on a terminal.
    FigureCheckingReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            // A benchmark's repetitions fail alike: it is named once.
            if (const std::optional<std::string> error = errorOf(run)) {
                std::string failure = run.benchmark_name() + ": " + *error;
                if (failed_.empty() || failed_.back() != failure) {
                    failed_.push_back(std::move(failure));
                }
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    // Whether every benchmark run gave its figures; says which did not on standard error.
    bool gaveEveryFigure() const {
        for (const std::string& failure : failed_) {
            std::fprintf(stderr, "no figure: %s\n", failure.c_str());
        }
        return failed_.empty();
    }

private:
    std::vector<std::string> failed_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FigureCheckingReporter reporter;
    const std::size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (matched == 0) {
        std::fprintf(stderr, "no benchmark matched, so no figure was measured\n");
        return 1;
    }
    return reporter.gaveEveryFigure() ? 0 : 1;
}
