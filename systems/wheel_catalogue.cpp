// SPDX-License-Identifier: GPL-3.0-or-later
#include "systems/wheel_catalogue.h"

#include <algorithm>

namespace systems::wheel {

namespace {

// Lists the systems for each pick size and builds them into the bytes of a wheel file.
// BuildWheelFile walks the slots and has BuildShippedSystem make each listed one: as a full wheel,
// by a construction, or by search. Whatever the source, the tickets are then measured by
// FindGuarantee, and only a proved system is described and encoded. A problem text stops the whole
// file.
constexpr std::size_t kLineWidth = 35;

// The zeros for tickets and seed are not read: BuildShippedSystem recognises a full wheel by its
// target and takes its own branch.
ShippedSystem Full(int numbers, int pick) { return {{numbers, pick, pick, pick}, 0, 0}; }

// The match is passed twice, as match and as drawn, which makes the target "t if t".
ShippedSystem Cover(int numbers, int pick, int match, int tickets, std::uint64_t seed = 1) {
  return {{numbers, pick, match, match}, tickets, seed};
}

ShippedSystem Partial(int numbers, int pick, int match, int drawn, int tickets, std::uint64_t seed = 1) {
  return {{numbers, pick, match, drawn}, tickets, seed};
}

bool IsFullWheel(const CoverTarget& target) { return target.match == target.pick && target.drawn == target.pick; }

std::string Claim(int match, int drawn) { return std::to_string(match) + " IF " + std::to_string(drawn); }

}  // namespace

// A system's place in its list decides its slot in the file, so an entry put in the middle shifts
// all the later ones. A pick other than 5, 6 or 7 gets an empty list. The lists are static, so the
// returned reference stays valid.
const std::vector<ShippedSystem>& ShippedSystems(int pick) {
  // Full wheels where they fit; "t if t" coverings across the useful W at the best known sizes (the seeds
  // are ones with which the search gets there quickly); a few "t if p" systems.
  static const std::vector<ShippedSystem> five{
      Full(6, 5),          Full(7, 5),          Full(8, 5),
      Cover(9, 5, 4, 30),  Cover(10, 5, 4, 51), Cover(11, 5, 4, 66), Cover(12, 5, 4, 113),
      Partial(10, 5, 4, 5, 14),
      Cover(9, 5, 3, 12),  Cover(10, 5, 3, 17), Cover(11, 5, 3, 20), Cover(12, 5, 3, 29),
      Cover(13, 5, 3, 34), Cover(14, 5, 3, 43), Cover(15, 5, 3, 56, 5), Cover(17, 5, 3, 68),
      Partial(12, 5, 3, 4, 12), Partial(15, 5, 3, 4, 24),
      Cover(20, 5, 2, 21), Cover(25, 5, 2, 30),
  };
  static const std::vector<ShippedSystem> six{
      Full(7, 6),          Full(8, 6),          Full(9, 6),
      Cover(8, 6, 5, 12),  Cover(9, 6, 5, 30),  Cover(10, 6, 5, 50),
      Partial(12, 6, 5, 6, 39),
      Cover(9, 6, 4, 12),  Cover(10, 6, 4, 20), Cover(11, 6, 4, 32), Cover(12, 6, 4, 41),
      Cover(13, 6, 4, 66), Cover(14, 6, 4, 80),
      Partial(14, 6, 4, 6, 14, 3),
      Cover(10, 6, 3, 10), Cover(12, 6, 3, 15), Cover(14, 6, 3, 25), Cover(16, 6, 3, 38),
      Cover(18, 6, 3, 48), Cover(22, 6, 3, 77),
  };
  static const std::vector<ShippedSystem> seven{
      Full(8, 7),          Full(9, 7),
      Cover(9, 7, 6, 16),  Cover(10, 7, 6, 45),
      Partial(10, 7, 6, 7, 8),
      Cover(10, 7, 5, 20), Cover(11, 7, 5, 34), Cover(12, 7, 5, 59),
      Partial(14, 7, 5, 7, 18),
      Cover(11, 7, 4, 17), Cover(12, 7, 4, 24), Cover(13, 7, 4, 30), Cover(14, 7, 4, 44), Cover(15, 7, 4, 57),
      Partial(15, 7, 4, 7, 5),
      Cover(12, 7, 3, 11), Cover(15, 7, 3, 15), Cover(16, 7, 3, 24), Cover(18, 7, 3, 33), Cover(20, 7, 3, 45),
  };
  static const std::vector<ShippedSystem> none;
  switch (pick) {
    case 5: return five;
    case 6: return six;
    case 7: return seven;
    default: return none;
  }
}

std::vector<std::string> DescribeSystem(const Wheel& wheel, const Guarantee& guarantee, const CoverTarget& headline) {
  const std::string w = std::to_string(wheel.numbers);
  const int drawn = headline.drawn;
  // Read from the measured guarantee, not from the target, so the text states what the tickets
  // really keep. Entries are indexed by drawn count less one.
  const int match = guarantee.byDrawn[drawn - 1].least;
  const std::string all = drawn == wheel.pick ? "ALL " : "";
  if (IsFullWheel(headline)) {
    return {"FULL WHEEL OF " + w + " NUMBERS: " + Claim(match, drawn),
            "ALL " + std::to_string(match) + " RIGHT ON A TICKET WHEN " + all + std::to_string(drawn),
            "DRAWN NUMBERS ARE AMONG YOUR " + w};
  }
  // The headline, then each count of drawn numbers at which the sure matches rise, while they fit.
  std::string first = w + " NUMBERS: " + Claim(match, drawn);
  for (int p = drawn + 1; p <= wheel.pick; ++p) {
    const GuaranteeEntry& entry = guarantee.byDrawn[p - 1];
    // Entry p - 2 belongs to p - 1 drawn numbers, so a claim is added only where one more drawn
    // number raises the sure matches.
    if (!entry.possible || entry.least <= guarantee.byDrawn[p - 2].least) continue;
    const std::string more = ", " + Claim(entry.least, p);
    // "20 NUMBERS: 2 IF 2" has 18 characters and each further claim here 8, so two more fit (34)
    // and a third would not.
    if (first.size() + more.size() > kLineWidth) break;
    first += more;
  }
  // With 4 of 5 drawn the sentence runs "WHEN 4 OF THE" and on into "DRAWN NUMBERS"; with all 5 it
  // reads "WHEN ALL 5" and needs no "OF THE".
  return {first, std::to_string(match) + " RIGHT ON A TICKET WHEN " + all + std::to_string(drawn) + (all.empty() ? " OF THE" : ""),
          "DRAWN NUMBERS ARE AMONG YOUR " + w};
}

BuiltSystem BuildShippedSystem(int pick, const ShippedSystem& shipped) {
  BuiltSystem built;
  const CoverTarget& target = shipped.target;
  const std::string name = "C(" + std::to_string(target.numbers) + "," + std::to_string(pick) + "," +
                           std::to_string(target.match) + ") " + Claim(target.match, target.drawn);
  if (IsFullWheel(target)) {
    built.wheel = FullWheel(target.numbers, pick);
  } else if (std::optional<Wheel> designed = Construction(target);
             designed && static_cast<int>(designed->tickets.size()) <= shipped.tickets) {
    // A construction is used only when it needs no more tickets than the list promises; otherwise
    // the search has to reach that count.
    built.wheel = *designed;
  } else {
    SearchSettings settings;
    settings.seed = shipped.seed;
    settings.moves = kShippedSearchMoves;
    std::optional<Wheel> found = SearchAtCount(target, shipped.tickets, settings);
    if (!found) {
      // On this and the later failures system is left as it was default-made, so callers must look
      // at problem before using the result.
      built.problem = name + ": the search found no system of " + std::to_string(shipped.tickets) + " tickets";
      return built;
    }
    built.wheel = *found;
  }
  if (static_cast<int>(built.wheel.tickets.size()) > TicketLimit(pick)) {
    built.problem = name + ": more tickets than a system may have";
    return built;
  }
  built.guarantee = FindGuarantee(built.wheel);
  // The proof is taken from the tickets themselves, so a mistake in any of the three ways of
  // making them is caught here. An inexact result is refused as well.
  if (!built.guarantee.Exact() || !built.guarantee.Keeps(target.match, target.drawn)) {
    built.problem = name + ": the guarantee could not be proved";
    return built;
  }
  built.system = SystemFromWheel(built.wheel, DescribeSystem(built.wheel, built.guarantee, target));
  return built;
}

// When this returns false, bytes holds just the slots encoded before the failing one and is not a
// complete file.
bool BuildWheelFile(int pick, std::vector<std::uint8_t>& bytes, std::string& problem,
                    const std::function<void(int slot, const BuiltSystem&)>& made) {
  const std::vector<ShippedSystem>& systems = ShippedSystems(pick);
  bytes.clear();
  for (int slot = 0; slot < store::kSystemSlots; ++slot) {
    store::NumberSystem system;  // an empty slot where the list is short
    if (slot < static_cast<int>(systems.size())) {
      BuiltSystem built = BuildShippedSystem(pick, systems[slot]);
      if (!built.problem.empty()) {
        problem = built.problem;
        return false;
      }
      // The callback may be left empty, and calling an empty std::function would throw. It is
      // given slots counted from 1.
      if (made) made(slot + 1, built);
      system = built.system;
    }
    const store::NumberSystemImage image = store::EncodeNumberSystem(system);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  return true;
}

}  // namespace systems::wheel
