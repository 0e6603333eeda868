// pickwell-wheels: makes number systems and checks wheel files.
//   generate -k 6 -w 12 -t 3 [-p 3] [--tickets N] [--seed S] [--into WHEEL6.SYS --slot C]
//   generate --shipped DIR      writes the shipped WHEEL5.SYS, WHEEL6.SYS and WHEEL7.SYS into DIR
//   check [FILE...] [--pick K]  proves the guarantees of every used slot (default: the wheel files here)
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "store/wheel_file.h"
#include "systems/wheel_catalogue.h"
#include "systems/wheel_check.h"
#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"

namespace {

namespace fs = std::filesystem;
using namespace systems::wheel;

constexpr int kUsage = 2;

struct GenerateOptions {
  CoverTarget target;
  SearchSettings settings;
  int tickets = 0;
  int floor = 0;
  std::string method = "search";
  std::string shippedDir;
  std::string into;
  std::string slot;
  std::vector<std::string> description;
};

// Replaces the file by a new one written beside it, so a failure leaves the old one as it was.
bool WriteFileSafely(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      std::cerr << path.string() << ": cannot be written\n";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    std::cerr << path.string() << ": cannot be replaced\n";
    return false;
  }
  return true;
}

int WriteShipped(const std::string& dir) {
  for (int pick = 5; pick <= 7; ++pick) {
    std::vector<std::uint8_t> bytes;
    std::string problem;
    auto started = std::chrono::steady_clock::now();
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

std::optional<Wheel> MakeWheel(const GenerateOptions& options) {
  const CoverTarget& target = options.target;
  if (options.method == "full") return FullWheel(target.numbers, target.pick);
  if (options.method == "construction") return Construction(target);
  if (options.method == "greedy") return GreedyCovering(target);
  if (options.tickets > 0) return SearchAtCount(target, options.tickets, options.settings);
  LoweringResult lowered = LowerTicketCount(target, options.settings, options.floor);
  return lowered.wheel;
}

// Slot letter A..T or number 1..20.
int SlotNumber(const std::string& text) {
  if (text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    const int slot = std::toupper(static_cast<unsigned char>(text[0])) - 'A' + 1;
    return slot >= 1 && slot <= store::kSystemSlots ? slot : 0;
  }
  const int slot = std::atoi(text.c_str());
  return slot >= 1 && slot <= store::kSystemSlots ? slot : 0;
}

int StoreInSlot(const GenerateOptions& options, const store::NumberSystem& system) {
  const int slot = SlotNumber(options.slot);
  if (slot == 0) {
    std::cerr << "--slot takes a letter A to T or a number 1 to 20\n";
    return kUsage;
  }
  std::ifstream in(options.into, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::cerr << options.into << ": cannot be read\n";
    return kUsage;
  }
  if (bytes.size() < store::kNumberSystemSize * store::kSystemSlots) {
    std::cerr << options.into << ": not a wheel file (too short for 20 systems)\n";
    return kUsage;
  }
  const store::NumberSystemImage image = store::EncodeNumberSystem(system);
  std::copy(image.begin(), image.end(), bytes.begin() + static_cast<std::ptrdiff_t>((slot - 1) * image.size()));
  if (!WriteFileSafely(options.into, bytes)) return 1;
  std::cout << "written to slot " << static_cast<char>('A' + slot - 1) << " of " << options.into << "\n";
  return 0;
}

int Generate(GenerateOptions& options) {
  if (!options.shippedDir.empty()) return WriteShipped(options.shippedDir);
  CoverTarget& target = options.target;
  if (target.drawn == 0) target.drawn = target.match;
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
  if (static_cast<int>(wheel->tickets.size()) > TicketLimit(target.pick)) {
    std::cerr << "note: " << wheel->tickets.size() << " tickets, more than a system may have ("
              << TicketLimit(target.pick) << ")\n";
  }
  const Guarantee guarantee = FindGuarantee(*wheel);
  std::vector<std::string> description =
      options.description.empty() ? DescribeSystem(*wheel, guarantee, target) : options.description;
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
    if (static_cast<int>(wheel->tickets.size()) > TicketLimit(target.pick)) return 1;
    return StoreInSlot(options, system);
  }
  return 0;
}

int Check(const std::vector<std::string>& given, int pick) {
  std::vector<std::string> files = given;
  if (files.empty()) {
    for (int k = 5; k <= 7; ++k) {
      if (fs::exists(store::WheelFileName(k))) files.push_back(store::WheelFileName(k));
    }
    if (files.empty()) {
      std::cerr << "no WHEEL5.SYS, WHEEL6.SYS or WHEEL7.SYS in this directory\n";
      return kUsage;
    }
  }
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"pickwell-wheels: makes number systems (wheels) and proves what wheel files guarantee"};
  app.require_subcommand(1);

  GenerateOptions generate;
  CLI::App* gen = app.add_subcommand("generate", "make a system and print it, or write the shipped wheel files");
  gen->add_option("-k,--pick", generate.target.pick, "numbers on a ticket (5, 6 or 7)");
  gen->add_option("-w,--numbers", generate.target.numbers, "numbers the system wheels (W)");
  gen->add_option("-t,--match", generate.target.match, "numbers right it guarantees");
  gen->add_option("-p,--drawn", generate.target.drawn, "drawn numbers among the W it needs (default: --match)");
  gen->add_option("--tickets", generate.tickets, "search at exactly this many tickets (default: lower from greedy)");
  gen->add_option("--floor", generate.floor, "stop lowering at this many tickets");
  gen->add_option("--seed", generate.settings.seed, "seed of the search");
  gen->add_option("--moves", generate.settings.moves, "search moves allowed at one ticket count");
  gen->add_option("--method", generate.method, "search, anneal, greedy, construction or full")
      ->check(CLI::IsMember({"search", "anneal", "greedy", "construction", "full"}));
  gen->add_option("--description", generate.description, "up to three description lines")->expected(1, 3);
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kUsage;
  }
  if (gen->parsed()) {
    if (generate.method == "anneal") generate.settings.strategy = Strategy::Annealing;
    if (!generate.into.empty() && generate.slot.empty()) {
      std::cerr << "--into needs --slot\n";
      return kUsage;
    }
    return Generate(generate);
  }
  return Check(files, pick);
}
