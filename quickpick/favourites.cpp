// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/favourites.h"

#include <string>

#include "quickpick/quick_pick_screen.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace quickpick {

namespace {

std::uint8_t WindowAttr(const ui::Console& console) { return ui::Colour(console, ui::Role::MessageBox); }

ui::Popup OpenWindow(ui::Console& console) {
  return ui::OpenFramedPopup(console, layout::kFavourite, ui::FrameStyle::Single, WindowAttr(console));
}

// A box over the entry window until any key is pressed.
void ShowRefusal(ui::Console& console, const std::string& why) {
  console.beep();
  // Covers the same rectangle as the entry window, and lives until this function returns, after
  // the key.
  const ui::Popup box = OpenWindow(console);
  console.screen.write(layout::kNoticeCol, layout::kNoticeFirstRow, why, WindowAttr(console));
  const std::string again = console.colour() ? "Press any key to reenter..." : "Press any to reenter...";
  console.screen.write(layout::kNoticeCol, layout::kNoticeSecondRow, again, WindowAttr(console));
  ui::ReadKeyWithoutCursor(console);
}

}  // namespace

// The target counts favourites placed on earlier passes too: with 2 held and a target of 5, three
// more are accepted, and with the target already met nothing is asked.
bool EnterFavourites(ui::Console& console, PickBuilder& builder, int target) {
  const ui::Popup window = OpenWindow(console);
  while (builder.picked(Source::Favourite) < target) {
    // Written again each round, as a refusal box is drawn over the same place.
    console.screen.write(layout::kFavouritePromptCol, layout::kFavouriteRow, "Enter your favorite number:",
                         WindowAttr(console));
    std::string text;
    if (!AskTwoDigits(console, layout::kFavouriteFieldCol, layout::kFavouriteRow, layout::kFavouriteHelpCol,
                      layout::kFavouriteHelpRow, "Enter one of your favorite numbers", text)) {
      // Favourites accepted before Esc stay placed in the builder.
      return false;
    }
    const int number = text::TextToInt(text::ZeroPadTwo(text));
    // placeFavourite does no checking of its own, so it may follow only a verdict of None; the
    // other verdicts place nothing and leave the loop to ask again.
    switch (builder.judgeFavourite(number)) {
      case FavouriteRefusal::OutsideLottery: console.beep(); break;
      case FavouriteRefusal::AlreadyPicked: ShowRefusal(console, "This number has been picked!"); break;
      case FavouriteRefusal::RangeFull: ShowRefusal(console, "  Range maximum exceeded!"); break;
      case FavouriteRefusal::None: WritePlacement(console, builder.placeFavourite(number)); break;
    }
  }
  return true;
}

}  // namespace quickpick
