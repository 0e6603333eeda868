// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the real program on a pseudo-terminal of 80 x 25 with the largest data file the format holds
// (32,766 drawings, in date order and shuffled): the time from the key that leaves the title screen to the last byte of the main
// screen (the program then waits for a key), the peak memory of the process at the main menu, and how often
// it is woken over a second of waiting there for a key.
//
// Beside it, run the same way, two small curses programs built into this benchmark: a literal rendering
// (title; on a key the file is read one record at a time and sorted with the diminishing-gap exchange
// sort; a main screen) and the floor (the same with one read of the file and a radix sort of packed keys).
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <curses.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;
const char* const kName = "BIG";
const char* const kTitle = "PICKWELL, Version 3.2S";
const char* const kMainScreenEnd = "Drawings on file";
std::string gSelf;  // this benchmark's own path, for the two small programs

// ---- The two small programs (run as children of this benchmark) ----

std::vector<store::RecordImage> RecordByRecord(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  store::RecordImage header{};
  if (fd < 0 || pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) std::exit(1);
  const int records = store::DecodeHeader(header).recordCount;
  std::vector<store::RecordImage> table(static_cast<std::size_t>(records));
  int count = 0;
  for (int n = 1; n < records; ++n) {
    store::RecordImage image{};
    const auto offset = static_cast<off_t>(n * static_cast<int>(store::kRecordSize));
    if (pread(fd, image.data(), image.size(), offset) == static_cast<ssize_t>(image.size()) &&
        image[2] == store::kStatusInUse) {
      table[static_cast<std::size_t>(++count)] = image;
    }
  }
  ::close(fd);
  bench_support::GapExchangeSort(table, count);
  table.resize(static_cast<std::size_t>(count) + 1);
  return table;
}

int SmallProgram(bool literal) {
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_BLACK, COLOR_BLUE);
  init_pair(2, COLOR_RED, COLOR_WHITE);
  mvaddstr(3, 29, kTitle);
  refresh();
  getch();

  const std::string file = std::string(kName) + ".DAT";
  std::size_t drawings = 0;
  std::string latest;
  if (literal) {
    const std::vector<store::RecordImage> table = RecordByRecord(file);
    drawings = table.size() - 1;
    latest = std::string(store::DrawingDate(table.back()));
  } else {
    const std::vector<std::uint8_t> bytes = bench_support::ReadWholeFile(file);
    const std::vector<std::uint64_t> keys = bench_support::SortedPackedKeys(bytes);
    drawings = keys.size();
    const std::size_t last = (keys.back() & 0xFFFFFFFFu) + 1;
    latest.assign(reinterpret_cast<const char*>(&bytes[last * store::kRecordSize + 4]), 8);
  }

  attron(COLOR_PAIR(1));
  for (int row = 0; row < 24; ++row) mvhline(row, 0, ACS_CKBOARD, 80);
  box(stdscr, 0, 0);
  attroff(COLOR_PAIR(1));
  const char* items[] = {"Update Lottery Data", "Drawing Statistics", "Quick Picks", "Number Systems",
                         "Winner's Circle", "History Mode", "Configure New System", "Select Another Lottery", "Quit"};
  mvaddstr(6, 30, "Pickwell Main Menu");
  for (int i = 0; i < 9; ++i) mvaddstr(8 + i, 28, items[i]);
  attron(COLOR_PAIR(2));
  mvhline(24, 0, ' ', 80);
  mvprintw(24, 2, "%zu %s", drawings, kMainScreenEnd);
  mvprintw(24, 29, "Last drawing: %s", latest.c_str());
  attroff(COLOR_PAIR(2));
  refresh();
  getch();
  endwin();
  return 0;
}

// ---- Running a program on a pseudo-terminal ----

struct Run {
  double seconds = 0;  // from the key to the last byte of the main screen
  long peakKb = 0;     // VmHWM at the main menu
  long wakeUps = 0;    // context switches over the idle window, when one was asked for
  bool ok = false;
};

// The times the process was switched to or from, so far: each wake-up of a sleeping process adds one.
long ContextSwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long switches = 0;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      switches += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return switches;
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Reads what the program writes until it has been quiet for `quiet`; the time of the last byte read.
Clock::time_point ReadUntilQuiet(int master, std::string& seen, std::chrono::milliseconds quiet,
                                 const char* needed) {
  Clock::time_point last = Clock::now();
  const Clock::time_point giveUp = last + std::chrono::seconds(10);
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    const bool found = needed == nullptr || seen.find(needed) != std::string::npos;
    const int ready = poll(&fd, 1, static_cast<int>(quiet.count()));
    if (ready == 0 && found) return last;
    if (Clock::now() > giveUp) return Clock::time_point{};
    if (ready <= 0) continue;
    char buffer[65536];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return Clock::time_point{};
    seen.append(buffer, static_cast<std::size_t>(got));
    last = Clock::now();
  }
}

// Runs the command to its main screen; with an idle window, then counts its wake-ups while it waits for a
// key that long.
Run RunOnTerminal(const std::vector<std::string>& command, const std::string& directory,
                  std::chrono::milliseconds idle = std::chrono::milliseconds(0)) {
  Run run;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return run;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::string seen;
  if (ReadUntilQuiet(master, seen, std::chrono::milliseconds(150), kTitle) != Clock::time_point{}) {
    seen.clear();
    const Clock::time_point key = Clock::now();
    if (write(master, " ", 1) == 1) {
      const Clock::time_point end = ReadUntilQuiet(master, seen, std::chrono::milliseconds(250), kMainScreenEnd);
      if (end != Clock::time_point{}) {
        run.seconds = std::chrono::duration<double>(end - key).count();
        run.peakKb = PeakKb(pid);
        run.ok = run.peakKb > 0;
        if (idle.count() > 0) {
          const long before = ContextSwitches(pid);
          std::this_thread::sleep_for(idle);
          run.wakeUps = ContextSwitches(pid) - before;
        }
      }
    }
  }
  kill(pid, SIGTERM);
  std::string rest;
  ReadUntilQuiet(master, rest, std::chrono::milliseconds(50), nullptr);
  waitpid(pid, nullptr, 0);
  ::close(master);
  return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& command, const std::string& directory) {
  long peakKb = 0;
  for (auto _ : state) {
    const Run run = RunOnTerminal(command, directory);
    if (!run.ok) {
      state.SkipWithError("the program did not reach its main screen");
      break;
    }
    state.SetIterationTime(run.seconds);
    peakKb = run.peakKb;
  }
  state.counters["peak_kB"] = static_cast<double>(peakKb);
}

// Wake-ups over a second at the main menu, waiting for a key; the time reported is the start-up's.
void MeasureIdle(benchmark::State& state, const std::vector<std::string>& command, const std::string& directory) {
  long wakeUps = 0;
  for (auto _ : state) {
    const Run run = RunOnTerminal(command, directory, std::chrono::milliseconds(1000));
    if (!run.ok) {
      state.SkipWithError("the program did not reach its main screen");
      break;
    }
    state.SetIterationTime(run.seconds);
    wakeUps = run.wakeUps;
  }
  state.counters["wake_ups_in_1s"] = static_cast<double>(wakeUps);
}

void RegisterIdle(const std::string& name, std::vector<std::string> command, const std::string& directory) {
  benchmark::RegisterBenchmark(name.c_str(), MeasureIdle, std::move(command), directory)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(bench_support::kRepetitions)
      ->ReportAggregatesOnly(true);
}

void Register(const std::string& name, std::vector<std::string> command, const std::string& directory) {
  benchmark::RegisterBenchmark(name.c_str(), Measure, std::move(command), directory)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(bench_support::kRepetitions)
      ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--floor") == 0 || std::strcmp(argv[1], "--literal") == 0)) {
    return SmallProgram(std::strcmp(argv[1], "--literal") == 0);
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  gSelf = self;
  bench_support::Scratch scratch;
  // The same drawings in date order (as files mostly are) and shuffled, each in a directory of its own.
  const std::vector<store::RecordImage> drawings = bench_support::DailyDrawings();
  for (const auto& [directory, label] : {std::pair{"ordered", "date order"}, std::pair{"shuffled", "shuffled"}}) {
    const std::string path = (scratch.path / directory).string();
    if (mkdir(path.c_str(), 0755) != 0 || chdir(path.c_str()) != 0) return 1;
    bench_support::WriteDataFile(kName, std::string(directory) == "ordered" ? drawings : bench_support::Shuffled(drawings));
    const std::string operation = std::string("start-up: title key to main menu, ") + label;
    Register(operation + "/program", {PICKWELL_BINARY}, path);
    Register(operation + "/literal", {gSelf, "--literal"}, path);
    Register(operation + "/floor", {gSelf, "--floor"}, path);
  }
  const std::string idle = "idle at the main menu, wake-ups in 1 s";
  RegisterIdle(idle + "/program", {PICKWELL_BINARY}, (scratch.path / "ordered").string());
  RegisterIdle(idle + "/floor", {gSelf, "--floor"}, (scratch.path / "ordered").string());
  if (chdir(scratch.path.c_str()) != 0) return 1;
  return bench_support::RunAll(argc, argv);
}
