// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the wheel tests ask of a system the library made.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "systems/wheel_generator.h"
#include "systems/wheel_guarantee.h"
#include "systems/wheel_system.h"

namespace wheel_tests {

// Well formed: the right W and k, k distinct positions 1..W on every ticket, no ticket twice.
inline void ExpectWellFormed(const systems::wheel::Wheel& wheel, const systems::wheel::CoverTarget& target,
                             const std::string& name) {
  EXPECT_EQ(wheel.numbers, target.numbers) << name;
  EXPECT_EQ(wheel.pick, target.pick) << name;
  std::set<systems::wheel::Ticket> distinct;
  for (const auto& ticket : wheel.tickets) {
    ASSERT_EQ(static_cast<int>(std::set<int>(ticket.begin(), ticket.end()).size()), target.pick) << name;
    EXPECT_GE(ticket.front(), 1) << name;
    EXPECT_LE(ticket.back(), target.numbers) << name;
    distinct.insert(ticket);
  }
  EXPECT_EQ(distinct.size(), wheel.tickets.size()) << name << ": a ticket twice";
}

// Well formed, and the checker proves its "t if p" for every drawing.
inline void ExpectKeeps(const systems::wheel::Wheel& wheel, const systems::wheel::CoverTarget& target,
                        const std::string& name) {
  ExpectWellFormed(wheel, target, name);
  const auto guarantee = systems::wheel::FindGuarantee(wheel);
  EXPECT_TRUE(guarantee.Exact()) << name;
  EXPECT_TRUE(guarantee.Keeps(target.match, target.drawn)) << name;
}

}  // namespace wheel_tests
