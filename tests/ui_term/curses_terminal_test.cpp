// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal driven through a pseudo-terminal: what it draws, the keys it reads, how it ends.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/keys.h"
#include "ui/screen.h"
#include "platform/terminal.h"

namespace {

namespace key = platform::key;
using Clock = std::chrono::steady_clock;

// Runs the curses terminal in a forked child on a pseudo-terminal, with the tests acting as both
// keyboard and display. Bytes sent to the master side reach the child as typed input. What it
// draws comes back through the master as text, and the keys it decodes come back as ints over a
// separate pipe, so the two streams never mix. Nothing is read in the background: output and
// results grow only while a waiting method of TerminalChild pumps. A test therefore checks
// started() first, then waits for a key or a text before it judges output or modes.
struct ChildSetting {
  int cols = 80;
  int rows = 25;
  const char* term = "xterm-256color";
  const char* noColor = nullptr;  // the NO_COLOR value, or unset
};

// Repeats after a short write until all bytes are out. On an error it gives up without a word, so
// the reading side notices only through a timeout or a closed pipe.
void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t done = write(fd, bytes, size);
    if (done <= 0) return;
    bytes += done;
    size -= static_cast<std::size_t>(done);
  }
}

// The child: opens the terminal, reports whether it has colours, draws a grid, then reports every key;
// after a mouse button the cell it was pressed on (0, 0 when the terminal cannot tell). "m" turns
// pointer moves on and "n" off before they are reported; after a "!" it sounds the error beep's first tone.
[[noreturn]] void RunTerminal(int results, const ChildSetting& setting) {
  // The environment has to be ready before the terminal is opened, because curses takes the
  // terminal type and the character encoding from it. Only the child's copy changes, so one case
  // cannot affect the next.
  setenv("TERM", setting.term, 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  if (setting.noColor != nullptr) {
    setenv("NO_COLOR", setting.noColor, 1);
  } else {
    // Removes a NO_COLOR inherited from whoever runs the tests, which would otherwise decide the
    // result.
    unsetenv("NO_COLOR");
  }
  std::unique_ptr<platform::Terminal> terminal = platform::OpenCursesTerminal();
  // _exit skips the exit handlers and stdio buffers copied from the test runner. The results pipe
  // closes without a single int, and the parent takes that as "not started".
  if (!terminal) _exit(2);
  // Sent as an int because the parent cuts the whole pipe into ints; a bool would shift every
  // value after it.
  const int colour = terminal->hasColour() ? 1 : 0;
  WriteAll(results, &colour, sizeof colour);
  ui::Screen screen;
  screen.write(1, 1, "PICKWELL", platform::Attr(platform::kWhite, platform::kRed));
  screen.put(3, 2, {ui::cp437::kLightShade, platform::Attr(platform::kBlack, platform::kBlue)});
  screen.put(4, 2, {ui::cp437::kArrowRight, platform::Attr(platform::kYellow, platform::kBlue)});
  terminal->present(screen);
  // There is no way out of this loop: the child runs until a signal ends it.
  for (;;) {
    const int code = terminal->readKey();
    // Switched before the key is reported, so a parent that has received the 'm' or 'n' knows the
    // request was already made.
    if (code == 'm' || code == 'n') terminal->reportPointerMoves(code == 'm');
    WriteAll(results, &code, sizeof code);
    if (code == key::kLeftButton || code == key::kRightButton) {
      // A button thus takes three ints on the pipe: key, column, row. ButtonAndCell reads them
      // back in that order, so both sides must change together.
      int cell[2] = {0, 0};
      if (!terminal->lastClick(cell[0], cell[1])) cell[0] = cell[1] = 0;
      WriteAll(results, cell, sizeof cell);
    }
    // Comes after the report, so the parent can read the '!' without waiting for the tone.
    if (code == '!') terminal->tone(800, 150);
  }
}

// Owns the child process, the master side of its terminal and the read end of the results pipe.
// Copying is deleted because two owners would kill the same process and close the same descriptors
// twice.
class TerminalChild {
 public:
  // Returns once the child has reported its colours, has ended, or five seconds have passed. A
  // failed pipe or fork does not throw; it shows as started() being false.
  explicit TerminalChild(const ChildSetting& setting = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    winsize size{};
    size.ws_col = static_cast<unsigned short>(setting.cols);
    size.ws_row = static_cast<unsigned short>(setting.rows);
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    // The size goes in with the fork, so the child sees it from its very first look at the
    // terminal. In the child, standard input, output and error are all the new terminal, which is
    // why its error messages also land in output_.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(pipeFds[0]);
      RunTerminal(pipeFds[1], setting);
    }
    // The child must hold the only write end. With this copy open, the read end would never report
    // the end of the pipe, and a child that failed to start would cost the full timeout.
    close(pipeFds[1]);
    results_ = pipeFds[0];
    // The first int on the pipe is the colour flag, not a key, so it is taken here before a test
    // can call nextKey().
    const std::optional<int> colour = nextResult(5000);
    started_ = colour.has_value();
    hasColour_ = colour.value_or(0) == 1;
  }

  ~TerminalChild() {
    // Once endWith has reaped the child, its process number may belong to another process, so it
    // must not be signalled again. SIGKILL is used because it cannot be caught, and waitpid then
    // leaves no zombie behind.
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (results_ >= 0) close(results_);
  }

  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  bool started() const { return started_; }
  bool hasColour() const { return hasColour_; }
  // The text is only ever appended to, so an offset taken from it stays good while more is read.
  const std::string& output() const { return output_; }

  void send(std::string_view bytes) { WriteAll(master_, bytes.data(), bytes.size()); }

  std::optional<int> nextKey(int timeoutMs = 3000) { return nextResult(timeoutMs); }

  // Waits until the text is drawn at or after the offset `from` of the output.
  bool waitForOutput(std::string_view text, int timeoutMs = 3000, std::size_t from = 0) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Searches the collected text rather than the latest read, so a text split over two reads is
    // still found. The search comes before the look at the clock: text already there succeeds even
    // with no time left.
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() >= deadline) return false;
      pump(20);
    }
    return true;
  }

  void resize(int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    // Setting a new size on the master makes the kernel send SIGWINCH to the foreground process
    // group of the terminal, just as a resized window would.
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // The modes of the terminal the child runs on, as it has set them (or as they were given back).
  termios modes() const {
    termios now{};
    // Asked through the master, which this object keeps open, so the modes can still be read after
    // the child has ended.
    tcgetattr(master_, &now);
    return now;
  }

  // Call only after started() has been checked: pid_ is -1 when the fork failed, and kill takes -1
  // as every process it may signal.
  void signal(int signalNumber) { kill(pid_, signalNumber); }

  // Sends the signal and waits for the child's end; the exit code, or -1.
  int endWith(int signalNumber) {
    kill(pid_, signalNumber);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      // Keeps reading while waiting, because a child writing its last sequences into a full
      // terminal would block and never exit.
      pump(20);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        // Picks up what the child wrote between the last pump and its exit, such as the sequences
        // that give the screen back.
        pump(0);
        // A child killed by the signal itself also gives -1, so only one that caught the signal
        // and exited by its own code can match an expected exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

 private:
  std::optional<int> nextResult(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Queued values are handed out before the closed pipe is considered, so keys reported just
    // before the child ended are not lost.
    while (results.empty()) {
      if (resultsClosed_ || Clock::now() >= deadline) return std::nullopt;
      pump(20);
    }
    const int value = results.front();
    results.pop_front();
    return value;
  }

  // Drains what the child draws (so it never blocks on a full terminal) and collects its results.
  void pump(int waitMs) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {results_, POLLIN, 0}};
    // A closed pipe is left out of the poll: it would be reported as hung up at once every time,
    // and the waiting loops would spin instead of sleeping.
    if (poll(fds, resultsClosed_ ? 1 : 2, waitMs) <= 0) return;
    char buffer[4096];
    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
    }
    // At the end of the pipe poll may report POLLHUP without POLLIN, so both lead to the read
    // whose 0 marks the end.
    if (!resultsClosed_ && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t got = read(results_, buffer, sizeof buffer);
      if (got == 0) resultsClosed_ = true;  // the child has ended
      // One read may hold several reports. With 4-byte ints, a button and its cell are 12 bytes,
      // giving values at offsets 0, 4 and 8; a read of 0 or -1 gives none.
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(int)) <= got; at += static_cast<ssize_t>(sizeof(int))) {
        int value = 0;
        // Copied rather than cast, because the char buffer need not be aligned for an int.
        std::memcpy(&value, buffer + at, sizeof value);
        results.push_back(value);
      }
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int results_ = -1;
  bool started_ = false;
  bool hasColour_ = false;
  bool ended_ = false;
  bool resultsClosed_ = false;
  // Values received but not yet asked for, oldest first.
  std::deque<int> results;
  std::string output_;
};

TEST(CursesTerminal, DrawsTheGridWithPcGlyphs) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  EXPECT_TRUE(child.waitForOutput("PICKWELL"));
  EXPECT_TRUE(child.waitForOutput("\u2591")) << "the light shade, code 176";
  EXPECT_TRUE(child.waitForOutput("\u25BA")) << "the right pointer, code 16";
}

TEST(CursesTerminal, KeySequencesOfTheCommonTerminalsArriveAsDosCodes) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  struct Case {
    std::string_view bytes;
    int dos;
  };
  // Terminals spell the same key differently, so several rows lead to one code; in "\033[1;5H" the
  // modifier is dropped and plain Home remains.
  const Case cases[] = {
      {"\033[1~", key::kHome}, {"\033OH", key::kHome}, {"\033[H", key::kHome}, {"\033[7~", key::kHome},
      {"\033[1;5H", key::kHome}, {"\033[4~", key::kEnd}, {"\033OF", key::kEnd}, {"\033[F", key::kEnd},
      {"\033[8~", key::kEnd}, {"\033[2~", key::kIns}, {"\033[3~", key::kDel}, {"\033[5~", key::kPgUp},
      {"\033[6~", key::kPgDn}, {"\033OA", key::kUp}, {"\033[B", key::kDown}, {"\033OD", key::kLeft},
      {"\033[C", key::kRight}, {"\033[Z", key::kShiftTab}, {"\033OP", key::kF1}, {"\033[[A", key::kF1},
      {"\033[[E", key::kF5}, {"\033[17~", key::kF6}, {"\033[20~", key::kF9}, {"\033[21~", key::kF10},
      {"\033d", key::kAltD}, {"\033D", key::kAltD}, {"\r", key::kEnter}, {"\x7f", key::kBackspace},
      {"\b", key::kBackspace}, {"\t", key::kTab}, {"y", 'y'}, {"7", '7'},
  };
  for (const Case& c : cases) {
    // Each answer is awaited before the next sequence goes out, so the end of one cannot be read
    // together with the start of another.
    child.send(c.bytes);
    EXPECT_EQ(child.nextKey(), std::optional<int>(c.dos)) << "sent ESC" << c.bytes.substr(1);
  }
}

TEST(CursesTerminal, ALoneEscAnswersAtOnceAndEscThenDIsAltD) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  const auto sent = Clock::now();
  child.send("\033");
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kEsc));
  // ncurses by default waits a full second after an Esc for the rest of a sequence; an answer
  // below that shows a shorter delay is in force.
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(1000));
  // Typed by hand: Esc, then d a moment later but within the escape delay.
  child.send("\033");
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  child.send("d");
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kAltD));
  // Esc, then another key after the delay: two keys.
  child.send("\033");
  // Waiting for the Esc to be reported proves that the delay has run out, so the d that follows
  // cannot join it.
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kEsc));
  child.send("d");
  EXPECT_EQ(child.nextKey(), std::optional<int>('d'));
}

// A mouse button's key followed by the cell the child reported for it.
std::vector<int> ButtonAndCell(TerminalChild& child) {
  std::vector<int> got;
  // A value that does not arrive becomes -1, so a missing report fails the comparison.
  for (int i = 0; i < 3; ++i) got.push_back(child.nextKey().value_or(-1));
  return got;
}

TEST(CursesTerminal, MouseButtonsArriveWithTheirCellAndTheWheelAsMoves) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  child.send("\033[<0;10;5M");  // left press at column 10, row 5
  EXPECT_EQ(ButtonAndCell(child), (std::vector<int>{key::kLeftButton, 10, 5}));
  child.send("\033[<0;10;5m");  // release: no key
  child.send("\033[<2;80;25M");  // right press in the last cell
  EXPECT_EQ(ButtonAndCell(child), (std::vector<int>{key::kRightButton, 80, 25}));
  child.send("\033[<64;10;5M");  // wheel up
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kMouseUp));
  child.send("\033[<65;10;5M");  // wheel down
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kMouseDown));
  // A plain key at the end shows that neither the release nor the wheel left an extra key in the
  // queue.
  child.send("y");
  EXPECT_EQ(child.nextKey(), std::optional<int>('y'));
}

TEST(CursesTerminal, PointerMovesArriveOnlyWhileAskedFor) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.waitForOutput("PICKWELL"));
  // The grid is drawn by now, so what the terminal switches on when it opens is already in the
  // output.
  EXPECT_EQ(child.output().find("\033[?1003h"), std::string::npos) << "no any-motion mode at the start";
  child.send("\033[<35;10;5M\033[<35;10;9M\033[<35;20;9M");  // moves while off: no key
  // Keys arrive in the order sent, so a z that comes first proves the moves before it gave
  // nothing, without waiting for a timeout.
  child.send("z");
  EXPECT_EQ(child.nextKey(), std::optional<int>('z'));

  child.send("m");
  EXPECT_EQ(child.nextKey(), std::optional<int>('m'));
  EXPECT_TRUE(child.waitForOutput("\033[?1003h"));
  child.send("\033[<35;10;5M");  // the first move only sets the place
  // Row 5 to row 7 gives one key per row, hence two.
  child.send("\033[<35;10;7M");  // two rows down
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kMouseDown));
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kMouseDown));
  // Column 10 to column 13 gives a single key; a second one would turn up in the button check
  // below and fail it.
  child.send("\033[<35;13;7M");  // three columns right
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kMouseRight));
  child.send("\033[<0;13;7M");  // buttons still come with their cell
  EXPECT_EQ(ButtonAndCell(child), (std::vector<int>{key::kLeftButton, 13, 7}));

  child.send("n");
  EXPECT_EQ(child.nextKey(), std::optional<int>('n'));
  ASSERT_TRUE(child.waitForOutput("\033[?1003l"));
  // Leaving the any-motion mode ends every report on xterm, so the button mode is asked for after it.
  const std::size_t off = child.output().rfind("\033[?1003l");
  EXPECT_TRUE(child.waitForOutput("1000h", 1000, off)) << "the button mode, after leaving the any-motion mode";
  child.send("\033[<35;13;9M\033[<35;20;9M");
  child.send("\033[<64;20;9M");  // the wheel stays
  EXPECT_EQ(child.nextKey(), std::optional<int>(key::kMouseUp));
  child.send("z");
  EXPECT_EQ(child.nextKey(), std::optional<int>('z'));
}

TEST(CursesTerminal, ASmallTerminalGetsANoticeAndKeysWaitForTheResize) {
  TerminalChild child({.cols = 80, .rows = 24});
  ASSERT_TRUE(child.started());
  EXPECT_TRUE(child.waitForOutput("Pickwell needs a terminal of at least 80 x 25."));
  EXPECT_TRUE(child.waitForOutput("This one is 80 x 24: please make it larger."));
  EXPECT_EQ(child.output().find("PICKWELL"), std::string::npos);
  child.send("a");
  // The timeout is short because running into it is the expected result.
  EXPECT_EQ(child.nextKey(300), std::nullopt) << "keys are ignored while the notice shows";
  // Enough rows but one column too few: either dimension alone keeps the notice up.
  child.resize(79, 30);
  EXPECT_TRUE(child.waitForOutput("This one is 79 x 30: please make it larger."));
  child.resize(80, 25);
  EXPECT_TRUE(child.waitForOutput("PICKWELL")) << "the kept grid comes back";
  // The b must come first: the a typed during the notice was dropped, not saved for later.
  child.send("b");
  EXPECT_EQ(child.nextKey(), std::optional<int>('b'));
}

TEST(CursesTerminal, EndingSignalsRestoreTheTerminalAndExitWith128PlusTheSignal) {
  // Each signal ends its child, so each one needs a fresh one.
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
    TerminalChild child;
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForOutput("PICKWELL"));
    // For example SIGTERM is 15, so the exit code is 143.
    EXPECT_EQ(child.endWith(signalNumber), 128 + signalNumber) << "signal " << signalNumber;
    EXPECT_NE(child.output().find("\033[?1049l"), std::string::npos) << "the shell's screen is back, signal " << signalNumber;
    EXPECT_NE(child.output().find("\033[?1003l"), std::string::npos) << "mouse moves are no longer reported";
    const termios after = child.modes();
    EXPECT_NE(after.c_lflag & ECHO, 0U) << "echo is back, signal " << signalNumber;
    EXPECT_NE(after.c_lflag & ICANON, 0U) << "line editing is back, signal " << signalNumber;
  }
}

TEST(CursesTerminal, FlowControlIsOffWhileRunningAndBackAfter) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.waitForOutput("PICKWELL"));
  EXPECT_EQ(child.modes().c_iflag & IXON, 0U) << "Ctrl-S would stop the output until Ctrl-Q";
  // With flow control on, the terminal itself would swallow Ctrl-S; here it reaches the program,
  // which must pass over it and report only the z.
  child.send("\x13z");  // Ctrl-S is no key of the program's
  EXPECT_EQ(child.nextKey(), std::optional<int>('z'));
  child.endWith(SIGTERM);
  EXPECT_NE(child.modes().c_iflag & IXON, 0U) << "the shell's flow control is back";
}

TEST(CursesTerminal, SigpipeDoesNotEndTheProgram) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  // The default action of SIGPIPE ends a process, so the answer to the y shows that the child does
  // not leave it at that.
  child.signal(SIGPIPE);
  child.send("y");
  EXPECT_EQ(child.nextKey(), std::optional<int>('y'));
}

// The child runs in a process group no shell watches over, so Ctrl-Z cannot stop it: what shows is the
// terminal given back and the screen drawn again at once.
TEST(CursesTerminal, CtrlZGivesTheTerminalBackAndRedrawsOnGoingOn) {
  TerminalChild child;
  ASSERT_TRUE(child.started());
  child.send("m");  // pointer moves on, to see them asked for again
  ASSERT_EQ(child.nextKey(), std::optional<int>('m'));
  ASSERT_TRUE(child.waitForOutput("\033[?1003h"));
  // The startup sequences are the same as those of the return, so the waits below must look only
  // at what comes after this point.
  const std::size_t before = child.output().size();
  child.send("\x1a");
  ASSERT_TRUE(child.waitForOutput("\033[?1049l", 3000, before)) << "the shell's screen";
  // Searching on from the place where the screen was left proves the order: first given back, then
  // taken again.
  const std::size_t left = child.output().find("\033[?1049l", before);
  EXPECT_TRUE(child.waitForOutput("\033[?1003l", 3000, before)) << "no mouse reports while stopped";
  EXPECT_TRUE(child.waitForOutput("\033[?1049h", 3000, left)) << "the program's screen again";
  EXPECT_TRUE(child.waitForOutput("PICKWELL", 3000, left)) << "drawn afresh";
  EXPECT_TRUE(child.waitForOutput("\033[?1003h", 3000, left)) << "pointer moves asked for again";
  EXPECT_EQ(child.modes().c_lflag & ECHO, 0U) << "the program's modes are back";
  EXPECT_EQ(child.modes().c_iflag & IXON, 0U);
  child.send("y");
  EXPECT_EQ(child.nextKey(), std::optional<int>('y'));
}

TEST(CursesTerminal, TerminalsThatCannotPlaceTheCursorAreRefusedAsUnknown) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    TerminalChild child({.term = term});
    // The child exits without reporting, which closes the pipe, so this is known as soon as it
    // ends rather than after five seconds.
    EXPECT_FALSE(child.started()) << term;
    const std::string message = std::string("Pickwell does not know the terminal type \"") + term + "\"";
    EXPECT_TRUE(child.waitForOutput(message)) << term << ": " << testing::PrintToString(child.output());
    EXPECT_EQ(child.output().find('\033'), std::string::npos) << term << ": nothing but the message is written";
  }
}

// The SGR parameters in force where `text` is drawn: the escape sequences (and shift-ins) just before it.
std::vector<std::string> SgrBefore(const std::string& output, std::string_view text) {
  // Walks backwards from the first place the text is drawn, one sequence at a time. For "ESC[1m
  // ESC[37;41m" without the space it returns "1", "41", "37": sequences keep their order, but
  // parameters within one come out reversed, so callers should only ask whether a value is
  // present.
  std::size_t at = output.find(text);
  std::vector<std::string> params;
  while (at != std::string::npos && at > 0) {
    if (output[at - 1] == '\017') {
      --at;
      continue;
    }
    if (output[at - 1] != 'm') break;
    const std::size_t start = output.rfind("\033[", at - 1);
    if (start == std::string::npos) break;
    const std::string inside = output.substr(start + 2, at - 1 - (start + 2));
    // An 'm' may also be an ordinary drawn letter. Then the stretch back to the last escape holds
    // more than digits and semicolons, and the walk stops.
    if (inside.find_first_not_of("0123456789;") != std::string::npos) break;
    std::size_t from = 0;
    for (;;) {
      // For the last parameter semi is npos; the huge length that results is cut by substr to the
      // rest of the string.
      const std::size_t semi = inside.find(';', from);
      params.insert(params.begin(), inside.substr(from, semi - from));
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
    at = start;
  }
  return params;
}

TEST(CursesTerminal, BrightForegroundsAreBoldOnEightColoursAndBrightColoursOnMore) {
  struct Case {
    const char* term;
    const char* foreground;
    bool bold;
  };
  // White (15) on red: the child's "PICKWELL".
  const Case cases[] = {{"screen", "37", true}, {"linux", "37", true}, {"xterm-256color", "97", false}};
  for (const Case& c : cases) {
    TerminalChild child({.term = c.term});
    ASSERT_TRUE(child.started()) << c.term;
    ASSERT_TRUE(child.waitForOutput("PICKWELL")) << c.term;
    const std::vector<std::string> sgr = SgrBefore(child.output(), "PICKWELL");
    auto has = [&sgr](const char* p) { return std::find(sgr.begin(), sgr.end(), p) != sgr.end(); };
    EXPECT_TRUE(has(c.foreground)) << c.term << ": " << testing::PrintToString(sgr);
    EXPECT_TRUE(has("41")) << c.term << ": red background";
    // Whole parameters are compared, so the "1" is not found inside "41". White is 30 + 7 made
    // bright by bold on eight colours, and 90 + 7, bright by itself, on more.
    EXPECT_EQ(has("1"), c.bold) << c.term << ": " << testing::PrintToString(sgr);
  }
}

TEST(CursesTerminal, ColourUnlessTheTerminalHasNoneOrNoColorIsSet) {
  struct Case {
    ChildSetting setting;
    bool colour;
  };
  const Case cases[] = {
      {{.term = "xterm-256color"}, true},
      {{.term = "screen"}, true},
      {{.term = "xterm-256color", .noColor = "1"}, false},
      {{.term = "xterm-256color", .noColor = ""}, true},
      {{.term = "xterm-mono"}, false},
  };
  for (const Case& c : cases) {
    TerminalChild child(c.setting);
    ASSERT_TRUE(child.started()) << c.setting.term;
    EXPECT_EQ(child.hasColour(), c.colour) << c.setting.term << " NO_COLOR=" << (c.setting.noColor ? c.setting.noColor : "(unset)");
  }
}

TEST(CursesTerminal, TonesSetThePitchOnTheLinuxConsoleAndRingTheBellEverywhere) {
  TerminalChild console({.term = "linux"});
  ASSERT_TRUE(console.started());
  console.send("!");
  EXPECT_EQ(console.nextKey(), std::optional<int>('!'));
  // The 800 and 150 passed to tone() appear here as pitch and length, and the bell must follow
  // them directly.
  EXPECT_TRUE(console.waitForOutput("\033[10;800]\033[11;150]\a")) << testing::PrintToString(console.output().substr(console.output().size() > 80 ? console.output().size() - 80 : 0));

  TerminalChild xterm;
  ASSERT_TRUE(xterm.started());
  xterm.send("!");
  EXPECT_EQ(xterm.nextKey(), std::optional<int>('!'));
  EXPECT_TRUE(xterm.waitForOutput("\a"));
  // Looked for only after the bell has arrived, since a pitch sequence would have come before it.
  EXPECT_EQ(xterm.output().find("\033[10;"), std::string::npos) << "only the console knows the pitch sequence";
}

TEST(CursesTerminalDeathTest, RefusesToStartWithoutATerminal) {
  // The statement runs in a process of its own, so replacing standard input does not touch the
  // test runner. Exit code 0 stands for the refusal, and the message is matched against standard
  // error.
  EXPECT_EXIT(
      {
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        std::exit(platform::OpenCursesTerminal() == nullptr ? 0 : 1);
      },
      testing::ExitedWithCode(0), "run it in a terminal");
}

}  // namespace
