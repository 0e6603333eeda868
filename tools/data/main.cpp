// pickwell-data: imports and exports a lottery's drawings as CSV, checks and repairs its data file.
#include <iostream>

#include "data_tool.h"
#include "ui/platform/files.h"
#include "ui/platform/standard_output.h"
#include "ui/platform/stop_signals.h"

int main(int argc, char** argv) {
  ui::stop_signals::Catch();
  std::unique_ptr<ui::FileSystem> files = ui::MakePosixFileSystem();
  datatool::ToolEnvironment env{*files, std::cin, std::cout, std::cerr, [] { return ui::stop_signals::Arrived(); }};
  env.colour = ui::StandardOutputTakesColour();
  return datatool::RunDataTool(argc, argv, env);
}
