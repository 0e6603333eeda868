// SPDX-License-Identifier: GPL-3.0-or-later
#include "resident_memory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace platform::resident_memory {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& name) {
  // Where the file cannot be opened the stream starts out failed, the loop never runs and the
  // answer is 0.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon is part of the match, so a longer field name that starts with this one is passed
    // over.
    if (line.rfind(name + ":", 0) != 0) continue;
    // stoull skips the leading blanks and stops at the unit: "VmRSS:   1234 kB" gives 1234, times
    // 1024 is 1263616.
    return static_cast<std::size_t>(std::stoull(line.substr(name.size() + 1))) * 1024;
  }
  return 0;
}

}  // namespace

std::size_t Now() { return StatusBytes("VmRSS"); }
std::size_t Peak() { return StatusBytes("VmHWM"); }

bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // The text sits in the stream's buffer until here; a refusal by the kernel shows in the stream's
  // state only after the flush.
  clear.flush();
  return static_cast<bool>(clear);
}

int RunForPeak(const std::vector<std::string>& argv, std::size_t& peak) {
  peak = 0;
  std::vector<char*> words;
  // These pointers borrow the strings of argv, which must stay unchanged until the spawn returns.
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failed = posix_spawn(&child, words[0], &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, so earlier children do not raise the figure.
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  peak = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // Linux gives kilobytes
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform::resident_memory
