// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped wheel files, proved in full: bytes, counts, descriptions and every stated guarantee.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "store/wheel_file.h"
#include "systems/wheel_catalogue.h"
#include "systems/wheel_check.h"

namespace {

using namespace systems::wheel;

// Proves the wheel files on disk against the list of shipped systems, for picks of 5, 6 and 7. The
// two tests that read the bytes load the whole file and cut it into fixed-size images, one for
// each slot counted from 1. One decodes every slot and holds its counts, text and proved guarantee
// against the target at index slot - 1; the other rebuilds the quick slots and compares bytes. The
// last test passes the path to the file checker. PICKWELL_SOURCE_DIR names the source tree, else
// the current directory is used. A file that cannot be opened reads as no bytes, which the size
// assertions catch.
std::vector<std::uint8_t> ShippedBytes(int pick) {
  const char* source = std::getenv("PICKWELL_SOURCE_DIR");
  const std::string path = std::string(source ? source : ".") + "/data/" + store::WheelFileName(pick);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Slot 1 starts at byte 0 and slot n at n - 1 image sizes. The copy does not test its range, so a
// caller must first assert that the file holds all the slots.
store::NumberSystem Slot(const std::vector<std::uint8_t>& bytes, int slot) {
  store::NumberSystemImage image;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((slot - 1) * image.size()), image.size(), image.begin());
  return store::DecodeNumberSystem(image);
}

// After step i the running value is C(numbers, i + 1), so each division leaves no remainder. For 7
// numbers and pick 5 it goes 7, 21, 35, 35, 21.
std::uint64_t FullWheelSize(int numbers, int pick) {
  std::uint64_t size = 1;
  for (int i = 0; i < pick; ++i) size = size * static_cast<std::uint64_t>(numbers - i) / static_cast<std::uint64_t>(i + 1);
  return size;
}

class ShippedFile : public ::testing::TestWithParam<int> {};

TEST_P(ShippedFile, EverySlotKeepsExactlyWhatItsDescriptionStates) {
  const int pick = GetParam();
  const std::vector<std::uint8_t> bytes = ShippedBytes(pick);
  ASSERT_EQ(bytes.size(), store::kNumberSystemSize * store::kSystemSlots) << store::WheelFileName(pick);
  const std::vector<ShippedSystem>& shipped = ShippedSystems(pick);
  ASSERT_EQ(shipped.size(), static_cast<std::size_t>(store::kSystemSlots));

  // The -99 sorts below any negated match count, so the first slot passes the strict comparison at
  // the end of the loop.
  std::tuple<int, int, int> previous{-99, 0, 0};
  for (int slot = 1; slot <= store::kSystemSlots; ++slot) {
    SCOPED_TRACE("pick-" + std::to_string(pick) + " slot " + std::to_string(slot));
    const store::NumberSystem system = Slot(bytes, slot);
    const CoverTarget& target = shipped[slot - 1].target;
    const bool full = target.match == pick;
    EXPECT_EQ(system.numbersWheeled, target.numbers);
    EXPECT_EQ(static_cast<std::uint64_t>(system.ticketCount),
              full ? FullWheelSize(target.numbers, pick) : static_cast<std::uint64_t>(shipped[slot - 1].tickets));
    EXPECT_LE(system.ticketCount, TicketLimit(pick));

    const std::vector<std::string> description(system.description.begin(), system.description.end());
    for (const std::string& line : description) {
      EXPECT_LE(line.size(), 35u) << line;  // what Edit keeps
      // The cast is needed because islower is undefined for a negative char.
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
          << line;
    }
    const SlotReport report = CheckSystem(system, slot, pick);
    EXPECT_TRUE(report.rowFaults.empty());
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an entry.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    ASSERT_TRUE(report.guarantee.Exact());

    // The first claim is the system's own guarantee; each claim states the proved value itself.
    const std::vector<StatedGuarantee> claims = StatedGuarantees(description);
    ASSERT_FALSE(claims.empty());
    EXPECT_EQ(claims.front().match, target.match);
    EXPECT_EQ(claims.front().drawn, target.drawn);
    for (const StatedGuarantee& claim : claims) {
      // Index 0 is for one number drawn. Equality is asked for, so a claim that states less than
      // the proved value fails as well.
      EXPECT_EQ(report.guarantee.byDrawn[claim.drawn - 1].least, claim.match) << claim.match << " if " << claim.drawn;
    }
    const std::vector<int> named = StatedNumbers(description);
    EXPECT_EQ(named.size(), 2u);
    for (int w : named) EXPECT_EQ(w, target.numbers);

    // No ticket twice.
    std::set<store::TicketRow> rows(system.rows.begin(), system.rows.begin() + system.ticketCount);
    // Only the first ticketCount rows count as tickets; a set smaller than that means a repeated
    // row.
    EXPECT_EQ(rows.size(), system.ticketCount);

    // By guarantee (more right first, then fewer drawn needed), then by W.
    const std::tuple<int, int, int> key{-target.match, target.drawn, target.numbers};
    // The match is negated so that more right sorts first: -5 comes before -4. The comparison is
    // strict, so two slots with the same guarantee and the same W fail too.
    EXPECT_LT(previous, key);
    previous = key;
  }
}

// The generator makes every slot again byte for byte. Here: the full wheels, the constructions and the
// quick searches ("t if t" of at most 30 tickets on at most 14 numbers); check-wheel-files does them all.
bool QuickToMake(const ShippedSystem& system) {
  const CoverTarget& t = system.target;
  if (t.match == t.pick || Construction(t)) return true;
  return t.match == t.drawn && system.tickets <= 30 && t.numbers <= 14;
}

TEST_P(ShippedFile, SmallSlotsRegenerateByteForByte) {
  const int pick = GetParam();
  const std::vector<std::uint8_t> bytes = ShippedBytes(pick);
  ASSERT_EQ(bytes.size(), store::kNumberSystemSize * store::kSystemSlots);
  const std::vector<ShippedSystem>& shipped = ShippedSystems(pick);
  for (int slot = 1; slot <= store::kSystemSlots; ++slot) {
    const ShippedSystem& system = shipped[slot - 1];
    if (!QuickToMake(system)) continue;
    const BuiltSystem built = BuildShippedSystem(pick, system);
    ASSERT_TRUE(built.problem.empty()) << built.problem;
    const store::NumberSystemImage image = store::EncodeNumberSystem(built.system);
    EXPECT_TRUE(std::equal(image.begin(), image.end(),
                           bytes.begin() + static_cast<std::ptrdiff_t>((slot - 1) * image.size())))
        << "pick-" << pick << " slot " << slot;
  }
}

TEST_P(ShippedFile, TheCheckCallsItSound) {
  const int pick = GetParam();
  const char* source = std::getenv("PICKWELL_SOURCE_DIR");
  std::ostringstream out;
  EXPECT_EQ(CheckWheelFile(std::string(source ? source : ".") + "/data/" + store::WheelFileName(pick), pick, out),
            CheckStatus::Sound)
      << out.str();
}

// The name generator makes the cases read Pick5, Pick6 and Pick7 in the test output.
INSTANTIATE_TEST_SUITE_P(Picks, ShippedFile, ::testing::Values(5, 6, 7),
                         [](const ::testing::TestParamInfo<int>& pick) { return "Pick" + std::to_string(pick.param); });

}  // namespace
