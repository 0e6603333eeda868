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

constexpr const char* kHelp =
    "Usage: pickwell            run it in the directory of your lottery files\n"
    "       pickwell --help     this text\n"
    "       pickwell --version  the version\n"
    "\n"
    "Keeps the drawings of a numbers lottery (pick-3 to pick-7) and works on them:\n"
    "statistics, quick picks, number systems (wheels) and the winner's circle, on\n"
    "a full screen of at least 80 x 25 in UTF-8.\n"
    "\n"
    "Keys: F1 to F9 choose in the main menu; in forms End accepts, Esc abandons and\n"
    "F1 shows the editing keys; in reports any key pages, F10 prints, Esc leaves;\n"
    "Ctrl-C ends the program anywhere.\n"
    "\n"
    "Files, in the current directory: NAME.DAT (a lottery's drawings), NAME.PIK\n"
    "(quick picks), NAME.TIK (tickets), WHEEL5.SYS, WHEEL6.SYS and WHEEL7.SYS (the\n"
    "number systems, copied from share/pickwell beside the program on first use).\n"
    "\n"
    "Environment: TERM; NO_COLOR (set: monochrome); LPDEST or PRINTER (where lp\n"
    "prints).\n"
    "\n"
    "More in man pickwell. Companions: pickwell-data (CSV import and export, check\n"
    "and repair of data files), pickwell-wheels (makes and checks number systems).\n";

// The program runs without arguments; --help and --version are the courtesies of a command.
bool HandledArguments(int argc, char** argv, int& exitCode) {
  if (argc <= 1) return false;
  const std::string argument = argv[1];
  if (argc == 2 && (argument == "--help" || argument == "-h")) {
    std::cout << kHelp;
    exitCode = 0;
    return true;
  }
  if (argc == 2 && argument == "--version") {
    std::cout << kVersion << "\n";
    exitCode = 0;
    return true;
  }
  std::cerr << "pickwell takes no arguments: run it in the directory that holds your lottery files.\n"
               "pickwell --help says more.\n";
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
