// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/session_signals.h"

extern char** environ;

namespace platform {

namespace {

constexpr int kSpoolerTimeoutMs = 30000;

class Pipe {
 public:
  Pipe() { ok_ = pipe2(fds_, O_CLOEXEC) == 0; }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool ok() const { return ok_; }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void closeRead() { CloseFd(fds_[0]); }
  void closeWrite() { CloseFd(fds_[1]); }

 private:
  static void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
  bool ok_ = false;
};

// The spooler's messages must not depend on the user's language, and children start with plain signals.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    std::string_view entry(*e);
    if (entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0) continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

struct Child {
  pid_t pid = -1;
};

// Starts `argv` (looked up on PATH, no shell) with the given descriptors as its stdin and stdout;
// -1 means /dev/null. Its stderr always goes to /dev/null so nothing is written over the screen.
Child Spawn(const std::vector<std::string>& argv, int stdinFd, int stdoutFd) {
  Child child;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return child;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return child;
  }
  if (stdinFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  if (stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // A session of its own: Ctrl-Z and Ctrl-C at the terminal reach the program alone, which answers them
  // at once, instead of stopping or ending the spooler in the middle of a hand-off.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  std::vector<std::string> envStrings = ChildEnvironment();
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);

  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, &attr, args.data(), env.data()) == 0) child.pid = pid;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

long long MillisecondsNow() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int RemainingMs(long long deadline) {
  long long left = deadline - MillisecondsNow();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// A signal that arrives between a look at the stop request and the wait would not cut the wait short, so
// waits go in short steps.
constexpr int kStopStepMs = 50;
int StepMs(long long deadline) { return std::min(RemainingMs(deadline), kStopStepMs); }

// Ends the child and whatever it started (its session's process group) and waits for it.
void EndChild(Child child) {
  kill(-child.pid, SIGKILL);
  kill(child.pid, SIGKILL);
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
}

enum class Wait { Exited, Failed, Stopped };

// Waits for the child to end, killing it when it outlives the deadline. Stopped: `stop` asked to leave
// off waiting, and the child was left to go on by itself.
Wait WaitForChild(Child child, long long deadline, const std::function<bool()>& stop) {
  int status = 0;
  for (;;) {
    pid_t done = waitpid(child.pid, &status, WNOHANG);
    if (done == child.pid) break;
    if (done < 0 && errno != EINTR) return Wait::Failed;
    if (stop()) return Wait::Stopped;
    if (RemainingMs(deadline) == 0) {
      EndChild(child);
      return Wait::Failed;
    }
    struct timespec step {0, 5 * 1000 * 1000};
    nanosleep(&step, nullptr);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Wait::Exited : Wait::Failed;
}

// Everything the child writes until it closes its end, or until the deadline or `stop`.
std::string ReadAll(int fd, long long deadline, const std::function<bool()>& stop) {
  std::string out;
  char chunk[512];
  for (;;) {
    if (stop()) return out;
    struct pollfd p {fd, POLLIN, 0};
    int ready = poll(&p, 1, StepMs(deadline));
    if ((ready < 0 && errno == EINTR) || (ready == 0 && RemainingMs(deadline) > 0)) continue;
    if (ready <= 0) return out;
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return out;
    out.append(chunk, static_cast<std::size_t>(got));
    if (out.size() > 65536) return out;  // no honest answer is this long
  }
}

// Hands all of the text over, or says it could not (also when `stop` asks to leave off). A reader that
// went away must not end the program with SIGPIPE, so the signal is held back during the writes and any
// pending one is taken away.
bool WriteAll(int fd, std::string_view text, long long deadline, const std::function<bool()>& stop) {
  sigset_t pipeOnly, previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);

  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    if (stop()) {
      ok = false;
      break;
    }
    struct pollfd p {fd, POLLOUT, 0};
    int ready = poll(&p, 1, StepMs(deadline));
    if ((ready < 0 && errno == EINTR) || (ready == 0 && RemainingMs(deadline) > 0)) continue;
    if (ready <= 0) {
      ok = false;
      break;
    }
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (put <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(put);
  }

  if (!alreadyPending) {
    struct timespec zero {0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &zero) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

// lpstat names the default destination after this text; "no system default destination" means none.
bool NamesDefaultDestination(const std::string& output) {
  const std::string_view marker = "system default destination:";
  std::size_t at = output.find(marker);
  if (at == std::string::npos || (at >= 3 && output.compare(at - 3, 3, "no ") == 0)) return false;
  std::size_t name = output.find_first_not_of(" \t", at + marker.size());
  return name != std::string::npos && output[name] != '\n' && output[name] != '\r';
}

// lp sends a report to the destination these name before it asks for the system default.
bool NamesDestinationInEnvironment() {
  for (const char* name : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

bool SpoolerPrinter::ready() {
  if (NamesDestinationInEnvironment()) return true;
  const std::function<bool()> stopRequested = [this] { return interruption_() == Interruption::End; };
  Pipe out;
  if (!out.ok()) return false;
  long long deadline = MillisecondsNow() + kSpoolerTimeoutMs;
  Child child = Spawn({"lpstat", "-d"}, -1, out.writeEnd());
  out.closeWrite();
  if (child.pid < 0) return false;
  std::string answer = ReadAll(out.readEnd(), deadline, stopRequested);
  out.closeRead();
  const Wait end = WaitForChild(child, deadline, stopRequested);
  if (end == Wait::Stopped) EndChild(child);
  return end == Wait::Exited && NamesDefaultDestination(answer);
}

SpoolerPrinter::SpoolerPrinter()
    : SpoolerPrinter([] {
        if (session_signals::EndingSignal() != 0) return Interruption::End;
        return session_signals::SuspendRequested() ? Interruption::Suspend : Interruption::None;
      }) {}

SpoolerPrinter::SpoolerPrinter(std::function<Interruption()> interruption) : interruption_(std::move(interruption)) {}

// The job is handed over whole or not at all: an ending signal while the text is still being written ends
// the spooler before it has it all (a spooler that did not read to the end submits nothing), and the report
// counts as not printed. Once it has the whole text, an ending signal or Ctrl-Z no longer waits for it to
// finish, which it does by itself.
bool SpoolerPrinter::print(const std::string& text) {
  const std::function<bool()> endRequested = [this] { return interruption_() == Interruption::End; };
  const std::function<bool()> leaveRequested = [this] { return interruption_() != Interruption::None; };
  Pipe in;
  if (!in.ok()) return false;
  long long deadline = MillisecondsNow() + kSpoolerTimeoutMs;
  Child child = Spawn({"lp"}, in.readEnd(), -1);
  in.closeRead();
  if (child.pid < 0) return false;
  fcntl(in.writeEnd(), F_SETFL, O_NONBLOCK);
  bool handedOver = WriteAll(in.writeEnd(), text, deadline, endRequested);
  if (!handedOver && endRequested()) {
    EndChild(child);
    return false;
  }
  in.closeWrite();
  const Wait end = WaitForChild(child, deadline, leaveRequested);
  return handedOver && end != Wait::Failed;
}

}  // namespace platform
