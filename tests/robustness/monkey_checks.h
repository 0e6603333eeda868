// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every robustness run must show, as GoogleTest assertions, and a watchdog for runs that hang without
// drawing anything.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "monkey_harness.h"

namespace robustness {

// Aborts the test program, naming the run, when a run takes longer than a minute: a loop that neither
// draws nor reads a key would otherwise hang the whole suite.
class Watchdog {
 public:
  explicit Watchdog(std::string name) : name_(std::move(name)), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!woken_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) {
      std::fprintf(stderr, "robustness: the run %s hangs\n", name_.c_str());
      std::abort();
    }
  }

  std::string name_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;
};

inline std::string ScreenText(const ui::Screen& screen) {
  std::string text;
  for (int row = 1; row <= ui::Screen::kRows; ++row) text += "|" + screen.rowText(row) + "|\n";
  return text;
}

struct Outcome {
  Ending ending = Ending::KeysRanOut;
  bool endedWhileDraining = false;
  int sessions = 0;
};

// Runs the steps from the start and checks what must hold after any run: no exception but the terminal's
// own, no endless loop, sound files, no file name reaching past the current directory, and a program
// that Esc and Enter lead out of once the keys are used up.
inline Outcome RunAndCheck(const std::string& name, Start start, const std::vector<Step>& steps, bool colour = true) {
  SCOPED_TRACE(name + " from " + StartName(start) + "; as fuzz input (hex): " +
               FuzzInputHex(static_cast<int>(start), colour, steps));
  Watchdog watchdog(name + " from " + StartName(start));
  MonkeyRun run(start, steps, colour);
  Outcome outcome;
  try {
    outcome.ending = run.run();
  } catch (const std::exception& thrown) {
    ADD_FAILURE() << "the program threw: " << thrown.what() << "\n" << ScreenText(run.lastScreen());
    return outcome;
  }
  outcome.endedWhileDraining = run.endedWhileDraining();
  outcome.sessions = run.sessions();
  if (outcome.ending == Ending::Looping) {
    ADD_FAILURE() << "the program drew or beeped endlessly without reading a key:\n" << ScreenText(run.lastScreen());
  } else if (outcome.ending == Ending::KeysRanOut) {
    ADD_FAILURE() << "Esc and Enter did not lead out of the program:\n" << ScreenText(run.lastScreen());
  }
  for (const std::string& path : run.namesWithPaths()) {
    ADD_FAILURE() << "a file name reached past the current directory: \"" << path << "\"";
  }
  for (const std::string& problem : run.fileViolations()) ADD_FAILURE() << problem;
  return outcome;
}

}  // namespace robustness
