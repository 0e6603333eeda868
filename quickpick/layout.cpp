#include "quickpick/layout.h"

#include <array>

#include "ui/colours.h"

namespace quickpick {

namespace {

using ui::Attr;

// Quick Picks' own roles, each with its attribute on a colour terminal and on a monochrome one.
struct OwnColours {
  std::uint8_t colour;
  std::uint8_t mono;
};
constexpr OwnColours kNumber{Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack)};
constexpr OwnColours kMoment{Attr(ui::kWhite + ui::kBlink, ui::kBlue), Attr(ui::kWhite + ui::kBlink, ui::kBlue)};
// The name box takes the program's green on a colour screen; on a monochrome one the reader's own look.
constexpr OwnColours kNameBox{Attr(ui::kWhite, ui::kGreen), Attr(ui::kWhite, ui::kBlack)};
constexpr OwnColours kNameField{Attr(ui::kWhite, ui::kRed), Attr(ui::kBlack, ui::kLightGrey)};

std::uint8_t Of(const ui::Console& console, OwnColours own) { return console.pick(own.colour, own.mono); }

}  // namespace

QuickPickColours ColoursOf(const ui::Console& console) {
  using ui::Role;
  QuickPickColours c{};
  c.box = ui::Colour(console, Role::FormBox);
  c.title = ui::Colour(console, Role::KeyName);
  c.action = ui::Colour(console, Role::KeyAction);
  c.count = ui::Colour(console, Role::Placeholder);
  c.editing = ui::Colour(console, Role::ActiveField);
  c.help = ui::Colour(console, Role::HelpLine);
  c.window = ui::Colour(console, Role::MessageBox);
  c.number = Of(console, kNumber);
  c.moment = Of(console, kMoment);
  c.nameBox = Of(console, kNameBox);
  c.nameField = Of(console, kNameField);
  return c;
}

}  // namespace quickpick
