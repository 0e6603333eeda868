/*
 * Gathers the colours Quick Picks draws with into one struct, looking each up by its role for the
 * given console. Nothing is kept between calls, so the result reflects the console as it is when
 * asked.
 */
#include "quickpick/layout.h"

#include "ui/colours.h"

namespace quickpick {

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
  c.number = ui::Colour(console, Role::PickedNumber);
  c.moment = ui::Colour(console, Role::MomentText);
  c.nameBox = ui::Colour(console, Role::PickNameBox);
  c.nameField = ui::Colour(console, Role::PickNameField);
  return c;
}

}  // namespace quickpick
