// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_system.h"

namespace {

using systems::wheel::FindGuarantee;
using systems::wheel::Guarantee;
using systems::wheel::Random;
using systems::wheel::Ticket;
using systems::wheel::Wheel;

std::vector<int> Table(const Guarantee& guarantee) {
  std::vector<int> table;
  for (const auto& entry : guarantee.byDrawn) table.push_back(entry.possible ? entry.least : -1);
  return table;
}

// Four pairs {1,2} {3,4} {5,6} {7,8}; each ticket leaves one pair out, so any three positions, touching at
// most three pairs, lie on a ticket.
const Wheel kPairsWheel{6, 8, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8}}};

TEST(Guarantee, HandCheckedSystems) {
  struct Case {
    const char* name;
    Wheel wheel;
    std::vector<int> table;
  };
  Wheel missingOne = kPairsWheel;
  missingOne.tickets.pop_back();  // {3,5,7} now lies on no ticket, and {3,...,8} meets the rest in 4
  const std::vector<Case> cases{
      {"full wheel of 7", systems::wheel::FullWheel(7, 6), {1, 2, 3, 4, 5, 6}},
      // Four drawn, one from each pair: 3 right; five fill a pair: 4; six leave a pair with one or none: 5.
      {"pairs", kPairsWheel, {1, 2, 3, 3, 4, 5}},
      {"pairs missing a ticket", missingOne, {1, 2, 2, 3, 4, 4}},
      // The 5-subsets of 6 less one: any four lie on two of them, the missing five on none.
      {"full wheel of 6 less one", Wheel{5, 6, {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6}, {1, 2, 4, 5, 6},
                                                {1, 3, 4, 5, 6}}}, {1, 2, 3, 4, 4}},
      {"one ticket leaves a pick out", Wheel{6, 7, {{1, 2, 3, 4, 5, 6}}}, {0, 1, 2, 3, 4, 5}},
      {"fewer picks than drawn", Wheel{6, 4, {{1, 2, 3, 4}}}, {1, 2, 3, 4, -1, -1}},
  };
  for (const Case& c : cases) {
    const Guarantee guarantee = FindGuarantee(c.wheel);
    EXPECT_EQ(Table(guarantee), c.table) << c.name;
    EXPECT_TRUE(guarantee.Exact()) << c.name;
  }
}

// The plain definition: the smallest, over every p-subset, of the best ticket's matches.
std::vector<int> BruteForceTable(const Wheel& wheel) {
  std::vector<int> table;
  for (int p = 1; p <= wheel.pick; ++p) {
    if (p > wheel.numbers) {
      table.push_back(-1);
      continue;
    }
    int least = p;
    std::vector<bool> chosen(wheel.numbers, false);
    std::fill(chosen.begin(), chosen.begin() + p, true);
    do {
      int best = 0;
      for (const Ticket& ticket : wheel.tickets) {
        int met = 0;
        for (int position : ticket) met += chosen[position - 1];
        best = std::max(best, met);
      }
      least = std::min(least, best);
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    table.push_back(least);
  }
  return table;
}

TEST(Guarantee, AgreesWithTheDefinitionOnRandomSystems) {
  Random random(2024);
  for (int round = 0; round < 300; ++round) {
    Wheel wheel;
    wheel.pick = 5 + random.Below(3);
    wheel.numbers = wheel.pick + random.Below(7);
    const int tickets = 1 + random.Below(14);
    for (int t = 0; t < tickets; ++t) {
      std::vector<int> all;
      for (int p = 1; p <= wheel.numbers; ++p) all.push_back(p);
      for (int i = 0; i < wheel.pick; ++i) std::swap(all[i], all[i + random.Below(wheel.numbers - i)]);
      Ticket ticket(all.begin(), all.begin() + wheel.pick);
      std::sort(ticket.begin(), ticket.end());
      wheel.tickets.push_back(ticket);
    }
    ASSERT_EQ(Table(FindGuarantee(wheel)), BruteForceTable(wheel)) << "round " << round;
  }
}

TEST(Guarantee, TooLargeToTryGivesOnlyWhatItProved) {
  // 99 picks on 17 tickets with no position in common, and a budget too small to try every single pick.
  Wheel wheel{6, 99, {}};
  for (int first = 1; first <= 99; first += 6) {
    Ticket ticket;
    for (int p = first; p < first + 6 && p <= 99; ++p) ticket.push_back(p);
    wheel.tickets.push_back(ticket);
  }
  const Guarantee starved = FindGuarantee(wheel, 50);
  EXPECT_FALSE(starved.Exact());
  EXPECT_FALSE(starved.Keeps(1, 1));
  for (const auto& entry : starved.byDrawn) EXPECT_EQ(entry.least, 0);
  const std::vector<std::string> lines = systems::wheel::GuaranteeLines(starved);
  EXPECT_NE(lines[0].find("could not prove"), std::string::npos) << lines[0];

  const Guarantee fed = FindGuarantee(wheel);
  EXPECT_TRUE(fed.Exact());
  EXPECT_EQ(Table(fed), (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST(StoredRows, FaultsAreReportedAndLeftOutOfTheTicket) {
  store::NumberSystem system;
  system.ticketCount = 2;
  system.numbersWheeled = 6;
  system.rows[0] = {1, 1, 2, 3, 4, 5, 9};  // the 7th byte is beyond pick-6 and not read
  system.rows[1] = {0, 2, 3, 4, 5, 7, 0};
  std::vector<systems::wheel::RowFault> faults;
  const Wheel wheel = systems::wheel::WheelFromSystem(system, 6, &faults);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(systems::wheel::FaultText(faults[0], 6), "position 1 repeated on ticket 1");
  EXPECT_EQ(systems::wheel::FaultText(faults[1], 6), "position 0 on ticket 2 is outside 1 to 6");
  EXPECT_EQ(systems::wheel::FaultText(faults[2], 6), "position 7 on ticket 2 is outside 1 to 6");
  EXPECT_EQ(wheel.tickets, (std::vector<Ticket>{{1, 2, 3, 4, 5}, {2, 3, 4, 5}}));
  // Position 6 lies on no ticket, and five right is the most either ticket can give.
  EXPECT_EQ(Table(FindGuarantee(wheel)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(StoredRows, RoundTripThroughTheRecord) {
  const Wheel wheel = kPairsWheel;
  const store::NumberSystem system = systems::wheel::SystemFromWheel(wheel, {"A", "B", "C"});
  const store::NumberSystem back = store::DecodeNumberSystem(store::EncodeNumberSystem(system));
  EXPECT_EQ(store::SystemLabel(back), "08 NUMBERS, 004 TICKETS");
  EXPECT_EQ(back.rows[0], (store::TicketRow{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(back.rows[4], (store::TicketRow{}));
  std::vector<systems::wheel::RowFault> faults;
  EXPECT_EQ(systems::wheel::WheelFromSystem(back, 6, &faults).tickets, wheel.tickets);
  EXPECT_TRUE(faults.empty());
}

}  // namespace
