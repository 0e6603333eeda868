// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changes another program (pickwell-data, a second copy) made to the current lottery's file while this
// one waited at the main menu: seen by one look at the file's stamp, and taken over by loading it again.
#include "frame/program.h"

namespace app {

// The stamp of the current lottery's file now, or none when it cannot be looked at.
std::optional<platform::FileStamp> CurrentLotteryStamp(frame::Program& program);

// The values in memory are those of the file as it stands now.
void NoteLotteryValuesTaken(frame::Program& program);

enum class OutsideChange {
  None,      // the file stands as the values were taken from it: nothing was read
  Reloaded,  // it changed and was loaded again; the StatusLine shows it
  Failed,    // it changed and could not be loaded (its messages shown): nothing is loaded
};
// When the file changed since its values were taken: loads it again through the one load path, keeps
// History Mode's depth where the file still holds that many drawings (else turns it off), and redraws
// the StatusLine. A file that vanished or cannot be read gets the messages of opening it, once.
OutsideChange FollowOutsideChanges(frame::Program& program);

}  // namespace app
