// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-data: imports and exports a lottery's drawings as CSV, checks and repairs its data file.
#include <iostream>

#include "data_tool.h"
#include "platform/files.h"
#include "platform/standard_output.h"
#include "platform/stop_signals.h"

int main(int argc, char** argv) {
  platform::stop_signals::Catch();
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  datatool::ToolEnvironment env{*files, std::cin, std::cout, std::cerr, [] { return platform::stop_signals::Arrived(); }};
  env.colour = platform::StandardOutputTakesColour();
  return datatool::RunDataTool(argc, argv, env);
}
