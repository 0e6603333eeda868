// SPDX-License-Identifier: GPL-3.0-or-later
// The judge of the robustness runs must itself see every kind of damage, and must not blame a run for damage
// that was there before it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lottery_dirs.h"

namespace robustness {
namespace {

// Checks the judge that robustness runs rely on, using lottery, pick, ticket and wheel files built
// in memory, so no disk is touched. The small builders copy a sound file and alter a few bytes,
// and each test runs a table of such files in one loop. The first test feeds single files to
// Examine and compares its three verdicts. The other two give FileViolations a directory before
// and after a run and ask only whether it reports anything. Rows expecting blame and rows
// expecting none stand side by side, so a judge too lax or too strict fails.
Bytes WithInt16(Bytes bytes, std::size_t offset, int value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  return bytes;
}

Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
  bytes[offset] = value;
  return bytes;
}

// The header is record 0, so n * kSize is where record n starts; its link is at + 0 and its status
// at + 2.
constexpr std::size_t kSize = store::kRecordSize;

// One file and the verdict expected for each field of Soundness; the three are separate because
// damage to one need not spoil the others.
struct DamageCase {
  const char* name;
  Bytes bytes;
  bool length, count, freeList;
};

TEST(FileInvariants, EveryKindOfDamageIsSeen) {
  const Bytes sample = SampleLottery();  // FreeList 30, 20, 10 in 41 records
  // Offset 3 holds the record count and offset 0 the FreeList head. A count of 42 for 41 whole
  // records fails the count, yet 30, 20 and 10 still lie inside it, so the FreeList stays sound. A
  // count of 0 leaves even the head outside. A count of 31 is the smallest that still covers
  // member 30. Linking record 10 back to 30 makes a circle, which Examine leaves once its steps
  // reach the record count.
  const std::vector<DamageCase> cases = {
      {"the sample", sample, true, true, true},
      {"a header only", SoundLottery("NEW", 0, 6, 1, 49), true, true, true},
      {"shorter than a header", Bytes(kSize - 1, 0), false, false, false},
      {"a count above the records", WithInt16(sample, 3, 42), true, false, true},
      {"a count of 0", WithInt16(sample, 3, 0), true, false, false},
      {"trailing records past the count", WithInt16(sample, 3, 31), true, true, true},
      {"a FreeList member in use", WithByte(sample, 20 * kSize + 2, store::kStatusInUse), true, true, false},
      {"a FreeList loop", WithInt16(sample, 10 * kSize, 30), true, true, false},
      {"a link past the count", WithInt16(sample, 10 * kSize, 41), true, true, false},
      {"a negative link", WithInt16(sample, 10 * kSize, -3), true, true, false},
      {"a negative head", WithInt16(sample, 0, -1), true, true, false},
      {"a head past the count", WithInt16(sample, 0, 41), true, true, false},
  };
  for (const DamageCase& c : cases) {
    const Soundness s = Examine(c.bytes);
    EXPECT_EQ(s.length, c.length) << c.name;
    EXPECT_EQ(s.count, c.count) << c.name;
    // The fault text tells which check stopped the walk; it is empty when the list was found
    // sound.
    EXPECT_EQ(s.freeList, c.freeList) << c.name << ": " << s.freeListFault;
  }
}

// The file with one more record in use, its header counting it; the FreeList head is left alone.
Bytes WithDrawingAdded(const Bytes& bytes) {
  const store::RecordImage drawing = DrawingImage("05/07/89", {1, 2, 3, 4, 5, 6});
  Bytes grown(bytes.begin(), bytes.end());
  grown.insert(grown.end(), drawing.begin(), drawing.end());
  // The count includes the header: the loop file's 8 records become 9, and the header then says 9.
  return WithInt16(grown, 3, static_cast<int>(grown.size() / kSize));
}

// A pick file's 100 bytes: the count, the numbers, zeros.
Bytes Pick(const std::vector<int>& numbers) {
  // Braces make a vector of one byte holding the count; parentheses would make that many zero
  // bytes instead.
  Bytes bytes{static_cast<std::uint8_t>(numbers.size())};
  for (int n : numbers) bytes.push_back(static_cast<std::uint8_t>(n));
  bytes.resize(100, 0);
  return bytes;
}

// Lets a table row spell out a directory as name and bytes pairs; a row with no files uses {}
// instead.
std::map<std::string, Bytes> Files(std::initializer_list<std::pair<const std::string, Bytes>> files) { return files; }

TEST(FileInvariants, RunsAreJudgedOnWhatTheyChanged) {
  const Bytes sample = SampleLottery();
  const Bytes loop = FreeListLoopLottery();
  // Record 30 is the head of the list, so the walk fails at its first member although the head
  // itself is unchanged.
  const Bytes broken = WithByte(sample, 30 * kSize + 2, store::kStatusInUse);
  const Bytes notes{'k', 'e', 'e', 'p'};
  struct Case {
    const char* name;
    std::map<std::string, Bytes> before, after;
    bool blamed;
  };
  // Old damage is excused only while the head stays put. Setting the loop's head from 3 to 5 still
  // runs 5, 3, 5, so the run is blamed for writing it. The file cut to 20 records has a matching
  // count, but it shrank and its head 30 is now outside. Shrinking to a lone fresh header is
  // allowed. Pick files are measured against the sample's 1 to 49, so 50 is refused.
  const std::vector<Case> cases = {
      {"nothing changed", Files({{"LOTTO.DAT", sample}}), Files({{"LOTTO.DAT", sample}}), false},
      {"damage left as it was", Files({{"OHIO.DAT", loop}}), Files({{"OHIO.DAT", loop}}), false},
      {"a drawing added to a damaged file", Files({{"OHIO.DAT", loop}}), Files({{"OHIO.DAT", WithDrawingAdded(loop)}}),
       false},
      {"a sound FreeList broken", Files({{"LOTTO.DAT", sample}}), Files({{"LOTTO.DAT", broken}}), true},
      {"the head of a damaged FreeList rewritten, still damaged", Files({{"OHIO.DAT", loop}}),
       Files({{"OHIO.DAT", WithInt16(loop, 0, 5)}}), true},
      {"a new file without a whole header", {}, Files({{"NONAME.DAT", Bytes(10, 0)}}), true},
      {"a new sound file", {}, Files({{"NONAME.DAT", SoundLottery("NONAME", 0, 6, 1, 49)}}), false},
      {"a file overwritten with a fresh header", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", SoundLottery("LOTTO", 0, 6, 1, 49)}}), false},
      {"a file cut short", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", WithInt16(Bytes(sample.begin(), sample.begin() + 20 * kSize), 3, 20)}}), true},
      {"a data file gone", Files({{"LOTTO.DAT", sample}}), {}, true},
      {"another file changed", Files({{"NOTES.TXT", notes}}), Files({{"NOTES.TXT", Bytes{'x'}}}), true},
      {"a sound pick file made", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", Pick({23, 7, 41, 15, 2, 38})}}), false},
      {"a pick file beside no lottery", {}, Files({{"LUCKY.PIK", Pick({23, 7})}}), true},
      {"a pick file of another size", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", notes}}), true},
      {"a pick file of no numbers", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", Pick({})}}), true},
      {"a pick file counting 100", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", WithByte(Pick({1}), 0, 100)}}), true},
      {"a pick file with a number twice", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", Pick({4, 9, 4})}}), true},
      {"a pick file with a number outside the lottery", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", Pick({4, 50})}}), true},
      {"a pick file with 0", Files({{"LOTTO.DAT", sample}}),
       Files({{"LOTTO.DAT", sample}, {"LUCKY.PIK", Pick({0, 5})}}), true},
      {"an unsound pick file left as it was", Files({{"OLD.PIK", notes}}), Files({{"OLD.PIK", notes}}), false},
      {"another kind of file made", {}, Files({{"LOTTO.TXT", notes}}), true},
  };
  // Only the presence of a violation is compared, not its text, so a row can pass for another
  // reason than its name gives; keep each row to one kind of damage.
  for (const Case& c : cases) EXPECT_EQ(!FileViolations(c.before, c.after).empty(), c.blamed) << c.name;
}

TEST(FileInvariants, TicketAndWheelFilesAreJudgedByWhatTheProgramWrites) {
  const Bytes wheel = WheelFileBytes({RollingSystem(10, 12, 6)});
  // Writes the system into the second slot of a copy of base, or of wheel when base is null. The
  // first slot stays byte for byte the same, and unchanged slots are not judged.
  auto edited = [&wheel](const store::NumberSystem& system, const Bytes* base = nullptr) {
    Bytes bytes = base != nullptr ? *base : wheel;
    const int slot = 1;
    const store::NumberSystemImage image = store::EncodeNumberSystem(system);
    std::copy(image.begin(), image.end(), bytes.begin() + slot * static_cast<std::ptrdiff_t>(store::kNumberSystemSize));
    return bytes;
  };
  store::NumberSystem zero = RollingSystem(8, 3, 6);
  // Positions start at 1, so 0 names no pick; this one was 1 + (1 + 2) % 8 = 4.
  zero.rows[1][2] = 0;
  store::NumberSystem twice = RollingSystem(8, 3, 6);
  // The first ticket becomes 1, 2, 3, 4, 5, 1.
  twice.rows[0][5] = twice.rows[0][0];
  // SystemFault allows 100 tickets when 7 numbers are drawn and 120 otherwise, so 100 and 101 sit
  // on either side of the limit.
  store::NumberSystem pickSevenLimit = RollingSystem(9, 100, 7);
  store::NumberSystem pickSevenTooMany = RollingSystem(9, 101, 7);
  Bytes longer = wheel;
  longer.push_back(1);
  // Same length as longer, so only the comparison of the bytes after the slots can notice the
  // change.
  Bytes tailChanged = longer;
  tailChanged.back() = 2;
  Bytes odd = wheel;
  odd[0] = 200;  // a foreign slot the run never touched
  struct Case {
    const char* name;
    std::map<std::string, Bytes> before, after;
    bool blamed;
  };
  // The file name decides the rules: WHEEL7.SYS is judged as pick-7, and its pick-6 first slot
  // passes because it did not change. Tickets take 7 bytes, so 14 and 21 are whole and 15 is torn;
  // 0 bytes divide evenly but hold no ticket. The 22-byte file is excused because it is identical
  // before and after. CONFIG.SYS matches no wheel file name and counts as a foreign kind.
  const std::vector<Case> cases = {
      {"a slot edited soundly", Files({{"WHEEL6.SYS", wheel}}), Files({{"WHEEL6.SYS", edited(RollingSystem(8, 3, 6))}}),
       false},
      {"a slot written with position 0", Files({{"WHEEL6.SYS", wheel}}), Files({{"WHEEL6.SYS", edited(zero)}}), true},
      {"a slot written with a position twice", Files({{"WHEEL6.SYS", wheel}}), Files({{"WHEEL6.SYS", edited(twice)}}),
       true},
      {"100 tickets of pick-7", Files({{"WHEEL7.SYS", wheel}}), Files({{"WHEEL7.SYS", edited(pickSevenLimit)}}), false},
      {"101 tickets of pick-7", Files({{"WHEEL7.SYS", wheel}}), Files({{"WHEEL7.SYS", edited(pickSevenTooMany)}}), true},
      {"a foreign slot left alone", Files({{"wheel6.sys", odd}}), Files({{"wheel6.sys", odd}}), false},
      {"another slot of a foreign file edited", Files({{"wheel6.sys", odd}}),
       Files({{"wheel6.sys", edited(RollingSystem(8, 3, 6), &odd)}}), false},
      {"bytes past the slots changed", Files({{"WHEEL6.SYS", longer}}), Files({{"WHEEL6.SYS", tailChanged}}), true},
      {"a wheel file cut short", Files({{"WHEEL6.SYS", wheel}}),
       Files({{"WHEEL6.SYS", Bytes(wheel.begin(), wheel.end() - 1)}}), true},
      {"a shipped file copied in", {}, Files({{"WHEEL5.SYS", WheelFileBytes({RollingSystem(6, 6, 5)})}}), false},
      {"tickets saved", {}, Files({{"LUCKY.TIK", Bytes(14, 3)}}), false},
      {"a ticket file replaced", Files({{"LUCKY.TIK", Bytes(14, 3)}}), Files({{"LUCKY.TIK", Bytes(21, 4)}}), false},
      {"a torn ticket file", {}, Files({{"LUCKY.TIK", Bytes(15, 3)}}), true},
      {"an empty ticket file written", Files({{"LUCKY.TIK", Bytes(14, 3)}}), Files({{"LUCKY.TIK", Bytes{}}}), true},
      {"a foreign ticket file left alone", Files({{"ODD.TIK", Bytes(22, 1)}}), Files({{"ODD.TIK", Bytes(22, 1)}}), false},
      {"another file called .SYS", {}, Files({{"CONFIG.SYS", Bytes(3, 0)}}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(!FileViolations(c.before, c.after).empty(), c.blamed) << c.name;
}

}  // namespace
}  // namespace robustness
