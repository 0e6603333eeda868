// SPDX-License-Identifier: GPL-3.0-or-later
// pickwell-wheels: makes number systems and checks wheel files.
//   generate -k 6 -w 12 -t 3 [-p 3] [--tickets N] [--seed S] [--time S] [--into WHEEL6.SYS --slot C]
//   generate --shipped DIR      writes the shipped WHEEL5.SYS, WHEEL6.SYS and WHEEL7.SYS into DIR
//   check [FILE...] [--pick K]  proves the guarantees of every used slot (default: the wheel files here)
//   odds [FILE] --slot L --of N [--pick K] [--hits H] [--json]   the exact chances of a system
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/wheel_file.h"
#include "systems/wheel_catalogue.h"
#include "systems/wheel_check.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_odds.h"
#include "systems/wheel_search.h"
#include "platform/files.h"
#include "platform/standard_streams.h"
#include "version/version.h"

namespace {

namespace fs = std::filesystem;
using namespace systems::wheel;

// Runs one of three commands on number systems and wheel files. Generate makes a wheel by the
// chosen method, works out what it guarantees, prints it and can store it in a slot; check goes
// over wheel files and reports the worst result; odds reads one slot and prints its chances as
// text or JSON. main lets the parser fill the option structs and then hands over to one command,
// whose return value is the exit status: 0 for success, 1 for work that failed, kUsage for a
// request that can't be carried out as given. Slots are counted from 1 here, with 0 for "no such
// slot".
constexpr int kUsage = 2;

// Filled by the parser, then completed by main (strategy, movesGiven) and by Generate
// (target.drawn). A zero in tickets or target.drawn means that the option was not given.
struct GenerateOptions {
  CoverTarget target;
  SearchSettings settings;
  double seconds = 60;
  int threads = 0;
  // Whether --moves was on the command line. The value in settings.moves can't tell, as it holds a
  // default otherwise.
  bool movesGiven = false;
  int tickets = 0;
  int floor = 0;
  std::string method = "search";
  std::string shippedDir;
  std::string into;
  std::string slot;
  std::vector<std::string> description;
};

// Replaces the file through the one safe replace (a temporary file, flushed, renamed over it).
bool WriteFileSafely(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  if (platform::WriteFileWhole(*files, path.string(), bytes.data(), bytes.size())) return true;
  std::cerr << path.string() << ": cannot be written\n";
  return false;
}

// Builds and writes one file per game, pick 5 to 7. The first failure ends the run with status 1,
// and files written before it stay.
int WriteShipped(const std::string& dir) {
  for (int pick = 5; pick <= 7; ++pick) {
    std::vector<std::uint8_t> bytes;
    std::string problem;
    auto started = std::chrono::steady_clock::now();
    // Called with one finished system at a time. It resets started after printing, so the time
    // shown is that of this system alone and not the total so far.
    const auto report = [&](int slot, const BuiltSystem& built) {
      const auto now = std::chrono::steady_clock::now();
      std::printf("pick-%d %c  %s  %s  (%.2f s)\n", pick, 'A' + slot - 1, store::SystemLabel(built.system).c_str(),
                  built.system.description[0].c_str(), std::chrono::duration<double>(now - started).count());
      std::fflush(stdout);
      started = now;
    };
    if (!BuildWheelFile(pick, bytes, problem, report)) {
      std::cerr << "pick-" << pick << ": " << problem << "\n";
      return 1;
    }
    const fs::path path = fs::path(dir) / store::WheelFileName(pick);
    if (!WriteFileSafely(path, bytes)) return 1;
    std::cout << path.string() << ": " << ShippedSystems(pick).size() << " systems written\n";
  }
  return 0;
}

// "trying 80 tickets, best 83, 12.3 s" on one line of standard error, rewritten in place.
class ProgressLine {
 public:
  explicit ProgressLine(bool shown) : shown_(shown) {}
  // Wipes the line on the way out too, so an exception during the search leaves no half line on
  // the terminal.
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Show(const GenerateProgress& progress) {
    if (!shown_) return;
    // The carriage return goes back to the start of the line, and the trailing blanks cover what a
    // longer text before it left behind.
    std::fprintf(stderr, "\rtrying %d tickets, best %d, %.1f s   ", progress.trying, progress.best, progress.seconds);
    std::fflush(stderr);
    written_ = true;
  }

  // Overwrites the line with 60 blanks and returns to its start. Because written_ is reset, a
  // second call prints nothing, so the explicit call and the one from the destructor don't clash.
  void Clear() {
    if (written_) std::fprintf(stderr, "\r%*s\r", 60, "");
    written_ = false;
  }

 private:
  bool shown_;
  bool written_ = false;
};

const char* StopText(GenerateStop stop) {
  switch (stop) {
    case GenerateStop::Optimal: return "no system of fewer tickets exists";
    case GenerateStop::BestKnown: return "the best known size";
    case GenerateStop::Floor: return "the floor asked for";
    case GenerateStop::TimeUp: return "the time ran out";
  }
  return "";
}

// Picks the generator by method. "search" and "anneal" share the path below the three named ones
// and differ only in the strategy main has set. An empty result means that no wheel was found,
// which Generate reports.
std::optional<Wheel> MakeWheel(const GenerateOptions& options) {
  const CoverTarget& target = options.target;
  if (options.method == "full") return FullWheel(target.numbers, target.pick);
  if (options.method == "construction") return Construction(target);
  if (options.method == "greedy") return GreedyCovering(target);
  // With a fixed count there is nothing to lower, so only the search settings go along. The time,
  // thread and floor options belong to the lowering search below.
  if (options.tickets > 0) return SearchAtCount(target, options.tickets, options.settings);
  GenerateSettings settings;
  settings.seed = options.settings.seed;
  settings.strategy = options.settings.strategy;
  settings.threads = options.threads;
  settings.seconds = options.seconds;
  settings.floor = options.floor;
  // Without --moves the search keeps its own default for the first moves.
  if (options.movesGiven) settings.firstMoves = options.settings.moves;
  const bool terminal = platform::StandardErrorIsTerminal();
  ProgressLine line(terminal);
  // The callback holds a reference to line, so line has to outlive the search.
  settings.progress = [&](const GenerateProgress& progress) { line.Show(progress); };
  GenerateResult result = FindSmallSystem(target, settings);
  // The summary starts on the same terminal line, so the progress text must be gone first.
  line.Clear();
  // The summary is for someone watching. When standard error is redirected, neither progress nor
  // summary is written to it.
  if (!terminal) return result.wheel;
  std::cerr << result.wheel.tickets.size() << " tickets in " << std::fixed << std::setprecision(1) << result.seconds
            << " s on " << result.threads << (result.threads == 1 ? " thread" : " threads") << ": "
            << StopText(result.stop);
  if (result.record) {
    std::cerr << " (best known " << result.record->tickets << (result.record->optimal ? ", optimal" : "") << ")";
  }
  std::cerr << "\n";
  return result.wheel;
}

// A whole number and nothing else ("3x" is not 3).
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so "3x" leaves at short of the end.
  // A number too large for an int comes back as an error. A minus sign is accepted, so callers
  // check the range themselves.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// Slot letter A..T or number 1..20; 0 for anything else.
int SlotNumber(const std::string& text) {
  // "c" and "C" both give 3, while "U" gives 21 and so 0. The casts are needed because the
  // character functions are undefined for negative char values.
  if (text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    const int slot = std::toupper(static_cast<unsigned char>(text[0])) - 'A' + 1;
    return slot >= 1 && slot <= store::kSystemSlots ? slot : 0;
  }
  const std::optional<int> slot = WholeNumber(text);
  return slot && *slot >= 1 && *slot <= store::kSystemSlots ? *slot : 0;
}

// Turns the outcome of the write into a message and an exit status. The store counts slots from 0,
// hence slot - 1.
int StoreInSlot(const GenerateOptions& options, const store::NumberSystem& system, int slot) {
  const std::unique_ptr<platform::FileSystem> files = platform::MakePosixFileSystem();
  switch (store::WriteSystemSlot(*files, options.into, slot - 1, system)) {
    case store::SlotWrite::Written:
      std::cout << "written to slot " << static_cast<char>('A' + slot - 1) << " of " << options.into << "\n";
      return 0;
    // The slot has been written, so the usual message appears, but the status is 1 because the
    // data may not have reached the disk.
    case store::SlotWrite::NotConfirmed:
      std::cout << "written to slot " << static_cast<char>('A' + slot - 1) << " of " << options.into << "\n";
      std::cerr << options.into << ": written, but the system could not confirm it is on the disk\n";
      return 1;
    case store::SlotWrite::CannotOpen:
      std::cerr << options.into << ": cannot be read\n";
      return kUsage;
    case store::SlotWrite::NotWheelFile:
      std::cerr << options.into << ": not a wheel file (too short for 20 systems)\n";
      return kUsage;
    // Leaves the switch for the message at the end.
    case store::SlotWrite::CannotWrite:
      break;
  }
  std::cerr << options.into << ": cannot be written; it is as it was\n";
  return 1;
}

// Checks the request, makes the wheel, describes it by what it really guarantees, prints it and
// stores it if asked. It changes options.target on the way, and the later steps rely on the
// completed values.
int Generate(GenerateOptions& options) {
  if (!options.shippedDir.empty()) return WriteShipped(options.shippedDir);
  // The slot is checked before the search, so a mistyped one costs no waiting.
  const int slot = options.into.empty() ? 0 : SlotNumber(options.slot);
  if (!options.into.empty() && slot == 0) {
    std::cerr << "--slot takes a letter A to T or a number 1 to 20, not \"" << options.slot << "\"\n";
    return kUsage;
  }
  CoverTarget& target = options.target;
  // "-t 3" alone asks for 3 right when 3 of the drawn numbers are among those wheeled. This has to
  // precede the Searchable test, which sees the completed target.
  if (target.drawn == 0) target.drawn = target.match;
  // A full wheel holds every combination, so its target is all of the pick right, whatever --match
  // and --drawn said.
  if (options.method == "full") target.match = target.drawn = target.pick;
  if (target.pick < 5 || target.pick > 7 || target.numbers < target.pick || target.numbers > 64) {
    std::cerr << "need --pick 5 to 7 and --numbers from the pick to 64\n";
    return kUsage;
  }
  if (options.method != "full" && !Searchable(target)) {
    std::cerr << "need 1 <= --match <= --drawn <= --pick, and not too many subsets to track\n";
    return kUsage;
  }
  std::optional<Wheel> wheel = MakeWheel(options);
  if (!wheel) {
    std::cerr << (options.method == "construction" ? "no construction for this system\n"
                                                   : "no system of that many tickets found; try more --moves or another --seed\n");
    return 1;
  }
  // Only a note at this point: the system is still printed, and without --into the command
  // succeeds.
  if (static_cast<int>(wheel->tickets.size()) > TicketLimit(target.pick)) {
    std::cerr << "note: " << wheel->tickets.size() << " tickets, more than a system may have ("
              << TicketLimit(target.pick) << ")\n";
  }
  // Worked out from the finished tickets rather than copied from the target, so the default
  // description and the printed lines tell what this wheel achieves.
  const Guarantee guarantee = FindGuarantee(*wheel);
  std::vector<std::string> description =
      options.description.empty() ? DescribeSystem(*wheel, guarantee, target) : options.description;
  // Applies to lines given with --description as well as to generated ones.
  for (std::string& line : description) {
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const store::NumberSystem system = SystemFromWheel(*wheel, description);
  std::cout << store::SystemLabel(system) << "\n";
  for (const std::string& line : system.description) std::cout << "  " << line << "\n";
  for (std::size_t r = 0; r < wheel->tickets.size(); ++r) {
    std::printf("  %3zu:", r + 1);
    for (int position : wheel->tickets[r]) std::printf(" %02d", position);
    std::printf("\n");
  }
  std::fflush(stdout);
  for (const std::string& line : GuaranteeLines(guarantee)) std::cout << "  " << line << "\n";
  if (!options.into.empty()) {
    // An oversized system is never stored. The note above has given the reason, so only the status
    // is left to return.
    if (static_cast<int>(wheel->tickets.size()) > TicketLimit(target.pick)) return 1;
    return StoreInSlot(options, system, slot);
  }
  return 0;
}

// Checks the given files, or the standard ones found in the current directory. A pick of 0 means
// that the game is taken from the file name.
int Check(const std::vector<std::string>& given, int pick) {
  std::vector<std::string> files = given;
  if (files.empty()) {
    for (int k = 5; k <= 7; ++k) {
      // One or two missing files are fine; only finding none of the three is an error.
      if (fs::exists(store::WheelFileName(k))) files.push_back(store::WheelFileName(k));
    }
    if (files.empty()) {
      std::cerr << "no WHEEL5.SYS, WHEEL6.SYS or WHEEL7.SYS in this directory\n";
      return kUsage;
    }
  }
  // The highest status wins: files that end in 0, 2 and 1 make the command return 2. A file whose
  // game is unknown is noted and the rest are still checked.
  int worst = 0;
  for (const std::string& file : files) {
    const int k = pick != 0 ? pick : PickFromFileName(file);
    if (k == 0) {
      std::cerr << file << ": say which game it serves with --pick 5, 6 or 7\n";
      worst = std::max(worst, kUsage);
      continue;
    }
    worst = std::max(worst, static_cast<int>(CheckWheelFile(file, k, std::cout)));
  }
  return worst;
}


struct OddsOptions {
  std::string file;
  std::string slot;
  int of = 0;
  int pick = 0;
  // -1 means not asked for; 0 can't serve, as it is a valid request.
  int hits = -1;
  bool json = false;
};

// The slot's system, read from the file; a message and nothing when it cannot be read.
std::optional<store::NumberSystem> ReadSystem(const std::string& file, int slot, int& status) {
  // Sets status only when it returns nothing, so the caller must look at the result first.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": cannot be read\n";
    status = kUsage;
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  // The position after seeking to the end is the file size, which has to cover all the slots even
  // though just one is read.
  if (static_cast<std::uint64_t>(in.tellg()) < store::kNumberSystemSize * store::kSystemSlots) {
    std::cerr << file << ": not a wheel file (too short for 20 systems)\n";
    status = kUsage;
    return std::nullopt;
  }
  store::NumberSystemImage image{};
  // Slots lie one after another at a fixed size, so slot 3 starts two sizes into the file.
  in.seekg(static_cast<std::streamoff>((slot - 1) * store::kNumberSystemSize));
  in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!in) {
    std::cerr << file << ": cannot be read\n";
    status = 1;
    return std::nullopt;
  }
  return store::DecodeNumberSystem(image);
}

// "1 in 1,032" below one per cent, "26.47%" from there up.
std::string ChanceText(std::uint64_t count, std::uint64_t total) {
  // Must come first, as the "1 in" form below divides by the chance.
  if (count == 0) return "0";
  const long double chance = static_cast<long double>(count) / static_cast<long double>(total);
  char text[64];
  if (chance >= 0.01L) {
    std::snprintf(text, sizeof text, "%.2Lf%%", chance * 100);
    return text;
  }
  std::snprintf(text, sizeof text, "%.0Lf", 1 / chance);
  std::string digits = text, grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Puts a comma wherever the digits still to come are a multiple of three: "13983816" gets one
    // with six left and one with three left, giving "13,983,816".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return "1 in " + grouped;
}

// Keys the values by the number of matches, "0" upwards, so a reader needn't rely on positions in
// an array.
nlohmann::json ByMatches(const std::vector<long double>& values) {
  nlohmann::json object = nlohmann::json::object();
  for (std::size_t m = 0; m < values.size(); ++m) object[std::to_string(m)] = static_cast<double>(values[m]);
  return object;
}

std::vector<long double> Shares(const std::vector<std::uint64_t>& counts, std::uint64_t total) {
  std::vector<long double> shares;
  for (std::uint64_t count : counts) shares.push_back(static_cast<long double>(count) / static_cast<long double>(total));
  return shares;
}

void PrintOddsJson(const Odds& odds, const std::optional<HitsTable>& hits) {
  std::vector<long double> expected, singleExpected;
  for (int m = 0; m <= odds.pick; ++m) {
    expected.push_back(odds.Expected(m));
    // One ticket either has exactly m right or not, so its expected count is simply its chance.
    singleExpected.push_back(odds.Chance(odds.single[static_cast<std::size_t>(m)]));
  }
  nlohmann::json out;
  out["pick"] = odds.pick;
  out["numbers"] = odds.numbers;
  out["tickets"] = odds.tickets;
  out["of"] = odds.of;
  out["drawings"] = odds.drawings;
  out["best"] = ByMatches(Shares(odds.best, odds.drawings));
  out["expected"] = ByMatches(expected);
  out["at_least"] = ByMatches(Shares(odds.atLeast, odds.drawings));
  out["single"] = {{"best", ByMatches(Shares(odds.single, odds.drawings))},
                   {"expected", ByMatches(singleExpected)},
                   {"at_least", ByMatches(Shares(odds.singleAtLeast, odds.drawings))}};
  // These counts run over the subsets and not over the drawings, so they have their own divisor.
  // Without --hits the keys are absent.
  if (hits) {
    out["hits"] = ByMatches(Shares(hits->best, hits->subsets));
    out["single"]["hits"] = ByMatches(Shares(hits->single, hits->subsets));
  }
  std::cout << out.dump(2) << "\n";
}

void PrintOddsText(const std::string& label, const Odds& odds, const std::optional<HitsTable>& hits) {
  std::printf("%s\nplayed in a game that draws %d of 1 to %d: every one of the %llu drawings counted\n\n", label.c_str(),
              odds.pick, odds.of, static_cast<unsigned long long>(odds.drawings));
  std::printf("       %-33s %-12s %s\n", "the best ticket has", "tickets", "one ticket has");
  std::printf("%-6s %-16s %-16s %-12s %-16s %s\n", "right", "exactly", "this or more", "expected", "exactly",
              "this or more");
  // Best result first. The format repeats the column widths of the two heading lines, so they
  // change together.
  for (int m = odds.pick; m >= 0; --m) {
    const auto i = static_cast<std::size_t>(m);
    std::printf("%-6d %-16s %-16s %-12.6Lf %-16s %s\n", m, ChanceText(odds.best[i], odds.drawings).c_str(),
                ChanceText(odds.atLeast[i], odds.drawings).c_str(), odds.Expected(m),
                ChanceText(odds.single[i], odds.drawings).c_str(), ChanceText(odds.singleAtLeast[i], odds.drawings).c_str());
  }
  std::printf("\nThe expected count of tickets with so many right is that of %d tickets picked at random (one ticket's\n"
              "chance times %d): a system does not raise it, it changes how the wins fall.\n",
              odds.tickets, odds.tickets);
  if (!hits) return;
  std::printf("\nWhen %d of the drawn numbers are among the %d picks (each of the %llu ways counted):\n", hits->hits,
              odds.numbers, static_cast<unsigned long long>(hits->subsets));
  std::printf("%-6s %-16s %-24s %s\n", "right", "best ticket", "tickets with it (most)", "one ticket");
  // With only hits->hits drawn numbers among the picks, no ticket can have more than that right,
  // so higher rows are left out.
  for (int m = std::min(odds.pick, hits->hits); m >= 0; --m) {
    const auto i = static_cast<std::size_t>(m);
    char holding[48];
    // The average number of tickets with m right, then the most in any one case: 30 in total over
    // 20 subsets, with at most 4 at once, prints "1.50 (4)".
    std::snprintf(holding, sizeof holding, "%.2Lf (%llu)",
                  static_cast<long double>(hits->holding[i]) / static_cast<long double>(hits->subsets),
                  static_cast<unsigned long long>(hits->mostHolding[i]));
    std::printf("%-6d %-16s %-24s %s\n", m, ChanceText(hits->best[i], hits->subsets).c_str(), holding,
                ChanceText(hits->single[i], hits->subsets).c_str());
  }
}

// Settles the slot, file and game, reads the system and counts its chances. The checks build on
// one another: the limits for --of and --hits need the decoded wheel, so they can't be made while
// parsing.
int OddsCommand(const OddsOptions& options) {
  const int slot = SlotNumber(options.slot);
  if (slot == 0) {
    std::cerr << "--slot takes a letter A to T or a number 1 to 20, not \"" << options.slot << "\"\n";
    return kUsage;
  }
  // With --pick and no file, the standard file name of that game is used. A file given by name
  // always wins.
  const std::string file = options.file.empty() && options.pick != 0 ? store::WheelFileName(options.pick) : options.file;
  if (file.empty()) {
    std::cerr << "name a wheel file or say which game with --pick 5, 6 or 7\n";
    return kUsage;
  }
  // An explicit --pick goes before the file name, which lets a wheel file have any name.
  const int pick = options.pick != 0 ? options.pick : PickFromFileName(file);
  if (pick == 0) {
    std::cerr << file << ": say which game it serves with --pick 5, 6 or 7\n";
    return kUsage;
  }
  int status = 0;
  const std::optional<store::NumberSystem> system = ReadSystem(file, slot, status);
  if (!system) return status;
  const char letter = static_cast<char>('A' + slot - 1);
  // An unused slot is told apart here, before its rows are examined, so it isn't reported as
  // damaged.
  if (system->ticketCount == 0) {
    std::cerr << "slot " << letter << " of " << file << " is empty\n";
    return 1;
  }
  std::vector<RowFault> faults;
  const Wheel wheel = WheelFromSystem(*system, pick, &faults);
  // Either sign of damage is enough. Too many wheeled numbers may come without a row fault, and
  // then the message has no detail.
  if (!faults.empty() || system->numbersWheeled > store::kMostNumbersWheeled) {
    std::cerr << "slot " << letter << " of " << file << " is damaged"
              << (faults.empty() ? "" : ": " + FaultText(faults.front(), system->numbersWheeled)) << "\n";
    return 1;
  }
  // All wheeled numbers must exist in the game: a system of 12 numbers can't be played in a game
  // drawn from 1 to 10.
  if (options.of < wheel.numbers) {
    std::cerr << "--of " << options.of << ": the game must have at least the " << wheel.numbers
              << " numbers the system spreads\n";
    return kUsage;
  }
  // The parser admits 0 to 7 for any game; the true limit is known only now. The default of -1
  // passes.
  if (options.hits > std::min(pick, wheel.numbers)) {
    std::cerr << "--hits " << options.hits << ": at most " << std::min(pick, wheel.numbers)
              << " drawn numbers can be among the picks\n";
    return kUsage;
  }
  const std::optional<Odds> odds = SystemOdds(wheel, options.of);
  if (!odds) {
    std::cerr << "slot " << letter << ": too many ways to count (W = " << wheel.numbers << ")\n";
    return 1;
  }
  std::optional<HitsTable> hits;
  // Left empty without --hits, and both printers then skip that part.
  if (options.hits >= 0) hits = SystemHits(wheel, options.hits);
  if (options.json) {
    PrintOddsJson(*odds, hits);
  } else {
    PrintOddsText("Slot " + std::string(1, letter) + " of " + file + ": " + store::SystemLabel(*system), *odds, hits);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"pickwell-wheels: makes number systems (wheels) and proves what wheel files guarantee"};
  // Exactly one command is required, which is why the last line of main can take check for
  // granted.
  app.require_subcommand(1);
  app.set_version_flag("--version", pickwell::VersionLine("pickwell-wheels"), "print the version and exit");

  // The options are bound to these variables by reference, so they must live until parsing is
  // over.
  GenerateOptions generate;
  CLI::App* gen = app.add_subcommand("generate", "make a system and print it, or write the shipped wheel files");
  gen->add_option("-k,--pick", generate.target.pick, "numbers on a ticket (5, 6 or 7)");
  gen->add_option("-w,--numbers", generate.target.numbers, "numbers the system wheels (W)");
  gen->add_option("-t,--match", generate.target.match, "numbers right it guarantees");
  gen->add_option("-p,--drawn", generate.target.drawn, "drawn numbers among the W it needs (default: --match)");
  gen->add_option("--tickets", generate.tickets, "search at exactly this many tickets (default: lower the count)")
      ->check(CLI::Range(1, 100000));
  gen->add_option("--floor", generate.floor, "stop lowering at this many tickets")->check(CLI::Range(0, 100000));
  gen->add_option("--seed", generate.settings.seed, "seed of the search");
  gen->add_option("--time", generate.seconds, "seconds the whole search may take (default 60)")
      ->check(CLI::Range(0.001, 1e7));
  gen->add_option("--threads", generate.threads, "searches at once (default: one per core)")->check(CLI::Range(0, 1024));
  CLI::Option* moves = gen->add_option("--moves", generate.settings.moves,
                                       "search moves of one try (with --tickets: of the whole search)");
  gen->add_option("--method", generate.method, "search, anneal, greedy, construction or full")
      ->check(CLI::IsMember({"search", "anneal", "greedy", "construction", "full"}));
  gen->add_option("--description", generate.description, "up to three description lines")->expected(1, 3);
  // The file must exist already, since --into replaces one slot of a wheel file and doesn't make a
  // new one.
  gen->add_option("--into", generate.into, "wheel file to store the system in")->check(CLI::ExistingFile);
  gen->add_option("--slot", generate.slot, "slot of --into (A to T)");
  gen->add_option("--shipped", generate.shippedDir, "write the shipped wheel files into this directory")
      ->check(CLI::ExistingDirectory);

  std::vector<std::string> files;
  int pick = 0;
  CLI::App* check = app.add_subcommand("check", "prove the guarantees of every used slot of wheel files");
  check->add_option("files", files, "wheel files (default: WHEEL5.SYS, WHEEL6.SYS, WHEEL7.SYS here)");
  check->add_option("-k,--pick", pick, "the game a file serves, for names other than WHEELk.SYS")
      ->check(CLI::Range(5, 7));

  OddsOptions odds;
  CLI::App* oddsCommand = app.add_subcommand("odds", "the exact chances of a system played in a game");
  oddsCommand->add_option("file", odds.file, "wheel file (default: WHEELk.SYS here, k from --pick)");
  oddsCommand->add_option("--slot", odds.slot, "slot A to T (or 1 to 20)")->required();
  oddsCommand->add_option("--of", odds.of, "the game draws from the numbers 1 to N")->required()->check(CLI::Range(1, 99));
  oddsCommand->add_option("-k,--pick", odds.pick, "numbers drawn (5, 6 or 7; default from the file name)")
      ->check(CLI::Range(5, 7));
  oddsCommand->add_option("--hits", odds.hits, "also the table for H drawn numbers among the picks")
      ->check(CLI::Range(0, 7));
  oddsCommand->add_flag("--json", odds.json, "print JSON");

  // The parser would call an unknown word only "not expected"; name it as the command it was meant to be.
  const auto known = [&](const std::string& word) {
    const auto commands = app.get_subcommands([&](const CLI::App* c) { return c->get_name() == word; });
    return !commands.empty();
  };
  // Only a first argument without a dash is judged here; options such as --help are left to the
  // parser.
  if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
    std::cerr << "pickwell-wheels: unknown command \"" << argv[1] << "\" (generate, check or odds)\n";
    return kUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive as exceptions too. exit prints the fitting text and returns
    // 0 for them; the parser's various error codes all become kUsage.
    const int code = app.exit(e);
    return code == 0 ? 0 : kUsage;
  }
  if (gen->parsed()) {
    // The other methods don't use the strategy, so it keeps its default for them.
    if (generate.method == "search") generate.settings.strategy = Strategy::Cooling;
    if (generate.method == "anneal") generate.settings.strategy = Strategy::Annealing;
    if (!generate.into.empty() && generate.slot.empty()) {
      std::cerr << "--into needs --slot\n";
      return kUsage;
    }
    // Meaningful only after parsing, when the option knows how often it was given.
    generate.movesGiven = moves->count() > 0;
    return Generate(generate);
  }
  if (oddsCommand->parsed()) return OddsCommand(odds);
  return Check(files, pick);
}
