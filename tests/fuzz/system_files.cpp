// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary pick, ticket and wheel files to the readers Number Systems and the Winner's Circle use,
// to what they compute from them, and to the screens themselves: nothing may crash, hang or touch memory
// out of range, tickets of a system that passed its check hold only picked numbers, and the files the
// screens leave are whole.
//
// Input: byte 0 chooses the game (bits 0-1: pick-5, 6 or 7), the slot to patch (bits 2-6) and whether the
// wheel file is cut short (bit 7); byte 1 is the length of the pick file, bytes 2-3 that of the ticket
// file; then the pick file's bytes, the ticket file's bytes, and bytes written over the wheel file from the
// start of the chosen slot (a sound system in slot 1, empty slots after it).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/conventions.h"
#include "frame/program.h"
#include "store/pick_file.h"
#include "store/ticket_file.h"
#include "store/wheel_file.h"
#include "systems/number_systems.h"
#include "systems/system_files.h"
#include "systems/ticket_printout.h"
#include "systems/tickets.h"
#include "testing/platform_doubles.h"
#include "testing/scripted_terminal.h"
#include "ui/console.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "winners/matches.h"
#include "winners/ticket_reader.h"
#include "winners/winners_circle.h"
#include "winners/winners_report.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kSlotsBytes = store::kSystemSlots * store::kNumberSystemSize;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "system_files: %s\n", what);
  std::abort();
}

class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/pickwell-fuzz-systems-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool enter() {
    if (path_.empty() || getcwd(previous_, sizeof previous_) == nullptr) return false;
    if (chdir(path_.c_str()) != 0) return false;
    // What an earlier input left goes first.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(".", ec)) std::filesystem::remove_all(entry.path(), ec);
    return true;
  }
  void leave() {
    if (chdir(previous_) != 0) std::abort();
  }

 private:
  std::string path_;
  char previous_[4096] = {};
};

void WriteFile(const std::string& name, const Bytes& bytes) {
  std::FILE* out = std::fopen(name.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
  if (std::fclose(out) != 0) std::abort();
}

Bytes ReadFile(const std::string& name) {
  Bytes bytes;
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) return bytes;
  int c;
  while ((c = std::fgetc(in)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(in);
  return bytes;
}

struct Input {
  int countDrawn = 6;
  int slot = 0;
  bool cutShort = false;
  Bytes pick, tickets, wheel;
};

Input Split(const std::uint8_t* bytes, std::size_t size) {
  Input in;
  if (size < 4) return in;
  in.countDrawn = 5 + (bytes[0] & 3) % 3;
  in.slot = (bytes[0] >> 2) % store::kSystemSlots;
  in.cutShort = (bytes[0] & 0x80) != 0;
  std::size_t at = 4;
  const std::size_t pickLength = std::min<std::size_t>(bytes[1], size - at);
  in.pick.assign(bytes + at, bytes + at + pickLength);
  at += pickLength;
  const std::size_t ticketLength = std::min<std::size_t>(bytes[2] | (bytes[3] << 8), size - at);
  in.tickets.assign(bytes + at, bytes + at + ticketLength);
  at += ticketLength;

  store::NumberSystem sound;
  sound.ticketCount = 3;
  sound.numbersWheeled = 8;
  for (int r = 0; r < 3; ++r) {
    for (int j = 0; j < 7; ++j) sound.rows[r][j] = static_cast<std::uint8_t>(1 + (r + j) % 8);
  }
  const store::NumberSystemImage first = store::EncodeNumberSystem(sound);
  in.wheel.assign(kSlotsBytes, 0);
  std::copy(first.begin(), first.end(), in.wheel.begin());
  const std::size_t patchAt = static_cast<std::size_t>(in.slot) * store::kNumberSystemSize;
  const std::size_t patch = size - at;
  if (in.wheel.size() < patchAt + patch) in.wheel.resize(patchAt + patch);
  std::copy(bytes + at, bytes + size, in.wheel.begin() + static_cast<std::ptrdiff_t>(patchAt));
  if (in.cutShort) in.wheel.resize(kSlotsBytes - 1 - (bytes[1] % store::kNumberSystemSize));
  return in;
}

// The readers and what is computed from what they read.
void ReadAndCompute(const Input& in, platform::FileSystem& files) {
  const std::string wheelName = store::WheelFileName(in.countDrawn);
  const int k = in.countDrawn;
  systems::Slots slots;
  const bool whole = systems::ReadSlots(files, wheelName, slots);
  Check(whole == (in.wheel.size() >= kSlotsBytes), "the slots read whatever the file is");

  store::PickFileImage record{};
  store::PickSet picks;
  const bool picked = systems::ReadPickRecord(files, "FUZZ.PIK", record) &&
                      store::DecodePickFile(record.data(), record.size(), picks);
  Check(picked == (in.pick.size() >= store::kPickFileSize), "a pick file reads when it holds a record");

  std::vector<store::Ticket> tickets;
  Check(winners::ReadAllTickets(files, "FUZZ.TIK", tickets) == winners::ReadAll::Read, "a ticket file reads");
  Check(tickets.size() == in.tickets.size() / store::kTicketSize, "whole tickets only");

  winners::DrawnNumbers drawn = {"04", "11", "17", "25", "33", "41", "07"};
  for (const store::Ticket& ticket : tickets) {
    Check(winners::TicketText(ticket, k).size() == static_cast<std::size_t>(3 * k), "a ticket text of 3k");
    const int matches = winners::MatchCount(ticket, k, drawn);
    Check(matches >= 0 && matches <= k, "a match count within the game");
  }
  winners::WinnersReport report;
  report.tickets = tickets;
  report.countDrawn = k;
  report.drawn = drawn;
  report.ticketFileName = "FUZZ.TIK";
  winners::MatchTally tally;
  winners::WinnersReportText(report, tally);
  Check(tally.tickets == static_cast<int>(tickets.size()), "the report counts every ticket");

  if (!whole) return;
  for (const store::NumberSystem& system : slots) {
    const std::string label = store::SystemLabel(system);
    Check(label.size() == store::kSystemLabelWidth, "a label of 23 characters");
    if (!picked || systems::CheckSystem(system, k).fault != systems::SystemFault::None) continue;
    if (system.numbersWheeled == 0 || picks.numbers.size() < system.numbersWheeled) continue;
    const std::vector<store::Ticket> played = systems::PlayTickets(system, record);
    for (std::size_t r = 0; r < played.size(); ++r) {
      for (int j = 0; j < k; ++j) {
        Check(played[r][j] == picks.numbers[system.rows[r][j] - 1], "a played number is a picked one");
      }
      Check(systems::TicketLine(played[r], k).size() == static_cast<std::size_t>(3 * k - 1), "a ticket line of 3k-1");
    }
    systems::TicketPrintout printout;
    printout.label = label;
    printout.pickFileName = "FUZZ.PIK";
    printout.played.assign(picks.numbers.begin(), picks.numbers.begin() + system.numbersWheeled);
    printout.description = system.description;
    printout.tickets = played;
    printout.countDrawn = k;
    systems::TicketPrintoutText(printout);
  }
}

// The screens over the same files: play the chosen slot and save its tickets, edit it and save, check the
// ticket file. Keys a user would press; when the flow wants more, the run ends there.
void RunScreens(const Input& in, platform::FileSystem& files) {
  using namespace platform::key;
  platform::ScriptedTerminal terminal;
  platform::RecordingPrinter printer;
  platform::FixedClock clock;
  platform::StdRandom random;
  platform::LimitedMemory memory;
  memory.largestBlock = 1u << 20;
  platform::Platform platform{terminal, files, printer, clock, random, memory};
  ui::Console console(terminal);
  frame::Program program(platform, console);
  program.lottery.config.name = "Fuzz";
  program.lottery.config.count = static_cast<std::int16_t>(in.countDrawn);
  program.lottery.config.highest = 49;
  program.lottery.config.lowest = 1;
  program.lottery.latest.date = "07/01/89";
  program.lottery.latest.numbers = {"04", "11", "17", "25", "33", "41", "07"};
  frame::OpenStatusRow(program);

  const int letter = 'A' + in.slot;
  terminal.keys({'1', letter, kEnter, ' ', ' ', ' ', kF8, kEnter, kEsc, kEsc, kEsc});
  terminal.keys({'2', letter, kEnd, kEnd, kEsc, '2', letter, '2', kTab, '9', kEnd});
  terminal.type("0102030405060708091011121314");
  terminal.keys({kEnd, 'y', ' ', kEsc, kEsc, kEnter, kEsc, kEsc, kEnter, kEsc, kEnter});
  try {
    systems::NumberSystems(program);
  } catch (const platform::ScriptExhausted&) {
  }
  terminal.keys({kEnter, ' ', ' ', ' ', ' ', kF10, kEsc});
  try {
    winners::WinnersCircle(program);
  } catch (const platform::ScriptExhausted&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static ScratchDirectory scratch;
  if (!scratch.enter()) std::abort();
  const Input in = Split(bytes, size);
  WriteFile("FUZZ.PIK", in.pick);
  WriteFile("FUZZ.TIK", in.tickets);
  const std::string wheelName = store::WheelFileName(in.countDrawn);
  WriteFile(wheelName, in.wheel);
  {
    std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
    ReadAndCompute(in, *files);
    RunScreens(in, *files);
  }
  // What the screens wrote is whole: the wheel file keeps its length, saved tickets are whole tickets.
  Check(ReadFile(wheelName).size() == in.wheel.size(), "the wheel file keeps its length");
  Check(ReadFile("FUZZ.TIK").size() % store::kTicketSize == 0 || ReadFile("FUZZ.TIK") == in.tickets,
        "a ticket file of whole tickets");
  scratch.leave();
  return 0;
}
