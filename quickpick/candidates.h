#pragma once
// The candidate lists of the drawn sources, made once when Quick Picks starts from the number tallies.
#include "frame/program.h"
#include "quickpick/number_ranges.h"
#include "quickpick/pick_builder.h"
#include "store/drawing_table.h"

namespace quickpick {

// Runs the tallies over the table (leaving their results in the program's statistics, re-sorting the
// table) and keeps, of the numbers they list, those a set can hold.
Candidates BuildCandidates(frame::Program& program, store::DrawingTable& table, const NumberRanges& ranges);

}  // namespace quickpick
