// Pickwell: keeps the drawings of a numbers lottery and works on them, in the current directory.
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/shell.h"
#include "ui/console.h"
#include "ui/platform/files.h"
#include "ui/platform/platform.h"
#include "ui/platform/terminal.h"

namespace {

constexpr const char* kVersion = "PICKWELL, Version 3.2S";

// The program takes no arguments; --version is the one courtesy.
bool HandledArguments(int argc, char** argv, int& exitCode) {
  if (argc <= 1) return false;
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << kVersion << "\n";
    exitCode = 0;
    return true;
  }
  std::cerr << "usage: pickwell   (no arguments: run it in the folder that holds your lottery files)\n";
  exitCode = 2;
  return true;
}

int Run() {
  std::unique_ptr<ui::Terminal> terminal = ui::OpenCursesTerminal();
  if (!terminal) return 1;
  std::unique_ptr<ui::FileSystem> files = ui::MakePosixFileSystem();
  ui::SystemClock clock;
  ui::StdRandom random;
  random.seedFromSystem(clock);
  ui::SpoolerPrinter printer;
  ui::SystemMemory memory;
  ui::Platform platform{*terminal, *files, printer, clock, random, memory};

  const app::RunEnd end = app::RunPickwell(platform);
  ui::CloseCursesTerminal();
  if (end == app::RunEnd::Quit) std::cout << "\nThanks for using Pickwell!\n" << std::flush;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  if (HandledArguments(argc, argv, exitCode)) return exitCode;
  try {
    return Run();
  } catch (const std::exception& failure) {
    // Nothing is meant to be thrown; if something is (memory running out), leave a usable terminal behind.
    ui::CloseCursesTerminal();
    std::cerr << "pickwell: " << failure.what() << "\n";
    return 1;
  }
}
