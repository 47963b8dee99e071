// SPDX-License-Identifier: MIT
// A plain seeded mutation driver, for CTest where libFuzzer is not built:
// starts from the target's seeds, mutates them at random and calls the
// target with each input. A crash, an escaping exception or a hang (one
// input running past kHangSeconds) ends the run with the input saved as
// "<program>-finding.bin" in the working folder.
//
//   fuzz_x [--seconds N] [--runs N] [--seed S]     mutate for a while
//   fuzz_x FILE...                                 run saved inputs once
//   fuzz_x --write-seeds DIR                       a corpus for libFuzzer
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>

#include "../support/TestCacheFolder.h"
#include "FuzzSupport.h"

namespace {

// Feeds one target its inputs one at a time through run(), which keeps the current bytes in gInput
// so that the signal handler can still write them out when the target dies. main() either writes
// the seeds, replays files, or runs the seeds and then what Mutator makes of them until a run
// count or a time is reached. The finding path is set before the handlers are installed, and both
// come before the first run().
constexpr unsigned kHangSeconds = 20;

std::string gFindingPath;
QByteArray gInput;  // the input being run, for the signal handlers

// Uses bare open and write because it also runs inside a signal handler, where buffered files or
// memory allocation could deadlock on a broken heap. O_TRUNC keeps the tail of a longer earlier
// finding out of a shorter new one.
void saveInput() {
  const int fd = ::open(gFindingPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!::write(fd, gInput.constData(), size_t(gInput.size()));
  ::close(fd);
}

void onSignal(int sig) {
  saveInput();
  const char* what = sig == SIGALRM ? "fuzz: hang, input saved\n" : "fuzz: crash, input saved\n";
  (void)!::write(2, what, std::strlen(what));
  // A hang leaves at once with status 3, running no exit handlers. Other signals get their default
  // action back and are raised again, so the parent sees the real cause of death.
  if (sig == SIGALRM) ::_exit(3);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// The alarm is armed anew for each input and cleared after it, so the limit covers one input and
// not the whole run.
void run(const QByteArray& input) {
  gInput = input;
  ::alarm(kHangSeconds);
  try {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(gInput.constData()),
                           std::size_t(gInput.size()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz: exception escaped: %s\n", e.what());
    saveInput();
    // SIGABRT goes through onSignal() too, which saves the same bytes again and ends the process
    // as a crash.
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "fuzz: exception escaped\n");
    saveInput();
    std::abort();
  }
  ::alarm(0);
}

class Mutator {
 public:
  // Keeps only a reference to the seeds, so the vector must outlive the mutator. It must not be
  // empty either, as next() indexes it without a check.
  Mutator(unsigned seed, const std::vector<QByteArray>& seeds) : rng_(seed), seeds_(seeds) {}

  // Each input starts from a fresh copy of a seed, never from an earlier result, so changes do not
  // pile up beyond one to four steps.
  QByteArray next() {
    QByteArray b = seeds_[pick(seeds_.size())];
    const int steps = 1 + int(pick(4));
    for (int i = 0; i < steps; ++i) mutate(b);
    return b;
  }

 private:
  std::size_t pick(std::size_t n) { return n ? std::size_t(rng_() % n) : 0; }

  void mutate(QByteArray& b) {
    static const char kBytes[] = {0,   '\xFF', '\x7F', '\x80', '\n', '\r', '=', '.',
                                  ',', '-',    '0',    '9',    ' ',  '/',  ':'};
    static const quint32 kWords[] = {0,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000,
                                     0x7FC00000, 0x7F800000, 0xFF800000, 0x00010000};
    const qsizetype n = b.size();
    switch (pick(8)) {
      case 0:
        if (n) b[qsizetype(pick(size_t(n)))] ^= char(1 << pick(8));
        break;
      case 1:
        if (n) b[qsizetype(pick(size_t(n)))] = kBytes[pick(sizeof kBytes)];
        break;
      case 2:
        if (n >= 4) {
          const quint32 w = kWords[pick(std::size(kWords))];
          // There are n - 3 starting places where four bytes fit: with n = 10 the offset is 0 to
          // 6. memcpy is needed because the offset may be unaligned.
          std::memcpy(b.data() + pick(size_t(n - 3)), &w, 4);
        }
        break;
      case 3: {
        QByteArray ins;
        for (std::size_t k = 1 + pick(8); k > 0; --k) ins += char(rng_());
        // The n + 1 places include the end, so this step also works on an empty input, which most
        // others leave alone.
        b.insert(qsizetype(pick(size_t(n) + 1)), ins);
        break;
      }
      case 4:
        // A count running past the end is cut short by remove(): with 10 bytes, position 8 and
        // count 16, two bytes go.
        if (n) b.remove(qsizetype(pick(size_t(n))), qsizetype(1 + pick(16)));
        break;
      case 5:
        if (n) {
          const qsizetype from = qsizetype(pick(size_t(n)));
          b.insert(qsizetype(pick(size_t(n))), b.mid(from, qsizetype(1 + pick(32))));
        }
        break;
      case 6: {
        // Splice: the head of this input, the tail of another.
        const QByteArray& other = seeds_[pick(seeds_.size())];
        if (n && !other.isEmpty()) {
          // Both inputs are cut at the same offset, so the result is as long as the other one.
          // With 10 and 6 bytes the cut is 0 to 5 and the result has 6 bytes.
          const qsizetype cut = qsizetype(pick(size_t(std::min(n, other.size()))));
          b = b.left(cut) + other.mid(cut);
        }
        break;
      }
      default:
        if (n) b.truncate(qsizetype(pick(size_t(n))));
        break;
    }
  }

  std::mt19937 rng_;
  const std::vector<QByteArray>& seeds_;
};

}  // namespace

int main(int argc, char** argv) {
  ralvo::test::useTemporaryCacheFolder();
  ralvo::fuzz::setUp();
  double seconds = 3;
  // Negative means no count was given and the time decides; --runs 0 still runs the plain seeds.
  long runs = -1;
  unsigned seed = 1;
  QString writeSeeds;
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--seconds" && more)
      seconds = std::atof(argv[++i]);
    else if (a == "--runs" && more)
      runs = std::atol(argv[++i]);
    else if (a == "--seed" && more)
      seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--write-seeds" && more)
      writeSeeds = QString::fromLocal8Bit(argv[++i]);
    else
      files << QString::fromLocal8Bit(argv[i]);
  }
  const std::string program =
      QFile::decodeName(argv[0]).section(QLatin1Char('/'), -1).toStdString();
  gFindingPath = program + "-finding.bin";
  // Installed before fuzzSeeds(), so a crash while building the seeds is reported as well, though
  // gInput is still empty then.
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGALRM}) ::signal(sig, onSignal);

  const std::vector<QByteArray> seeds = fuzzSeeds();
  if (!writeSeeds.isEmpty()) {
    QDir().mkpath(writeSeeds);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      QFile f(QDir(writeSeeds).filePath(QStringLiteral("seed%1").arg(i)));
      if (!f.open(QIODevice::WriteOnly) || f.write(seeds[i]) != seeds[i].size()) return 1;
    }
    return 0;
  }
  if (!files.isEmpty()) {
    for (const QString& f : files) run(ralvo::fuzz::readFile(f));
    std::printf("%s: %lld inputs ran\n", program.c_str(), static_cast<long long>(files.size()));
    return 0;
  }

  for (const QByteArray& s : seeds) run(s);
  Mutator mutator(seed, seeds);
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long done = 0;
  // The clock is read only between inputs, so a slow last input can overrun the asked time.
  while (runs >= 0 ? done < runs : elapsed() < seconds) {
    run(mutator.next());
    ++done;
  }
  std::printf("%s: %ld runs from %zu seeds in %.1f s, seed %u\n", program.c_str(), done,
              seeds.size(), elapsed(), seed);
  return 0;
}
