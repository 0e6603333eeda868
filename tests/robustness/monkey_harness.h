// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the whole program on a script of keys and injected file faults, in a scratch directory of its own,
// and says what went wrong: how the run ended, and what it did to the files. Shared by the libFuzzer target
// (tests/fuzz/key_sequences.cpp) and the monkey tests; header-only, so the fuzz target needs nothing but
// the program library.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "frame/program.h"
#include "app/shell.h"
#include "lottery_dirs.h"
#include "testing/faulty_file_system.h"
#include "testing/forwarding_file_system.h"
#include "testing/platform_doubles.h"
#include "ui/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "testing/scripted_terminal.h"

namespace robustness {

// ---- Scripts ----

// File faults a script can inject at the moment the program reads the next key.
enum class Fault : std::uint8_t {
  CreateFails,
  OpenFails,
  SeekFails,
  ReadFails,
  WriteFails,
  CloseFails,
  ThirdReadFails,
  ThirdWriteFails,
  WritesKeepFailing,
  ReadsKeepFailing,
  DiskFull,
  DiskFullSoon,       // after one more record
  DirectoryUnreadable,
  MemoryTight,        // less than a page of the file picker or any table
  ThirdSeekFails,
  Healthy,            // every fault above lifted
  kCount
};

constexpr int kFaultCount = static_cast<int>(Fault::kCount);

struct Step {
  int key = 0;
  bool isFault = false;
  Fault fault = Fault::Healthy;
};

inline Step KeyStep(int key) { return Step{key, false, Fault::Healthy}; }
inline Step FaultStep(Fault fault) { return Step{0, true, fault}; }

// Bytes E0 to EF inject the faults; every other byte is the key code of its value, so a reproducer reads as
// the keys themselves (13 Enter, 27 Esc, 187 F1, 207 End, ...) and odd codes reach the program too.
constexpr std::uint8_t kFirstFaultByte = 0xE0;

inline Step StepForByte(std::uint8_t byte) {
  if (byte >= kFirstFaultByte && byte < kFirstFaultByte + kFaultCount) {
    return FaultStep(static_cast<Fault>(byte - kFirstFaultByte));
  }
  return KeyStep(byte);
}

inline std::vector<Step> StepsFromBytes(const std::uint8_t* bytes, std::size_t size) {
  std::vector<Step> steps;
  steps.reserve(size);
  for (std::size_t i = 0; i < size; ++i) steps.push_back(StepForByte(bytes[i]));
  return steps;
}

// The script as the fuzz target's input in hexadecimal, its first byte the start and the colour scheme, so
// a failing run can be replayed there (keys above 255, or from E0 to EF, have no byte of their own).
inline std::string FuzzInputHex(int start, bool colour, const std::vector<Step>& steps) {
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  auto add = [&text](int byte) {
    text += kDigits[(byte >> 4) & 15];
    text += kDigits[byte & 15];
  };
  add(start | (colour ? 0 : 0x80));
  for (const Step& step : steps) add(step.isFault ? kFirstFaultByte + static_cast<int>(step.fault) : step.key & 0xFF);
  return text;
}

// PICKWELL_ROBUST_TRACE set in the environment shows every screen with the key that answered it.
inline bool TraceWanted() { return std::getenv("PICKWELL_ROBUST_TRACE") != nullptr; }

inline void ApplyFault(Fault fault, platform::FaultyFileSystem& files, platform::LimitedMemory& memory) {
  using platform::FileOp;
  switch (fault) {
    case Fault::CreateFails: files.failAfter(FileOp::Create); break;
    case Fault::OpenFails: files.failAfter(FileOp::Open); break;
    case Fault::SeekFails: files.failAfter(FileOp::Seek); break;
    case Fault::ReadFails: files.failAfter(FileOp::Read); break;
    case Fault::WriteFails: files.failAfter(FileOp::Write); break;
    case Fault::CloseFails: files.failAfter(FileOp::Close); break;
    case Fault::ThirdReadFails: files.failAfter(FileOp::Read, 2); break;
    case Fault::ThirdWriteFails: files.failAfter(FileOp::Write, 2); break;
    case Fault::WritesKeepFailing: files.failAfter(FileOp::Write, 0, true); break;
    case Fault::ReadsKeepFailing: files.failAfter(FileOp::Read, 0, true); break;
    case Fault::DiskFull: files.diskFullAfter(0); break;
    case Fault::DiskFullSoon: files.diskFullAfter(store::kRecordSize + 7); break;
    case Fault::DirectoryUnreadable: files.directoryUnreadable(true); break;
    case Fault::MemoryTight: memory.largestBlock = 1000; break;
    case Fault::ThirdSeekFails: files.failAfter(FileOp::Seek, 2); break;
    case Fault::Healthy:
    case Fault::kCount:
      files.reset();
      memory.largestBlock = static_cast<std::size_t>(-1);
      break;
  }
}

// ---- The scratch directory ----

// Scratch space on a memory file system where there is one: the program syncs every file it wrote.
inline fs::path ScratchParent() {
  std::error_code ec;
  const fs::path shm("/dev/shm");
  if (fs::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0) return shm;
  return fs::temp_directory_path(ec);
}

// A fresh directory made current for the object's lifetime; the previous current directory comes back and
// the directory goes, whatever the program did in between.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::error_code ec;
    previous_ = fs::current_path(ec);
    std::string pattern = (ScratchParent() / "pickwell-robust-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = fs::canonical(pattern);
    fs::current_path(root_);
  }
  ~ScratchDirectory() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(root_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const fs::path& root() const { return root_; }

 private:
  fs::path previous_;
  fs::path root_;
};

// ---- A file system that keeps the program inside the scratch directory ----

// The scratch directory plays the root "/": ".." is not listed there and no directory above it can be made
// current. A file name holding a "/" would reach past the current directory; it is refused and remembered,
// since the program works in its current directory only.
class SandboxFileSystem : public platform::ForwardingFileSystem {
 public:
  SandboxFileSystem(platform::FileSystem& inner, fs::path root) : ForwardingFileSystem(inner), root_(std::move(root)) {}

  std::vector<std::string> namesWithPaths;

  int findFirst(const std::string& mask, std::uint8_t attrs, platform::DirSearch& search) override {
    int result = inner_.findFirst(mask, attrs, search);
    if (AtRoot()) {
      std::erase_if(search.entries, [](const platform::DirEntry& e) { return e.name == ".."; });
      search.next = 0;
      if (result == platform::doserr::kNone && !search.holds()) result = platform::doserr::kNoMoreFiles;
    }
    setError(result == platform::doserr::kNone || result == platform::doserr::kNoMoreFiles ? result : inner_.error());
    return result;
  }
  // Paths as the program sees them: "/" is the scratch directory.
  std::string currentDirectory() override {
    const std::string real = inner_.currentDirectory();
    setError(inner_.error());
    if (real.empty()) return real;
    std::error_code ec;
    const fs::path inside = fs::relative(real, root_, ec);
    if (ec || inside.empty() || *inside.begin() == "..") return real;
    return inside == "." ? "/" : "/" + inside.string();
  }
  bool changeDirectory(const std::string& path) override {
    const bool absolute = !path.empty() && path.front() == '/';
    const fs::path real = absolute ? root_ / path.substr(1) : fs::path(path);
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(real, ec), ec);
    if (path.empty() || ec || !Inside(target)) {
      setError(platform::doserr::kPathNotFound);
      return false;
    }
    return pass(inner_.changeDirectory(real.string()));
  }
  bool exists(const std::string& name) override {
    if (!Refuse(name)) return pass(inner_.exists(name));
    setError(platform::doserr::kFileNotFound);
    return false;
  }
  int create(const std::string& name) override {
    if (!Refuse(name)) return pass(inner_.create(name));
    setError(platform::doserr::kPathNotFound);
    return -1;
  }
  int open(const std::string& name) override {
    if (!Refuse(name)) return pass(inner_.open(name));
    setError(platform::doserr::kPathNotFound);
    return -1;
  }
  int createTemporary(const std::string& target, std::string& tempName) override {
    if (!Refuse(target)) return pass(inner_.createTemporary(target, tempName));
    setError(platform::doserr::kPathNotFound);
    return -1;
  }
  bool rename(const std::string& from, const std::string& to) override {
    if (!Refuse(from) && !Refuse(to)) return pass(inner_.rename(from, to));
    setError(platform::doserr::kPathNotFound);
    return false;
  }
  bool remove(const std::string& name) override {
    if (!Refuse(name)) return pass(inner_.remove(name));
    setError(platform::doserr::kPathNotFound);
    return false;
  }

 private:
  bool AtRoot() {
    std::error_code ec;
    return fs::current_path(ec) == root_;
  }
  bool Inside(const fs::path& target) const {
    auto [r, t] = std::mismatch(root_.begin(), root_.end(), target.begin(), target.end());
    return r == root_.end();
  }
  bool Refuse(const std::string& name) {
    if (name.find('/') == std::string::npos) return false;
    namesWithPaths.push_back(name);
    return true;
  }

  fs::path root_;
};

// ---- The terminal ----

// Thrown when the program keeps drawing or beeping without ever asking for a key: it would hang.
struct ProgramLooping : std::runtime_error {
  ProgramLooping() : std::runtime_error("the program drew or beeped endlessly without reading a key") {}
};

// Serves the script's keys, injecting its faults on the way. When the script is used up it lifts every fault
// and answers Esc, Esc, Enter, ... for a while, the way out a user would take, which lets the program finish
// what it was writing before the files are judged; then it ends the run (ScriptExhausted).
class MonkeyTerminal : public platform::ScriptedTerminal {
 public:
  static constexpr int kDrainKeys = 90;
  static constexpr int kOutputsPerKeyLimit = 20000;

  MonkeyTerminal(bool colour, std::vector<Step> steps, platform::FaultyFileSystem& files, platform::LimitedMemory& memory)
      : platform::ScriptedTerminal(colour), steps_(std::move(steps)), files_(files), memory_(memory) {}

  int readKey() override {
    outputsSinceKey_ = 0;
    const int key = NextKey();
    if (trace_) Trace(key);
    return key;
  }
  void present(const platform::Grid& screen) override {
    platform::ScriptedTerminal::present(screen);
    CountOutput();
  }
  void tone(int, int) override { CountOutput(); }
  void pause(int) override { CountOutput(); }

  bool draining() const { return drained_ > 0; }
  bool keysLeft() const {
    return std::any_of(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                       [](const Step& step) { return !step.isFault; });
  }

 private:
  int NextKey() {
    while (next_ < steps_.size()) {
      const Step step = steps_[next_++];
      if (step.isFault) {
        if (trace_) std::fprintf(stderr, "-- fault %d\n", static_cast<int>(step.fault));
        ApplyFault(step.fault, files_, memory_);
        continue;
      }
      return step.key;
    }
    if (drained_ >= kDrainKeys) throw platform::ScriptExhausted();
    if (drained_ == 0) ApplyFault(Fault::Healthy, files_, memory_);
    // Esc leaves a form or a prompt, a second Esc moves a menu's highlight to its last item, Enter takes it.
    return drained_++ % 3 == 2 ? platform::key::kEnter : platform::key::kEsc;
  }
  void Trace(int key) const {
    std::fprintf(stderr, "-- key %d%s\n", key, draining() ? " (leaving)" : "");
    for (int row = 1; row <= ui::Screen::kRows; ++row) std::fprintf(stderr, "|%s|\n", shown.rowText(row).c_str());
  }
  void CountOutput() {
    if (++outputsSinceKey_ > kOutputsPerKeyLimit) throw ProgramLooping();
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int drained_ = 0;
  int outputsSinceKey_ = 0;
  platform::FaultyFileSystem& files_;
  platform::LimitedMemory& memory_;
  bool trace_ = TraceWanted();
};

// ---- One run ----

// A fixed time of day, but a seed that changes at every call, so the random wipes take each of their forms.
class TickingClock : public platform::Clock {
 public:
  platform::LocalTime now() const override { return platform::LocalTime{}; }
  std::uint32_t seed() const override { return ++ticks_; }

 private:
  mutable std::uint32_t ticks_ = 0;
};

enum class Ending { Quit, Early, KeysRanOut, Looping };

inline const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::Quit: return "Quit";
    case Ending::Early: return "Early";
    case Ending::KeysRanOut: return "KeysRanOut";
    case Ending::Looping: return "Looping";
  }
  return "?";
}

constexpr std::uint32_t kRandomSeed = 1989u;

// The whole program in a scratch directory holding the starting files. When the program ends while the
// script still has keys, the user starts it again from the scratch directory on the files it left, so a
// script goes on through several sessions. run() lets every exception other than the terminal's own pass,
// so a fuzzer sees where it was thrown.
class MonkeyRun {
 public:
  MonkeyRun(Start start, std::vector<Step> steps, bool colour = true)
      : realFiles_(platform::MakePosixFileSystem()),
        sandbox_(*realFiles_, scratch_.root()),
        files_(sandbox_),
        terminal_(colour, std::move(steps), files_, memory_),
        platform_{terminal_, files_, printer_, clock_, random_, memory_} {
    WriteStart(start, scratch_.root());
    before_ = Snapshot(scratch_.root());
    // Quick Picks draws from the one generator: a fixed seed makes every run repeat exactly.
    random_.seed(kRandomSeed);
  }

  // How the last session ended.
  Ending run() {
    Ending ending = Ending::KeysRanOut;
    do {
      ending = runSession();
      ++sessions_;
    } while ((ending == Ending::Quit || ending == Ending::Early) && terminal_.keysLeft());
    return ending;
  }

  std::vector<std::string> fileViolations() const { return FileViolations(before_, Snapshot(scratch_.root())); }
  const std::vector<std::string>& namesWithPaths() const { return sandbox_.namesWithPaths; }
  bool endedWhileDraining() const { return terminal_.draining(); }
  const ui::Screen& lastScreen() const { return terminal_.shown; }
  int sessions() const { return sessions_; }

 private:
  Ending runSession() {
    std::error_code ec;
    fs::current_path(scratch_.root(), ec);
    ui::Console console(terminal_);
    // A session that ends by an exception leaves the data file open; the program going away closes it.
    frame::Program program(platform_, console);
    program.shell.currentDirectory = "/";
    if (TraceWanted()) std::fprintf(stderr, "== session %d\n", sessions_ + 1);
    try {
      return app::RunPickwell(program) == app::RunEnd::Quit ? Ending::Quit : Ending::Early;
    } catch (const platform::ScriptExhausted&) {
      return Ending::KeysRanOut;
    } catch (const ProgramLooping&) {
      return Ending::Looping;
    }
  }

  ScratchDirectory scratch_;
  std::unique_ptr<platform::FileSystem> realFiles_;
  SandboxFileSystem sandbox_;
  platform::FaultyFileSystem files_;
  platform::LimitedMemory memory_;
  platform::RecordingPrinter printer_;
  TickingClock clock_;
  platform::StdRandom random_;
  MonkeyTerminal terminal_;
  platform::Platform platform_;
  std::map<std::string, Bytes> before_;
  int sessions_ = 0;
};

}  // namespace robustness
