// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <regex>

namespace systems::wheel {

namespace {

// Reads a wheel file whole, cuts it into fixed-size slots and reports on each slot that holds
// tickets. CheckWheelFile decodes a slot and hands it to CheckSystem, which rebuilds the wheel,
// has its guarantee worked out and only then compares the words of the description with that
// result. Everything found is gathered in a SlotReport, so checking is kept apart from printing in
// WriteSlot. Row faults and problems make a slot unsound, while notes are only printed.
constexpr std::size_t kFileSize = store::kNumberSystemSize * store::kSystemSlots;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ClaimText(const StatedGuarantee& claim) {
  return std::to_string(claim.match) + " IF " + std::to_string(claim.drawn);
}

// Needs report.guarantee filled in beforehand. The two range tests come first because they keep
// the index claim.drawn - 1 below between 0 and pick - 1.
void JudgeClaim(const StatedGuarantee& claim, const store::NumberSystem& system, int pick, SlotReport& report) {
  const std::string states = "states " + ClaimText(claim);
  if (claim.match < 1 || claim.match > claim.drawn || claim.drawn > pick) {
    report.problems.push_back(states + ", which no pick-" + std::to_string(pick) + " system can mean");
    return;
  }
  if (claim.drawn > system.numbersWheeled) {
    report.problems.push_back(states + ", but it wheels only " + std::to_string(system.numbersWheeled) + " numbers");
    return;
  }
  const GuaranteeEntry& entry = report.guarantee.byDrawn[claim.drawn - 1];
  // `least` is a proved lower bound even when the proof stopped early, so reaching the claim is
  // enough whether or not the entry is exact. A claim of 3 IF 4 passes with least 3 or 4. Below
  // the claim, `exact` separates a broken promise from one left undecided.
  if (entry.least >= claim.match) {
    report.notes.push_back(states + ": proved");
  } else if (entry.exact) {
    report.problems.push_back(states + ", but it is not kept: with " + std::to_string(claim.drawn) +
                              " drawn among the picks only " + std::to_string(entry.least) + " right is sure");
  } else {
    report.problems.push_back(states + ", which could not be proved (too many drawings to try); at least " +
                              std::to_string(entry.least) + " right is proved");
  }
}

std::string TableCell(const GuaranteeEntry& entry) {
  // Gives "-" for a count of drawn numbers that cannot occur, "3" for an exact result and "3+"
  // when 3 is proved but more was not ruled out.
  if (!entry.possible) return "-";
  return std::to_string(entry.least) + (entry.exact ? "" : "+");
}

void WriteSlot(const SlotReport& report, std::ostream& out) {
  const char letter = static_cast<char>('A' + report.slot - 1);
  out << letter << "  " << store::SystemLabel(report.system) << "\n";
  for (const std::string& line : report.system.description) {
    if (!line.empty()) out << "   " << line << "\n";
  }
  out << "   drawn among the picks  ";
  for (const GuaranteeEntry& entry : report.guarantee.byDrawn) out << std::setw(3) << entry.drawnAmongPicks;
  out << "\n   sure right on a ticket ";
  for (const GuaranteeEntry& entry : report.guarantee.byDrawn) out << std::setw(3) << TableCell(entry);
  out << "\n";
  if (!report.guarantee.Exact()) {
    out << "   (n+: at least n proved; the search stopped, too many drawings to try)\n";
  }
  for (const RowFault& fault : report.rowFaults) out << "   fault: " << FaultText(fault, report.system.numbersWheeled) << "\n";
  for (const std::string& problem : report.problems) out << "   fault: " << problem << "\n";
  for (const std::string& note : report.notes) out << "   " << note << "\n";
}

}  // namespace

std::vector<StatedGuarantee> StatedGuarantees(const std::vector<std::string>& description) {
  // The first group takes the whole number, so "13 IF 3" gives 13 and never 3. The lookahead at
  // the end consumes nothing, which leaves the space in "3 IF 3 4 IF 4" to open the second match.
  static const std::regex claim(R"((?:^|[^0-9])([0-9]+) IF ([0-9]+)(?![0-9]))");
  std::vector<StatedGuarantee> claims;
  for (const std::string& line : description) {
    const std::string text = Upper(line);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), claim); it != std::sregex_iterator(); ++it) {
      // Cutting to three digits keeps std::stoi from overflowing on a long run of digits. "12345"
      // becomes 123, still far above any pick, so JudgeClaim rejects it all the same.
      claims.push_back({std::stoi((*it)[1].str().substr(0, 3)), std::stoi((*it)[2].str().substr(0, 3))});
    }
  }
  return claims;
}

std::vector<int> StatedNumbers(const std::vector<std::string>& description) {
  // Only one of the two groups takes part in a match. "YOUR 12 NUMBERS" matches from YOUR and uses
  // up the 12, so it yields one 12 and not two.
  static const std::regex named(R"((?:^|[^0-9])([0-9]+) NUMBERS|YOUR ([0-9]+)(?![0-9]))");
  std::vector<int> numbers;
  for (const std::string& line : description) {
    const std::string text = Upper(line);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
      const std::string digits = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      numbers.push_back(std::stoi(digits.substr(0, 3)));
    }
  }
  return numbers;
}

SlotReport CheckSystem(const store::NumberSystem& system, int slot, int pick, std::uint64_t stepBudget) {
  SlotReport report;
  report.slot = slot;
  report.system = system;
  const int limit = TicketLimit(pick);
  if (system.ticketCount > limit) {
    // A problem found here does not end the check: the wheel is still rebuilt and its guarantee
    // worked out, so one report shows all that is wrong with the slot.
    report.problems.push_back(std::to_string(system.ticketCount) + " tickets, more than the " + std::to_string(limit) +
                              " a pick-" + std::to_string(pick) + " system may have");
  }
  if (system.numbersWheeled < pick) {
    report.problems.push_back("wheels " + std::to_string(system.numbersWheeled) + " numbers, fewer than a ticket holds");
  }
  const Wheel wheel = WheelFromSystem(system, pick, &report.rowFaults);
  report.guarantee = FindGuarantee(wheel, stepBudget);
  const std::vector<std::string> description(system.description.begin(), system.description.end());
  for (int named : StatedNumbers(description)) {
    if (named != system.numbersWheeled) {
      report.problems.push_back("the description names " + std::to_string(named) + " numbers, the system wheels " +
                                std::to_string(system.numbersWheeled));
    }
  }
  // Must follow FindGuarantee above, since JudgeClaim reads the table it returned.
  for (const StatedGuarantee& claim : StatedGuarantees(description)) JudgeClaim(claim, system, pick, report);
  return report;
}

int PickFromFileName(const std::string& path) {
  const std::string name = Upper(std::filesystem::path(path).filename().string());
  // The length test comes first and makes substr(6) and name[5] valid. In "WHEEL6.SYS" the digit
  // sits at index 5 and ".SYS" starts at index 6.
  if (name.size() == 10 && name.rfind("WHEEL", 0) == 0 && name.substr(6) == ".SYS" && name[5] >= '5' && name[5] <= '7') {
    return name[5] - '0';
  }
  return 0;
}

CheckStatus CheckWheelFile(const std::string& path, int pick, std::ostream& out, std::uint64_t stepBudget) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    out << path << ": cannot be read\n";
    return CheckStatus::NotWheelFile;
  }
  // One byte more than a full file, so a longer file can be told from an exact one without reading
  // the rest of it.
  std::vector<char> bytes(kFileSize + 1);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::size_t got = static_cast<std::size_t>(file.gcount());
  // A read that meets the end of the file sets failbit, which is the normal case here because one
  // byte too many is asked for. Only badbit means a real read error; shortness is judged by the
  // byte count.
  if (file.bad()) {
    out << path << ": cannot be read\n";
    return CheckStatus::NotWheelFile;
  }
  if (got < kFileSize) {
    out << path << ": not a wheel file: " << got << " bytes, a wheel file holds 20 systems of "
        << store::kNumberSystemSize << " bytes (" << kFileSize << " bytes)\n";
    return CheckStatus::NotWheelFile;
  }
  out << path << ": pick-" << pick << " wheel file\n";
  if (got > kFileSize) out << "(bytes after the 20th system are never read)\n";
  int used = 0, unsound = 0;
  for (int slot = 1; slot <= store::kSystemSlots; ++slot) {
    store::NumberSystemImage image;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((slot - 1) * store::kNumberSystemSize), image.size(),
                image.begin());
    const store::NumberSystem system = store::DecodeNumberSystem(image);
    // A ticket count of zero marks an empty slot, which is neither printed nor counted as used.
    if (system.ticketCount == 0) continue;
    ++used;
    const SlotReport report = CheckSystem(system, slot, pick, stepBudget);
    out << "\n";
    WriteSlot(report, out);
    if (!report.rowFaults.empty() || !report.problems.empty()) ++unsound;
  }
  out << "\n";
  // A file with no used slot has nothing that can be faulty, so after this line it still ends as
  // Sound.
  if (used == 0) out << path << ": every slot is empty\n";
  if (unsound > 0) {
    out << path << ": " << unsound << " of " << used << " systems have faults\n";
    return CheckStatus::Faulty;
  }
  out << path << ": sound, " << used << " systems, every stated guarantee proved\n";
  return CheckStatus::Sound;
}

}  // namespace systems::wheel
