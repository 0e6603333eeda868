// pickwell-data: imports and exports a lottery's drawings as CSV, checks and repairs its data file.
#include <csignal>
#include <iostream>

#include "data_tool.h"
#include "ui/platform/files.h"
#include "ui/platform/standard_output.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void NoteInterrupt(int) { gInterrupted = 1; }

// An interrupt is noted, not obeyed at once: a file being written is finished whole, and the tool says what
// became of it.
void NoteInterrupts() {
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  NoteInterrupts();
  std::unique_ptr<ui::FileSystem> files = ui::MakePosixFileSystem();
  datatool::ToolEnvironment env{*files, std::cin, std::cout, std::cerr, [] { return gInterrupted != 0; }};
  env.colour = ui::StandardOutputTakesColour();
  return datatool::RunDataTool(argc, argv, env);
}
