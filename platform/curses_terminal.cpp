// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: the 80 x 25 grid drawn on ncursesw, keys and mouse read back as DOS key codes.
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <exception>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/curses_colours.h"
#include "platform/curses_keys.h"
#include "platform/keys.h"
#include "platform/session_signals.h"
#include "platform/terminal.h"
#include "platform/terminfo.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>

namespace platform {
namespace {

constexpr int kEscapeDelayMs = 25;
// Mouse reports that come by a channel of their own (gpm on the Linux console) cannot be waited for beside
// the keyboard: there the wait for input looks for them this often.
constexpr int kOtherMouseChannelMs = 100;
constexpr int kLongestTone = 5000;

// ncurses is one per process, so its session is too.
struct Session {
  bool open = false;
  bool linuxConsole = false;
  bool xtermMouse = false;  // the terminal takes xterm's mouse modes
  std::terminate_handler previousTerminate = nullptr;
};
Session gSession;

void RestoreOnTerminate() {
  CloseCursesTerminal();
  if (gSession.previousTerminate != nullptr) gSession.previousTerminate();
  std::abort();
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The glyphs need a UTF-8 locale. An unset locale (plain ASCII) is taken to mean a UTF-8 terminal, as
// nearly every terminal is; any other character set gets the ASCII stand-ins.
bool ChooseLocale() {
  std::setlocale(LC_CTYPE, "");
  if (LocaleIsUtf8()) return true;
  const char* codeset = nl_langinfo(CODESET);
  const bool plainAscii = codeset != nullptr && std::strcmp(codeset, "ANSI_X3.4-1968") == 0;
  if (plainAscii && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && LocaleIsUtf8()) return true;
  return false;
}

bool NoColourWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

// Control strings ncurses does not know of go straight to the terminal, after what ncurses has written.
void WriteToTerminal(const std::string& bytes) {
  std::fflush(stdout);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return;  // a terminal that takes no output has nothing to set
    done += static_cast<std::size_t>(written);
  }
}

void DefineExtraKeys() {
  for (const curses_keys::ExtraSequence& extra : curses_keys::ExtraSequences()) {
    const std::string bytes(extra.bytes);
    define_key(bytes.c_str(), extra.cursesKey);
  }
}

constexpr mmask_t kButtonsAndWheel = BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON3_PRESSED | BUTTON3_CLICKED |
                                     BUTTON4_PRESSED | BUTTON5_PRESSED;
constexpr const char* kAnyMotionOn = "\033[?1003h";
constexpr const char* kAnyMotionOff = "\033[?1003l";

bool TakesXtermMouseModes() {
  const char* mouseKey = tigetstr(const_cast<char*>("kmous"));
  return mouseKey != nullptr && mouseKey != reinterpret_cast<char*>(-1) && std::strncmp(mouseKey, "\033[", 2) == 0;
}

// Buttons and the wheel only: ncurses asks xterm-like terminals for button reports.
void EnableMouse() {
  if (mousemask(kButtonsAndWheel, nullptr) == 0) return;
  mouseinterval(0);
  gSession.xtermMouse = TakesXtermMouseModes();
}

// ncurses sends its button-report mode at once on every mask change. On xterm-like terminals moves need
// the any-motion mode on top of it; leaving that mode ends every report there, so it is left first and
// the button mode asked for after.
void ReportMouseMoves(bool on) {
  if (!on && gSession.xtermMouse) WriteToTerminal(kAnyMotionOff);
  mousemask(on ? kButtonsAndWheel | REPORT_MOUSE_POSITION : kButtonsAndWheel, nullptr);
  if (on && gSession.xtermMouse) WriteToTerminal(kAnyMotionOn);
}

// The terminal as the shell had it: cursor, screen and modes back, no mouse reports, the console's bell.
void LeaveScreenModes() {
  curs_set(1);
  endwin();
  // Whatever the program last asked for, no mouse report may reach the shell.
  if (gSession.xtermMouse) WriteToTerminal(kAnyMotionOff);
  if (gSession.linuxConsole) WriteToTerminal("\033[10]\033[11]");  // the console's own bell pitch and length
}

class CursesTerminal : public Terminal {
 public:
  CursesTerminal(bool colour, bool unicode) : colour_(colour), unicode_(unicode), pairs_(colour ? COLOR_PAIRS : 0) {
    // What is cleared beyond the grid, and the size notice, in light grey on black too.
    if (colour_) {
      cchar_t blank{};
      const wchar_t space[2] = {L' ', L'\0'};
      setcchar(&blank, space, A_NORMAL, static_cast<NCURSES_PAIRS_T>(plainPair()), nullptr);
      wbkgrndset(stdscr, &blank);
    }
  }
  ~CursesTerminal() override { CloseCursesTerminal(); }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Grid& screen) override {
    answerSignals();
    kept_ = screen;
    if (gSession.open) draw();
  }

  int readKey() override {
    for (;;) {
      answerSignals();
      if (!gSession.open) endWithoutTerminal();
      if (tooSmall_) pending_.clear();
      clickCol_ = 0;
      clickRow_ = 0;
      if (!pending_.empty()) {
        const int code = pending_.front();
        pending_.pop_front();
        return code;
      }
      const int code = readOne();
      if (code != curses_keys::kIgnored && !tooSmall_) return code;
    }
  }

  void tone(int hz, int ms) override {
    if (!gSession.open) return;
    ms = std::clamp(ms, 0, kLongestTone);
    if (gSession.linuxConsole) {
      WriteToTerminal("\033[10;" + std::to_string(std::clamp(hz, 21, 32767)) + "]\033[11;" + std::to_string(ms) + "]");
    }
    beep();
    napms(ms);
    answerSignals();
  }

  void pause(int ms) override {
    if (gSession.open) {
      wrefresh(stdscr);
      napms(std::clamp(ms, 0, kLongestTone));
    }
    answerSignals();
  }

  bool hasColour() const override { return colour_; }

  bool lastClick(int& col, int& row) const override {
    if (clickCol_ <= 0 || clickRow_ <= 0) return false;
    col = clickCol_;
    row = clickRow_;
    return true;
  }

  void reportPointerMoves(bool on) override {
    if (on == movesOn_) return;
    movesOn_ = on;
    mouse_.reportMoves(on);
    if (!on) pending_.clear();  // only the rest of a long move ever waits
    if (gSession.open) ReportMouseMoves(on);
  }

 private:
  // What the signal handlers noted is answered here, between the program's own steps.
  void answerSignals() {
    if (const int signalNumber = session_signals::EndingSignal(); signalNumber != 0) {
      CloseCursesTerminal();
      std::exit(128 + signalNumber);
    }
    if (session_signals::TakeSuspendRequest() && gSession.open) suspend();
  }

  // Ctrl-Z: the shell has the terminal as it left it while the program is stopped; on going on, the
  // program's modes come back with the next refresh and the screen is drawn afresh, as the shell has
  // written over it meanwhile.
  void suspend() {
    LeaveScreenModes();
    session_signals::StopUntilContinued();
    redrawAfterResize();
    if (movesOn_) ReportMouseMoves(true);
  }

  // No key can come once the terminal is closed; waiting would hang for ever.
  [[noreturn]] static void endWithoutTerminal() {
    std::fprintf(stderr, "pickwell: a key was awaited after the terminal was closed.\n");
    std::exit(1);
  }

  // A read that fails while the terminal has gone away would fail for ever: end as on a hang-up.
  static void endOnHangUp() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      session_signals::NoteEnding(SIGHUP);
    }
  }

  // Sleeps until the terminal has input or a signal (a resize among them) arrived: no timer wakes an
  // idle program.
  static void waitForInput() {
    std::array<pollfd, 2> waits{pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{session_signals::WakeDescriptor(), POLLIN, 0}};
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    const bool mouseElsewhere = has_mouse() && !gSession.xtermMouse;
    poll(waits.data(), count, mouseElsewhere ? kOtherMouseChannelMs : -1);
    session_signals::TakeWakes();
  }

  // Reads never wait inside ncurses (but for the rest of an escape sequence): what it holds is taken
  // first, and only then the program sleeps in waitForInput.
  int readOne() {
    wint_t ch = 0;
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) {
      endOnHangUp();
      waitForInput();
      return curses_keys::kIgnored;
    }
    if (got == KEY_CODE_YES) return fromKeyCode(static_cast<int>(ch));
    return curses_keys::FromCharacter(static_cast<std::uint32_t>(ch));
  }

  int fromKeyCode(int cursesKey) {
    if (cursesKey == KEY_RESIZE) {
      redrawAfterResize();
      return curses_keys::kIgnored;
    }
    if (cursesKey == KEY_MOUSE) return fromMouse();
    int code = curses_keys::FromCursesKey(cursesKey);
    if (code == curses_keys::kIgnored && cursesKey > KEY_MAX) {
      const char* name = keyname(cursesKey);
      if (name != nullptr) code = curses_keys::FromExtendedKeyName(name);
    }
    return code;
  }

  int fromMouse() {
    MEVENT event{};
    if (getmouse(&event) != OK) return curses_keys::kIgnored;
    const curses_keys::MouseKeys keys = mouse_.translate(event.x, event.y, static_cast<std::uint64_t>(event.bstate));
    clickCol_ = keys.col;
    clickRow_ = keys.row;
    // The first key goes out now, the rest of a long move waits its turn.
    for (int more = 1; more < keys.count; ++more) pending_.push_back(keys.code);
    return keys.code;
  }

  void redrawAfterResize() {
    wipeFirst_ = true;
    clearok(stdscr, TRUE);
    draw();
  }

  void draw() {
    int rows = 0;
    int cols = 0;
    getmaxyx(stdscr, rows, cols);
    tooSmall_ = rows < Grid::kRows || cols < Grid::kCols;
    if (tooSmall_) {
      drawSizeNotice(cols, rows);
      wipeFirst_ = true;
      return;
    }
    // Whatever lies beyond the grid on a larger terminal is cleared once, not on every call.
    if (wipeFirst_) {
      werase(stdscr);
      wipeFirst_ = false;
    }
    for (int row = 1; row <= Grid::kRows; ++row) drawRow(row);
    placeCursor();
    wrefresh(stdscr);
  }

  void drawRow(int row) {
    std::array<cchar_t, Grid::kCols + 1> line{};
    for (int col = 1; col <= Grid::kCols; ++col) {
      setCell(line[static_cast<std::size_t>(col - 1)], kept_.at(col, row));
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, line.data(), Grid::kCols);
  }

  void setCell(cchar_t& target, Cell cell) {
    wchar_t text[2] = {glyph(cell.ch), L'\0'};
    int pair = 0;
    attr_t attrs = A_NORMAL;
    const curses_colours::CellLook look =
        colour_ ? curses_colours::ColourLook(cell.attr, COLORS) : curses_colours::MonoLook(cell.attr);
    if (colour_) pair = pairOf(look.foreground, look.background);
    if (look.bold) attrs |= A_BOLD;
    if (look.blink) attrs |= A_BLINK;
    if (look.reverse) attrs |= A_REVERSE;
    setcchar(&target, text, attrs, static_cast<NCURSES_PAIRS_T>(pair), nullptr);
  }

  wchar_t glyph(std::uint8_t code) const {
    if (!unicode_) return static_cast<wchar_t>(Cp437ToAscii(code));
    const auto wide = static_cast<wchar_t>(Cp437ToUnicode(code));
    // A glyph the terminal would draw over two columns (or none) would shift the rest of the row.
    return wcwidth(wide) == 1 ? wide : static_cast<wchar_t>(Cp437ToAscii(code));
  }

  int pairOf(int foreground, int background) {
    const curses_colours::PairTable::Lookup lookup = pairs_.pairFor(foreground, background);
    if (lookup.fresh) {
      init_pair(static_cast<short>(lookup.pair), static_cast<short>(foreground), static_cast<short>(background));
    }
    return lookup.pair;
  }

  int plainPair() { return pairOf(curses_colours::CursesColour(kLightGrey), curses_colours::CursesColour(kBlack)); }

  void placeCursor() {
    const Cursor& cursor = kept_.cursor;
    const bool onGrid = cursor.col >= 1 && cursor.col <= Grid::kCols && cursor.row >= 1 && cursor.row <= Grid::kRows;
    if (cursor.visible && onGrid) {
      wmove(stdscr, cursor.row - 1, cursor.col - 1);
      curs_set(1);
    } else {
      curs_set(0);
    }
  }

  void drawSizeNotice(int cols, int rows) {
    werase(stdscr);
    const std::string needed = "Pickwell needs a terminal of at least " + std::to_string(Grid::kCols) + " x " +
                               std::to_string(Grid::kRows) + ".";
    const std::string has =
        "This one is " + std::to_string(cols) + " x " + std::to_string(rows) + ": please make it larger.";
    if (rows >= 1) mvwaddnstr(stdscr, 0, 0, needed.c_str(), cols);
    if (rows >= 2) mvwaddnstr(stdscr, 1, 0, has.c_str(), cols);
    curs_set(0);
    wrefresh(stdscr);
  }

  bool colour_;
  bool unicode_;
  bool tooSmall_ = false;
  bool wipeFirst_ = true;
  curses_colours::PairTable pairs_;
  curses_keys::MouseTracker mouse_;
  bool movesOn_ = false;
  int clickCol_ = 0;  // the cell of the button press that gave the last key, 0 when none
  int clickRow_ = 0;
  std::deque<int> pending_;
  Grid kept_;
};

// Ctrl-S would stop all output until Ctrl-Q, which looks like a hang; the program has no use for either.
// ncurses keeps the modes as they are now for the program and gives the shell its own back.
void TurnFlowControlOff() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

void SetUpInput() {
  cbreak();  // not raw: Ctrl-C still raises SIGINT and Ctrl-Z suspends
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  TurnFlowControlOff();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  wtimeout(stdscr, 0);
  DefineExtraKeys();
  EnableMouse();
}

bool SetUpColour() {
  if (NoColourWanted() || !has_colors()) return false;
  if (start_color() != OK) return false;
  // 8 colours and enough pairs for the combinations a screen uses; fewer is drawn as monochrome.
  return COLORS >= 8 && COLOR_PAIRS >= 16;
}

// Until the screen has once been left and entered again, ncurses sends what it has after every cursor
// move, for programs that drive the terminal at a low level: a screen update goes out a row at a time. Once
// through that, an update goes out in one write as far as ncurses' buffer holds it ((rows + 2) x (columns
// + 6) bytes: a repaint of the whole screen in colour takes two or three).
void SendUpdatesWhole() {
  endwin();
  wrefresh(stdscr);
}

void ReportUnknownTerminal(const char* termName) {
  std::fprintf(stderr, "Pickwell does not know the terminal type \"%s\": set TERM to one this system knows.\n",
               termName);
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

std::unique_ptr<Terminal> OpenCursesTerminal() {
  if (gSession.open) return nullptr;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fprintf(stderr, "Pickwell is a full-screen program: run it in a terminal, without redirecting its input or output.\n");
    return nullptr;
  }
  const char* termName = std::getenv("TERM");
  if (termName == nullptr || termName[0] == '\0') {
    std::fprintf(stderr, "Pickwell cannot tell what terminal this is: set TERM (for example TERM=xterm-256color).\n");
    return nullptr;
  }
  // A type the system does not know, or one that cannot place the cursor ("dumb"), cannot show a screen.
  if (!IsFullScreenTerminal(termName)) {
    ReportUnknownTerminal(termName);
    return nullptr;
  }
  const bool unicode = ChooseLocale();
  // Caught before ncurses starts, so that it leaves these signals to the program.
  session_signals::Catch();
  SCREEN* screen = newterm(termName, stdout, stdin);
  if (screen == nullptr) {
    session_signals::Release();
    ReportUnknownTerminal(termName);
    return nullptr;
  }
  set_term(screen);
  // Looking for typed-ahead keys in the middle of an update would send it in pieces.
  typeahead(-1);
  gSession.open = true;
  static bool exitHooksSet = false;
  if (!exitHooksSet) {
    exitHooksSet = true;
    std::atexit(CloseCursesTerminal);
    gSession.previousTerminate = std::set_terminate(RestoreOnTerminate);
  }
  gSession.linuxConsole = StartsWith(termName, "linux");
  gSession.xtermMouse = false;
  SetUpInput();
  // ncurses' own resize handler is in place now.
  session_signals::WakeOnResize();
  const bool colour = SetUpColour();
  SendUpdatesWhole();
  return std::make_unique<CursesTerminal>(colour, unicode);
}

void CloseCursesTerminal() {
  if (!gSession.open) return;
  gSession.open = false;
  LeaveScreenModes();
  session_signals::Release();
}

}  // namespace platform
