// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// pickwell-data: the command line, its four commands and what they print.
#include <functional>
#include <iosfwd>

#include "platform/files.h"

namespace datatool {

struct ToolEnvironment {
  platform::FileSystem& files;
  std::istream& in;   // a results file named "-"
  std::ostream& out;
  std::ostream& err;
  std::function<bool()> interrupted = [] { return false; };  // a signal asked the tool to stop
  bool colour = false;  // standard output is a terminal that may show colours
};

// Exit statuses.
constexpr int kDone = 0;
constexpr int kFailed = 1;      // nothing written; check: the file has faults
constexpr int kPartly = 2;      // written, but rows were refused or drawings left out
constexpr int kUsage = 2;       // the command line was wrong; nothing done
constexpr int kInterrupted = 130;

// After a write that put the file in place: the warning it left (written, but not confirmed on the disk).
void WarnAboutWrite(ToolEnvironment& env, const std::string& warning);

int RunDataTool(int argc, const char* const* argv, ToolEnvironment& env);

}  // namespace datatool
