#include "quickpick/layout.h"

namespace quickpick {

QuickPickColours ColoursOf(const ui::Console& console) {
  using ui::Attr;
  QuickPickColours c{};
  c.box = Attr(ui::kBlack, ui::kLightGrey);
  c.title = console.pick(Attr(ui::kRed, ui::kLightGrey), Attr(ui::kBlack, ui::kLightGrey));
  c.action = Attr(ui::kBlack, ui::kLightGrey);
  c.count = console.pick(Attr(ui::kLightGrey, ui::kBlue), Attr(ui::kBlack, ui::kLightGrey));
  c.number = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  c.editing = console.pick(Attr(ui::kWhite, ui::kRed), Attr(ui::kWhite, ui::kBlack));
  c.help = c.editing;
  c.moment = Attr(ui::kWhite + ui::kBlink, ui::kBlue);
  c.window = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kBlack, ui::kLightGrey));
  // The name box takes the program's green on a colour screen; on a monochrome one the reader's own look.
  c.nameBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kWhite, ui::kBlack));
  c.nameField = console.pick(Attr(ui::kWhite, ui::kRed), Attr(ui::kBlack, ui::kLightGrey));
  return c;
}

}  // namespace quickpick
