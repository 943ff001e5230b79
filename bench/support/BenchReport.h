// What every benchmark shares: a clock, the closing "metric" lines that
// scripts/bench.sh collects, and side-by-side comparisons.
//
// A comparison of two ways of doing the same work runs them in alternation
// over many short rounds (A B, B A, A B, ...) and takes the median of the
// per-round ratios: a burst of load from other programs then hits both sides
// of a round alike and moves a few rounds, not the result.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

// Milliseconds on a steady clock. (No <windows.h> here: its macros would
// rename members of the classes a benchmark includes after this header.)
inline double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// "metric <name> <value> <unit> target <op> <target>", one line per figure.
inline void Metric(const char* name, double value, const char* unit, const char* op, double target)
{
    std::printf("metric %s %.4g %s target %s %g\n", name, value, unit, op, target);
    std::fflush(stdout);
}

// The p-quantile (0..1) of some values, interpolated between neighbours.
inline double Quantile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double pos = p * static_cast<double>(values.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    if (i + 1 >= values.size())
        return values.back();
    return values[i] + (values[i + 1] - values[i]) * (pos - static_cast<double>(i));
}

struct Ratios
{
    std::vector<double> perRound; // a / b of each round
    std::vector<double> a, b;     // the times of each side, ms
    double Median() const { return Quantile(perRound, 0.5); }
    // The median's "plus or minus": half the width of its 95% confidence
    // interval, 1.58 x the interquartile range / sqrt(rounds) (the notch of a
    // box plot). More rounds narrow it; a noisy machine widens it.
    double Spread() const
    {
        if (perRound.empty())
            return 0;
        const double iqr = Quantile(perRound, 0.75) - Quantile(perRound, 0.25);
        return 1.58 * iqr / std::sqrt(static_cast<double>(perRound.size()));
    }
};

// Runs a() and b() alternately for the given rounds, each returning the
// milliseconds its work took, and keeps the ratio a / b of each round. The
// order within a round swaps every round, so neither side always runs second.
template<class A, class B> Ratios Interleave(int rounds, A a, B b)
{
    Ratios r;
    for (int round = 0; round < rounds; ++round) {
        double ta, tb;
        if (round % 2 == 0) {
            ta = a();
            tb = b();
        } else {
            tb = b();
            ta = a();
        }
        r.a.push_back(ta);
        r.b.push_back(tb);
        r.perRound.push_back(tb > 0 ? ta / tb : 0);
    }
    return r;
}

// A readable line about a comparison: the median of the per-round ratios,
// their quartiles and range, and the median time of each side.
inline void Describe(const char* what, const Ratios& r)
{
    std::printf("%s: median of %zu per-round ratios %.3f +- %.3f (quartiles %.3f..%.3f, range %.3f..%.3f); "
                "median times %.3f ms and %.3f ms\n",
                what, r.perRound.size(), r.Median(), r.Spread(), Quantile(r.perRound, 0.25),
                Quantile(r.perRound, 0.75), Quantile(r.perRound, 0), Quantile(r.perRound, 1), Quantile(r.a, 0.5),
                Quantile(r.b, 0.5));
}

// The metric lines of a comparison: the median ratio against its target, and
// its spread (name_spread) against the largest that still makes the median
// worth reading.
inline void RatioMetrics(const char* name, const Ratios& r, const char* op, double target,
                         double spreadTarget = 0.1)
{
    Metric(name, r.Median(), "x", op, target);
    char spreadName[200];
    std::snprintf(spreadName, sizeof spreadName, "%s_spread", name);
    Metric(spreadName, r.Spread(), "x", "<=", spreadTarget);
}

// A time the machine sets as much as the program does, beside a floor of the
// same kind measured in the same run (the same window made empty, a call
// that only reads): on a slow machine the floor itself misses any budget in
// milliseconds. Both times are shown, and the time is judged as a ratio to
// its floor.
inline void TimeAgainstFloor(const char* name, double ms, const char* floorName, double floorMs,
                             const char* ratioName, double ratioTarget)
{
    Metric(name, ms, "ms", ">=", 0);
    Metric(floorName, floorMs, "ms", ">=", 0);
    Metric(ratioName, floorMs > 0 ? ms / floorMs : 0, "x", "<=", ratioTarget);
}

} // namespace bench
