// The micro-benchmarks: every benchmark runs once per round, the rounds interleave them so that
// the pairs compared in the budget are measured close together, and the table gives the median,
// minimum and maximum real time per operation over the rounds. A budget ratio is the median of
// the ratios within each round, which cancels the machine's drift. Nothing fails on a time.
//
// A part of an operation timed on its own (the settings write after a Ctrl+wheel frame) is a row
// NAME/PART of its own.
//
//   kelvo_micro [--short] [--only NAME] [--samples FILE]
//     --short   fewer rounds and shorter runs (CI)
//     --only    just the benchmarks whose names start with NAME, and no reload memory check
//               (for a profiler)
//     --samples writes every round's time per operation to FILE, one "NAME<tab>SECONDS" line each
//               (bench/run reads the Ctrl+wheel steps from it)
#include "bench_world.h"
#include "micro.h"

#include "platform/memory.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

namespace {

using Samples = std::map<std::string, std::vector<double>>; // seconds per operation, one per round

class Collector : public benchmark::BenchmarkReporter {
public:
    explicit Collector(Samples* samples) : samples_(samples) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                continue;
            }
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            (*samples_)[run.run_name.function_name].push_back(run.real_accumulated_time / double(run.iterations));
            // A part timed on its own (seconds per operation) is a sample of NAME/PART.
            for (const auto& [part, counter] : run.counters)
                (*samples_)[run.run_name.function_name + "/" + part].push_back(counter.value);
        }
    }

private:
    Samples* samples_;
};

struct Stats {
    double median = 0, min = 0, max = 0;
};

std::optional<Stats> statsOf(const Samples& samples, const std::string& name)
{
    auto it = samples.find(name);
    if (it == samples.end() || it->second.empty())
        return std::nullopt;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return Stats{median, v.front(), v.back()};
}

// The median of ours/plain over the rounds in which both ran.
std::optional<double> pairedRatio(const Samples& samples, const std::string& ours, const std::string& plain)
{
    auto a = samples.find(ours);
    auto b = samples.find(plain);
    if (a == samples.end() || b == samples.end())
        return std::nullopt;
    Samples one;
    const size_t n = std::min(a->second.size(), b->second.size());
    for (size_t i = 0; i < n; ++i)
        one["ratio"].push_back(a->second[i] / b->second[i]);
    if (const auto s = statsOf(one, "ratio"))
        return s->median;
    return std::nullopt;
}

std::string duration(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

std::string regexOf(const std::string& name)
{
    std::string out = "^";
    for (char c : name) {
        if (std::strchr(".^$|()[]{}*+?\\", c))
            out += '\\';
        out += c;
    }
    // Google Benchmark appends the run's settings to the name.
    return out + "(/|$)";
}

// One budget line: the program's operation against the plain one it must stay close to.
const struct {
    const char* what;
    const char* ours;
    const char* plain;
    double limit; // 0: shown for information
} kPairs[] = {
    {"planet draw from cache, zoom 0.25 / bare drawImage", "planet_draw/0.25", "bare_draw/0.25", 2.0},
    {"planet draw from cache, zoom 1.2 / bare drawImage", "planet_draw/1.2", "bare_draw/1.2", 2.0},
    {"planet repaint (request + paint), zoom 0.25 / bare window", "planet_repaint/0.25", "bare_repaint/0.25", 2.0},
    {"planet repaint (request + paint), zoom 1.2 / bare window", "planet_repaint/1.2", "bare_repaint/1.2", 2.0},
    {"settings key write / QSaveFile of the same bytes", "settings_write", "qsavefile_write", 2.0},
    {"reading all keys / QFile read of the file", "read_all_keys", "qfile_read", 0},
};

// Absolute figures, each against the time it has.
const struct {
    const char* what;
    const char* name;
    double within; // seconds
    const char* withinWhat;
} kAbsolute[] = {
    {"about-panel fade frame (tick + paint)", "about_fade_frame", 0.020, "of its 20 ms tick"},
    {"Ctrl+wheel step, sizes in the cache", "wheel_step/cached", 1.0 / 60, "of a 60 Hz frame"},
    {"Ctrl+wheel step, a new size each time", "wheel_step/new_size", 1.0 / 60, "of a 60 Hz frame"},
    {"  its settings write, after the frame", "wheel_step/new_size/write", 1.0 / 60, "of a 60 Hz frame"},
    {"full reload", "reload", 0.100, "of 100 ms"},
};

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    std::string only;
    const char* samplesFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--short")) {
            quick = true;
        } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
            only = argv[++i];
        } else if (!std::strcmp(argv[i], "--samples") && i + 1 < argc) {
            samplesFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: kelvo_micro [--short] [--only NAME] [--samples FILE]\n");
            return 2;
        }
    }
    platform::reuseLargeBlocks(); // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv);

    const int rounds = quick ? 3 : 7;
    const double minTime = quick ? 0.05 : 0.3;
    std::vector<bench::Micro> all;
    for (auto list :
         {bench::paintBenchmarks(), bench::settingsBenchmarks(), bench::wheelBenchmarks(), bench::reloadBenchmarks()})
        for (const bench::Micro& m : list)
            if (m.name.compare(0, only.size(), only) == 0)
                all.push_back(m);
    for (const bench::Micro& m : all)
        benchmark::RegisterBenchmark(m.name.c_str(), m.run)->MinTime(minTime)->UseRealTime();

    Samples samples;
    Collector collector(&samples);
    for (int r = 0; r < rounds; ++r)
        for (const bench::Micro& m : all)
            benchmark::RunSpecifiedBenchmarks(&collector, regexOf(m.name));

    if (samplesFile) {
        if (FILE* out = std::fopen(samplesFile, "w")) {
            for (const auto& [name, times] : samples)
                for (double t : times)
                    std::fprintf(out, "%s\t%.9f\n", name.c_str(), t);
            if (std::fclose(out) != 0)
                std::fprintf(stderr, "kelvo_micro: cannot write %s\n", samplesFile);
        } else {
            std::fprintf(stderr, "kelvo_micro: cannot write %s\n", samplesFile);
        }
    }

    std::printf("\nMicro-benchmarks (Qt offscreen, real time per operation over %d rounds)\n", rounds);
    std::printf("%-28s %12s %12s %12s\n", "benchmark", "median", "min", "max");
    for (const bench::Micro& m : all)
        for (const std::string& name : {m.name, m.name + "/write"})
            if (const auto s = statsOf(samples, name))
                std::printf("%-28s %12s %12s %12s\n", name.c_str(), duration(s->median).c_str(),
                            duration(s->min).c_str(), duration(s->max).c_str());

    std::printf("\n%-58s %11s %11s %7s %7s\n", "budget (medians; ratio: median of the rounds' ratios)", "kelvo",
                "plain", "ratio", "limit");
    for (const auto& p : kPairs) {
        const auto ours = statsOf(samples, p.ours);
        const auto plain = statsOf(samples, p.plain);
        const auto paired = pairedRatio(samples, p.ours, p.plain);
        if (!ours || !plain || !paired) {
            std::printf("%-58s %11s\n", p.what, "no result");
            continue;
        }
        const double ratio = *paired;
        char limit[16] = "-";
        if (p.limit > 0)
            std::snprintf(limit, sizeof limit, "%.2fx", p.limit);
        std::printf("%-58s %11s %11s %6.2fx %7s %s\n", p.what, duration(ours->median).c_str(),
                    duration(plain->median).c_str(), ratio, limit,
                    p.limit > 0 ? (ratio <= p.limit ? "within" : "MISSED") : "");
    }
    for (const auto& a : kAbsolute)
        if (const auto s = statsOf(samples, a.name))
            std::printf("%-58s %11s %10.1f %% %s\n", a.what, duration(s->median).c_str(), 100 * s->median / a.within,
                        a.withinWhat);

    if (!only.empty())
        return 0;
    // A leaked window or picture is tens of kilobytes a reload; caches settling are a few in all.
    constexpr qint64 kNoGrowth = 100 * 1024;
    const bench::ReloadGrowth growth = bench::measureReloadGrowth(10, 100);
    std::printf("%-58s heap %+lld B, resident %+lld kB (after 10 to warm up; limit %lld B) %s\n",
                "memory growth over 100 reloads", static_cast<long long>(growth.heapBytes),
                static_cast<long long>(growth.residentKb), static_cast<long long>(kNoGrowth),
                growth.heapBytes < kNoGrowth ? "within" : "MISSED");
    return 0;
}
