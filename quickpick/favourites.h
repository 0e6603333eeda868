// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own numbers, typed one at a time into a window below the Quick Picks box.
#include "quickpick/layout.h"
#include "quickpick/pick_builder.h"

namespace quickpick {

// Asks until the source holds `target` favourites, refusing numbers outside the lottery (a beep),
// numbers already in the set and numbers whose range is full (a beep and a box). False on Esc.
bool EnterFavourites(ui::Console& console, PickBuilder& builder, int target);

}  // namespace quickpick
