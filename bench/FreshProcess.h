// SPDX-License-Identifier: MIT
#pragma once
// What a user waits for the first time in a session: a benchmark runs this
// same program again as a child ("--fresh CASE ARGS…"), which does the work
// once cold, then warm a few times, and prints its figures as "name value"
// pairs on standard output; the parent takes the median over its children.
// The headline is the first run of a fresh process; the warm median stands
// beside it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Smoke.h"

namespace bench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A figure with a goal, from more than two samples as a rule: their median
// as `name`, and their least and most as `name`_min and `name`_max; none
// without samples.
inline void withSpread(benchmark::State& state, const std::string& name,
                       const std::vector<double>& samples) {
  if (samples.empty()) return;
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  state.counters[name] = median(samples);
  state.counters[name + "_min"] = *low;
  state.counters[name + "_max"] = *high;
}

// The spread between the quartiles of a run's figures: how far the same
// work moves from one iteration to the next.
inline double quartileSpread(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto at = [&](double q) { return v[std::size_t(q * double(v.size() - 1) + 0.5)]; };
  return at(0.75) - at(0.25);
}

// The process's peak resident memory in MB (VmHWM: getrusage's maximum
// would carry the parent's from before the exec).
inline double peakMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
  return 0;
}

inline double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// In the child: one figure for the parent.
inline void print(const char* name, double value) {
  std::printf("%s %.3f\n", name, value);
  std::fflush(stdout);
}

// A figure the child printed, as "name value" (at a line's start or after a
// blank); a missing one ends the run.
inline double printed(const QByteArray& out, const char* name) {
  const QByteArray key = QByteArray(name) + ' ';
  for (qsizetype at = out.indexOf(key); at >= 0; at = out.indexOf(key, at + 1))
    if (at == 0 || out[at - 1] == ' ' || out[at - 1] == '\n')
      return out.mid(at + key.size()).simplified().split(' ').front().toDouble();
  std::fprintf(stderr, "the child printed no %s\n", name);
  std::abort();
}

// Whether this process is a child run: argv[1] is "--fresh" and argv[2] the case.
inline bool isFreshChild(int argc, char** argv, const char* wanted = nullptr) {
  return argc >= 3 && std::strcmp(argv[1], "--fresh") == 0 &&
         (!wanted || std::strcmp(argv[2], wanted) == 0);
}

// The child's arguments after "--fresh CASE".
inline QStringList freshArguments(int argc, char** argv) {
  QStringList out;
  for (int i = 3; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
  return out;
}

// Why a child run failed, for the message that ends the run: not started, a
// crash, a time-out (the child is then ended) or its exit code.
inline void describeFailedChild(QProcess& child, int timeoutMs) {
  if (child.error() == QProcess::FailedToStart)
    std::fprintf(stderr, "it did not start: %s\n", qPrintable(child.errorString()));
  else if (child.state() != QProcess::NotRunning) {
    std::fprintf(stderr, "it did not end in %d s\n", timeoutMs / 1000);
    child.kill();
    child.waitForFinished(5000);
  } else if (child.exitStatus() == QProcess::CrashExit)
    std::fprintf(stderr, "it crashed: %s\n", qPrintable(child.errorString()));
  else
    std::fprintf(stderr, "it exited with %d\n", child.exitCode());
}

// Runs this program (or `program`, another build of it) as a child for one
// case; what it printed. A child that fails or takes more than `timeoutMs`
// ends the run.
inline QByteArray runFresh(const QString& caseName, const QStringList& args = {},
                           int timeoutMs = 180000, const QString& program = {}) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // its message boxes
  child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
              QStringList{QStringLiteral("--fresh"), caseName} + args);
  if (!child.waitForFinished(timeoutMs) || child.exitStatus() != QProcess::NormalExit ||
      child.exitCode() != 0) {
    std::fprintf(stderr, "the child run %s failed\n", qPrintable(caseName));
    describeFailedChild(child, timeoutMs);
    std::abort();
  }
  return child.readAllStandardOutput();
}

// Loops that keep `n` processors busy while they live, as other programs
// load a user's machine.
class BusyLoops {
 public:
  explicit BusyLoops(int n) {
    for (int i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        volatile std::uint64_t x = 0;
        while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
      });
  }
  ~BusyLoops() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// The parent's side of a first-and-warm case: one fresh child per
// iteration, with `busyLoops` busy loops running beside it; the child
// prints "first_ms" (its cold run) and "warm_ms" (the median of its warm
// runs); counters `<name>_first_ms` (the headline, the median of the
// children's first runs), `<name>_warm_ms`, each with its spread between the
// quartiles (`_first_spread_ms`, `_warm_spread_ms`), `<name>_peak_mb` (the
// children's peak memory), and `busy` (the loops). Each of `more` is a
// figure of the child's own, reported as `<name>_<figure>` (the median).
inline void firstAndWarm(benchmark::State& state, const char* name, const QString& caseName,
                         const QStringList& args = {}, int busyLoops = 0,
                         const std::vector<const char*>& more = {}) {
  std::vector<double> first, warm, peak;
  std::vector<std::vector<double>> others(more.size());
  const BusyLoops busy(busyLoops);
  if (busyLoops > 0) state.counters["busy"] = busyLoops;
  for (auto _ : state) {
    const QByteArray out = runFresh(caseName, args);
    first.push_back(printed(out, "first_ms"));
    warm.push_back(printed(out, "warm_ms"));
    peak.push_back(printed(out, "peak_mb"));
    for (std::size_t i = 0; i < more.size(); ++i) others[i].push_back(printed(out, more[i]));
  }
  for (std::size_t i = 0; i < more.size(); ++i)
    state.counters[std::string(name) + "_" + more[i]] = median(others[i]);
  state.counters[std::string(name) + "_first_ms"] = median(first);
  state.counters[std::string(name) + "_first_spread_ms"] = quartileSpread(first);
  state.counters[std::string(name) + "_warm_ms"] = median(warm);
  state.counters[std::string(name) + "_warm_spread_ms"] = quartileSpread(warm);
  state.counters[std::string(name) + "_peak_mb"] = median(peak);
}

// The time of one run: what `once` returns when it times itself (leaving out
// its own set-up), else the whole call.
template <class Once>
double timed(Once& once) {
  if constexpr (std::is_same_v<decltype(once()), double>) {
    return once();
  } else {
    const auto t0 = std::chrono::steady_clock::now();
    once();
    return msSince(t0);
  }
}

// The child's side: times `once` cold, then `warmRuns` times more, and
// prints first_ms, warm_ms (the warm runs' median) and peak_mb.
template <class Once>
int printFirstAndWarm(Once once, int warmRuns = 5) {
  print("first_ms", timed(once));
  std::vector<double> warm;
  for (int i = 0; i < runs(warmRuns); ++i) warm.push_back(timed(once));
  print("warm_ms", median(warm));
  print("peak_mb", peakMb());
  return 0;
}

}  // namespace bench
