// SPDX-License-Identifier: GPL-3.0-or-later
// Pickwell: keeps the drawings of a numbers lottery and works on them, in the current directory.
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/shell.h"
#include "ui/console.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "version/version.h"

namespace {

// Settles the command line, then sets up the platform and runs the program. HandledArguments comes
// first, so help, version and usage errors are answered without opening the terminal. Otherwise
// Run opens it, builds the platform objects, hands them to RunPickwell and closes the terminal
// again. An exception out of Run ends in main, which also closes the terminal before it reports.
constexpr const char* kUsage = "usage: pickwell [--help | --version]\n";

// The raw string starts with a line break, which leaves a blank line between the usage line and
// the help.
constexpr const char* kHelp = R"(
Pickwell keeps the drawings of your numbers lotteries and works on them:
statistics, quick picks, number systems (wheels) and the winner's circle.
Start it without arguments in the folder that holds your lottery files, in a
terminal of at least 80 x 25. "man pickwell" tells more.

Keys
  F1-F9, Enter     choose in the main menu; arrows, Home, End move the bar
  Esc              leave a screen or abandon a form; in a menu, go to Quit
  End              accept a form; Tab or Enter, Shift-Tab: next, previous field
  F1 in a form     show the editing keys (Ins, Del, Backspace, Alt-D)
  F10 on a report  print it
  Ctrl-Z           suspend; the shell's fg brings Pickwell back

Files, in the current folder
  *.DAT            lottery data files, one for each lottery
  *.PIK            pick files, written by Quick Picks
  *.TIK            ticket files, written by Number Systems, checked by
                   Winner's Circle
  WHEEL5.SYS, WHEEL6.SYS, WHEEL7.SYS
                   the number systems for pick-5, 6 and 7 games

Environment
  TERM             the terminal type: one this system knows, with cursor moves
  NO_COLOR         set and not empty: monochrome colours
  PRINTER, LPDEST  where lp sends printed reports (else the default printer)
  LANG, LC_ALL     a UTF-8 locale shows the line and block characters
)";

// Keeps a wrong command line apart from exit code 1, given when the terminal does not open or an
// exception ends the run.
constexpr int kUsageError = 2;

// What is wrong with the arguments, naming the first that cannot be taken.
std::string ArgumentFault(char** argv) {
  // Needs at least one argument. The branch below also reads argv[2], which is there because
  // HandledArguments answers these options itself when they stand alone. For "--help x" the fault
  // names x.
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "--version") {
    return "\"" + std::string(argv[2]) + "\" after " + first + ": " + first + " stands alone";
  }
  // An empty argument is not taken for an option and gets the last message.
  if (!first.empty() && first[0] == '-') return "\"" + first + "\" is no option of pickwell";
  return "\"" + first + "\" is not taken: pickwell reads the lottery files of the folder it is started in";
}

// The program takes no arguments; --help and --version are the courtesies.
bool HandledArguments(int argc, char** argv, int& exitCode) {
  // False tells main to start the program; exitCode is then left as it was.
  if (argc <= 1) return false;
  // With two or more arguments this stays empty and matches no option, so "--version x" ends as a
  // usage error instead of printing the version.
  const std::string argument = argc == 2 ? argv[1] : "";
  if (argument == "--version") {
    std::cout << pickwell::VersionLine("pickwell") << "\n";
    exitCode = 0;
  } else if (argument == "--help" || argument == "-h") {
    std::cout << kUsage << kHelp;
    exitCode = 0;
  } else {
    std::cerr << kUsage << "pickwell: " << ArgumentFault(argv) << "\n";
    exitCode = kUsageError;
  }
  return true;
}

// Returns the exit code: 1 when no terminal could be opened, otherwise 0, also when RunPickwell
// ended early.
int Run() {
  std::unique_ptr<platform::Terminal> terminal = platform::OpenCursesTerminal();
  if (!terminal) return 1;
  std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  platform::SystemClock clock;
  platform::StdRandom random;
  random.seedFromSystem(clock);
  platform::SpoolerPrinter printer;
  platform::SystemMemory memory;
  // Built from the objects above, so it is declared after them and destroyed before them.
  platform::Platform platform{*terminal, *files, printer, clock, random, memory};

  const app::RunEnd end = app::RunPickwell(platform);
  // Curses must give the screen back before the farewell is printed, so that the text goes to the
  // ordinary terminal. Only a run that ended by quitting gets it.
  platform::CloseCursesTerminal();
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
    platform::CloseCursesTerminal();
    std::cerr << "pickwell: " << failure.what() << "\n";
    return 1;
  }
}
