// Entry of the benchmark program: an application for fonts and the main window, every registered
// benchmark, and each painting figure as a multiple of its floor measured in the same run.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Absolute times move by half or double between machines of one kind, a ratio to the floor
// measured beside them does not: the floor is writing the same pixels once (bench_floor.cpp). A
// case that adds something to another (a screen reader listening) is measured against that one.
struct FloorOf {
    const char* name;   // a benchmark, or a family when it ends in '/' (its arguments are kept)
    const char* floor;  // the floor's name, or family
    const char* label;
};
constexpr FloorOf kFloors[] = {
    {"BM_PaintBoardScale2/", "BM_FloorScale2/", "floor(scale 2)"},
    {"BM_PaintBoard/", "BM_Floor/", "floor"},
    {"BM_Move/7", "BM_Floor/7/16", "floor"},
    {"BM_StartGame/7", "BM_Floor/7/16", "floor"},
    {"BM_OpenSavedGame/7", "BM_Floor/7/16", "floor"},
    {"BM_MoveToScreen/", "BM_FloorWindow/", "floor(window)"},
    {"BM_MoveToScreenAccessible/", "BM_MoveToScreen/", "the move without accessibility"},
};

// Whether a run ended early, through an error or a skip. Google Benchmark 1.8 replaced the flag
// `error_occurred` by the member `skipped` (zero when the run went through); the member is asked for
// by name so the program builds against either.
template <typename Run>
bool EndedEarly(const Run& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped){};
    else
        return run.error_occurred;
}

// The console's table as usual, while keeping each benchmark's CPU time per iteration in seconds:
// the median when repetitions give one, else the mean of the runs.
class FloorReporter final : public benchmark::ConsoleReporter {
public:
    FloorReporter() : ConsoleReporter(OO_Tabular) {}

    bool ReportContext(const Context& context) override
    {
        // The floors a filter left out run in a second pass, which needs no second heading.
        if (m_contextShown)
            return true;
        m_contextShown = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (EndedEarly(run))
                continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times& times = m_times[run.run_name.str()];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times.median = seconds;
            else if (run.run_type == Run::RT_Iteration)
                times.runs.push_back(seconds);
        }
    }

    // Seconds per iteration of a benchmark that ran, or a negative value.
    double Seconds(const std::string& name) const
    {
        const auto found = m_times.find(name);
        if (found == m_times.end())
            return -1;
        if (found->second.median >= 0)
            return found->second.median;
        if (found->second.runs.empty())
            return -1;
        double sum = 0;
        for (const double s : found->second.runs)
            sum += s;
        return sum / double(found->second.runs.size());
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_times)
            names.push_back(entry.first);
        return names;
    }

private:
    struct Times {
        double median = -1;
        std::vector<double> runs;
    };
    std::map<std::string, Times> m_times;  // by benchmark name with its arguments
    bool m_contextShown = false;
};

struct Pairing {
    std::string name;
    std::string floor;
    const char* label;
};

std::vector<Pairing> Pairings(const std::vector<std::string>& names)
{
    std::vector<Pairing> pairs;
    for (const std::string& name : names) {
        for (const FloorOf& rule : kFloors) {
            const std::size_t length = std::strlen(rule.name);
            const bool family = rule.name[length - 1] == '/';
            if (family ? name.compare(0, length, rule.name) == 0 : name == rule.name) {
                pairs.push_back({name, family ? rule.floor + name.substr(length) : std::string(rule.floor), rule.label});
                break;
            }
        }
    }
    return pairs;
}

std::string EscapeForRegex(const std::string& name)
{
    std::string escaped;
    for (const char c : name) {
        if (std::strchr(".[]()*+?^$|\\{}", c))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool ConsoleFormat(int argc, char** argv)
{
    for (int n = 1; n < argc; ++n) {
        const char* prefix = "--benchmark_format=";
        if (std::strncmp(argv[n], prefix, std::strlen(prefix)) == 0)
            return std::strcmp(argv[n] + std::strlen(prefix), "console") == 0;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The ratios are printed under the console's table; another format is left as the library writes it.
    const bool console = ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Painting draws text, which needs a GUI application; the main window is shown offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<Pairing> pairs = Pairings(reporter.Names());
    std::string missing;
    for (const Pairing& pair : pairs) {
        if (reporter.Seconds(pair.floor) < 0 && missing.find(EscapeForRegex(pair.floor)) == std::string::npos)
            missing += (missing.empty() ? "" : "|") + EscapeForRegex(pair.floor);
    }
    if (!missing.empty())
        benchmark::RunSpecifiedBenchmarks(&reporter, "^(" + missing + ")$");

    if (!pairs.empty()) {
        std::printf("\nEach figure as a multiple of its floor, writing the same board area once, or of the case it adds to\n"
                    "(CPU time, this run):\n");
        for (const Pairing& pair : pairs) {
            const double time = reporter.Seconds(pair.name);
            const double floor = reporter.Seconds(pair.floor);
            if (time >= 0 && floor > 0)
                // Below the floor, two significant digits: a move that changes a cell costs a small
                // part of its floor.
                std::printf(time < floor ? "%-32s x %.2g %s\n" : "%-32s x %.1f %s\n", pair.name.c_str(), time / floor,
                            pair.label);
        }
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
