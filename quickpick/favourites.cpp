#include "quickpick/favourites.h"

#include <string>

#include "quickpick/quick_pick_screen.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace quickpick {

namespace {

void OpenWindow(ui::Console& console, const QuickPickColours& colours) {
  ui::OpenFramedPopup(console, layout::kFavourite, ui::FrameStyle::Single, colours.window);
}

// A box over the entry window until any key is pressed.
void ShowRefusal(ui::Console& console, const QuickPickColours& colours, const std::string& why) {
  console.beep();
  OpenWindow(console, colours);
  console.screen.write(layout::kNoticeCol, layout::kNoticeFirstRow, why, colours.window);
  const std::string again = console.colour() ? "Press any key to reenter..." : "Press any to reenter...";
  console.screen.write(layout::kNoticeCol, layout::kNoticeSecondRow, again, colours.window);
  ui::ReadKeyWithoutCursor(console);
  console.closePopup();
}

}  // namespace

bool EnterFavourites(ui::Console& console, const QuickPickColours& colours, PickBuilder& builder, int target) {
  OpenWindow(console, colours);
  while (builder.picked(Source::Favourite) < target) {
    console.screen.write(layout::kFavouritePromptCol, layout::kFavouriteRow, "Enter your favorite number:",
                         colours.window);
    std::string text;
    if (!AskTwoDigits(console, colours, layout::kFavouriteFieldCol, layout::kFavouriteRow, layout::kFavouriteHelpCol,
                      layout::kFavouriteHelpRow, "Enter one of your favorite numbers", text)) {
      console.closePopup();
      return false;
    }
    const int number = text::TextToInt(text::ZeroPadTwo(text));
    switch (builder.judgeFavourite(number)) {
      case FavouriteRefusal::OutsideLottery: console.beep(); break;
      case FavouriteRefusal::AlreadyPicked: ShowRefusal(console, colours, "This number has been picked!"); break;
      case FavouriteRefusal::RangeFull: ShowRefusal(console, colours, "  Range maximum exceeded!"); break;
      case FavouriteRefusal::None: WritePlacement(console, colours, builder.placeFavourite(number)); break;
    }
  }
  console.closePopup();
  return true;
}

}  // namespace quickpick
