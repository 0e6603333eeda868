// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogue of counts: the total, the range quotas, then passes over the six sources until every pick
// is placed.
#include <optional>

#include "quickpick/layout.h"
#include "quickpick/pick_builder.h"
#include "quickpick/suggested_counts.h"

namespace quickpick {

struct DialogueSettings {
  int drawnCount = 6;                 // numbers of a drawing
  std::optional<Percents> summary;    // the drawing summary's percentages, when it has run
};

// Runs on the Quick Picks screen. True when the whole total was placed, false when the user left with Esc.
bool RunDialogue(ui::Console& console, PickBuilder& builder, platform::Random& random,
                 const DialogueSettings& settings);

}  // namespace quickpick
