// SPDX-License-Identifier: GPL-3.0-or-later
// A system played on a pick file, byte for byte, and the checks that keep unplayable systems and
// unusable names out.
#include "systems/tickets.h"

#include <gtest/gtest.h>

#include "systems_rig.h"

namespace systems_test {
namespace {

using systems::SystemFault;

// Checks how a system's positions become ticket numbers, and which systems and ticket names are
// refused. Playing looks up each position in the encoded pick record, while the system check
// reports the first offending ticket and position. The line and name functions turn raw bytes into
// text that keeps its layout. Most cases are tables of input and expected result, with the input
// printed on failure.
TEST(PlayTickets, EachPositionFetchesThatPickAndTheTicketFileHoldsTheRowsInOrder) {
  // Picks in placing order: position 1 is 23, position 2 is 7, ...
  store::PickSet set{{23, 7, 41, 15, 2, 38, 44}};
  // Byte 0 of the record is the count, here 7, and byte p is the pick at position p, so a position
  // serves directly as an index.
  store::PickFileImage record = store::EncodePickFile(set);
  record[9] = 77;  // filler the pick file happens to hold
  // Pick-5 rows; the bytes behind the game's five are mapped too: 0 gives the count, 9 the filler.
  const store::NumberSystem system = MakeSystem(7, {{1, 2, 3, 4, 5, 0, 9}, {7, 6, 5, 4, 3, 200, 1}});
  const std::vector<store::Ticket> tickets = systems::PlayTickets(system, record);
  ASSERT_EQ(tickets.size(), 2u);
  // Rows keep their own order, seven bytes each. In the second row 7 fetches 44, and 200, far
  // behind the picks, gives 0.
  EXPECT_EQ(store::EncodeTickets(tickets),
            (Bytes{23, 7, 41, 15, 2, 7, 77,  //
                   44, 38, 2, 15, 41, 0, 23}));
  // Only the first five bytes are taken, then sorted: 23 7 41 15 2.
  EXPECT_EQ(systems::TicketLine(tickets[0], 5), "02 07 15 23 41");
}

TEST(CheckSystem, RefusesPositionsThePickListCannotFill) {
  struct Case {
    const char* what;
    store::NumberSystem system;
    SystemFault fault;
    int ticket;
    int position;
  };
  store::NumberSystem tooMany = RollingSystem(8, 1, 6);
  // Only the count is raised, one above the 120 rows a system may use; it is reported as ticket
  // 121.
  tooMany.ticketCount = 121;
  const Case cases[] = {
      {"sound", MakeSystem(8, {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8, 0}}), SystemFault::None, 0, 0},
      {"position 0", MakeSystem(8, {{1, 2, 3, 4, 5, 6}, {1, 2, 0, 4, 5, 6}}), SystemFault::PositionOutside, 2, 0},
      {"above W", MakeSystem(8, {{1, 2, 3, 4, 5, 9}}), SystemFault::PositionOutside, 1, 9},
      {"twice", MakeSystem(8, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 8, 5, 8}}), SystemFault::PositionTwice, 2, 8},
      {"more tickets than rows", tooMany, SystemFault::TooManyTickets, 121, 0},
  };
  for (const Case& c : cases) {
    // Tickets count from 1 in the result. Position 0 can be the offending value or mean none, so
    // the fault has to be read first.
    const systems::SystemCheck check = systems::CheckSystem(c.system, 6);
    EXPECT_EQ(check.fault, c.fault) << c.what;
    EXPECT_EQ(check.ticket, c.ticket) << c.what;
    EXPECT_EQ(check.position, c.position) << c.what;
  }
  // Rows behind the ticket count mean nothing.
  store::NumberSystem unusedRow = RollingSystem(8, 2, 6);
  // The third row, behind a count of 2, holds a zero, values above W and repeats, each a fault if
  // it were looked at.
  unusedRow.rows[2] = {0, 0, 99, 99, 1, 1, 1};
  EXPECT_EQ(systems::CheckSystem(unusedRow, 6).fault, SystemFault::None);
}

TEST(TicketLine, BytesOutsideTheLotteryKeepTheLayout) {
  EXPECT_EQ(systems::TicketLine({9, 0, 150, 99, 1, 5, 7}, 7), "?? 01 05 07 09 99 ??");
  EXPECT_EQ(systems::TicketLine({9, 0, 150, 99, 1, 5, 7}, 5), "?? 01 09 99 ??");
}

TEST(DefaultTicketName, ThePickFileNameWithoutItsExtensionInCapitals) {
  const std::pair<const char*, const char*> cases[] = {
      {"LUCKY.PIK", "LUCKY"}, {"lucky.pik", "LUCKY"}, {"verylongname.pik", "VERYLONG"},
      {"a.b.pik", "A"},       {"NOPOINT", "NOPOINT"},  {".PIK", ""},
      {"z\xC3\xBCrich.pik", "Z??RICH"}, {"\x01\x7F\xFF.PIK", "???"},
  };
  // Cut at the first point, then to eight characters. Each byte outside printable ASCII becomes
  // its own question mark, so a two-byte UTF-8 letter gives two.
  for (const auto& [pick, ticket] : cases) EXPECT_EQ(systems::DefaultTicketName(pick), ticket) << pick;
}

TEST(CheckTicketName, EmptyNamesAndCharactersThatReachElsewhereAreRefused) {
  using systems::TicketNameProblem;
  const std::pair<std::string, TicketNameProblem> cases[] = {
      {"LUCKY", TicketNameProblem::None},        {"MY WEEK", TicketNameProblem::None},
      {"", TicketNameProblem::Empty},            {"A/B", TicketNameProblem::RefusedCharacter},
      {"A\\B", TicketNameProblem::RefusedCharacter}, {"*", TicketNameProblem::RefusedCharacter},
      {"WHO?", TicketNameProblem::RefusedCharacter}, {std::string("A\tB"), TicketNameProblem::RefusedCharacter},
  };
  // A blank inside a name is allowed, but a tab is not. The question marks and the empty name that
  // DefaultTicketName can produce are refused here.
  for (const auto& [name, problem] : cases) EXPECT_EQ(systems::CheckTicketName(name), problem) << name;
}

}  // namespace
}  // namespace systems_test
