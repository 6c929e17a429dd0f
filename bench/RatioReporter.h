#pragma once
// Keeps each benchmark's time per iteration, in seconds, so a benchmark program
// can print its ratios against the peer measured in the same run. Processor time
// is steadier than wall time on a shared machine where nothing waits on I/O.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

enum class RatioClock { Real, Cpu };

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(RatioClock clock = RatioClock::Real)
        : benchmark::ConsoleReporter(OO_Tabular), clock_(clock) {}
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
            const double t = clock_ == RatioClock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            seconds[r.run_name.function_name] = t / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "what  ours/peer" against its aim; nothing when either did not run.
    void PrintRatio(const char* what, const char* ours, const char* peer, double aim) const {
        const auto o = seconds.find(ours), p = seconds.find(peer);
        if (o == seconds.end() || p == seconds.end() || p->second <= 0) return;
        const double r = o->second / p->second;
        std::printf("%-44s %8.2fx (aim: at most %.1fx)%s\n", what, r, aim, r <= aim ? "" : "  ABOVE AIM");
    }

private:
    RatioClock clock_;
};
