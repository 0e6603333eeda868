// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coverings that took a long hunt to find, kept as data the way designs are published: a group and the base
// blocks of the chosen orbits (and any blocks outside the orbits), expanded when asked for; or, for a design
// found by point-level search, its blocks as they are.
#include <optional>
#include <span>

#include "systems/wheel_orbits.h"
#include "systems/wheel_system.h"

namespace systems::wheel {

// Points are letters: 'a' is point 0 (position 1), 'b' point 1, ...; blocks are separated by blanks.
struct StoredDesign {
  int numbers = 0;  // W
  int pick = 0;     // k
  int match = 0;    // t: every t-subset of the W positions lies in a ticket
  // The group, as for CyclicGroup; cycle 0 for a design stored without one (its blocks all free).
  int cycle = 0, copies = 0, fixed = 0, multiplier = 1;
  bool rotated = false;
  const char* baseBlocks = "";
  const char* freeBlocks = "";
};

std::span<const StoredDesign> StoredDesigns();

// The design's tickets: the orbits of its base blocks under its group, and its free blocks.
Wheel ExpandStoredDesign(const StoredDesign& design);

// The stored covering C(numbers, pick, match), when one is kept.
std::optional<Wheel> StoredCovering(int numbers, int pick, int match);

// The Witt design S(3,6,22) grown by new points 23, 24, ... into a covering C(numbers, 7, 3): each of its 77
// blocks (in sorted order) is joined by the new point its colour names (digit c: point 23 + c), and the extra
// blocks are added as they are (points as letters, 'a' point 1, 'w' point 23). The colours and extra blocks
// were found by a search; the tests prove the result.
struct WittExtension {
  int numbers = 0;
  const char* colours = "";  // a digit per block; blanks are ignored
  const char* extraBlocks = "";
};
std::optional<WittExtension> StoredWittExtension(int numbers);

// A part some construction builds on, not a system of its own: C(22,4,2) = 39, every pair of 22 points in
// one of 39 quadruples (the Schönheim bound, found by point-level search).
Wheel PairsOf22InQuadruples();

}  // namespace systems::wheel
