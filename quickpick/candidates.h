// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The candidate lists of the drawn sources, made once when Quick Picks starts from the number tallies.
#include "quickpick/number_ranges.h"
#include "quickpick/pick_builder.h"
#include "stats/stats_state.h"
#include "stats/tallies.h"
#include "store/drawing_table.h"

namespace quickpick {

// Runs the tallies of the scope over the table (leaving their results in `tallies`, re-sorting the table)
// and keeps, of the numbers they list, those a set can hold.
Candidates BuildCandidates(const stats::TallyScope& scope, stats::Tallies& tallies, store::DrawingTable& table,
                           const NumberRanges& ranges);

}  // namespace quickpick
