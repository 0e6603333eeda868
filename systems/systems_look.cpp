#include "systems/systems_look.h"

#include "frame/report.h"

namespace systems {

using ui::Attr;

SystemsColours ColoursOf(const ui::Console& console) {
  SystemsColours c{};
  c.waitText = Attr(ui::kWhite + ui::kBlink, ui::kBlue);
  // The work screens are the report screen's frame, title and listing.
  const frame::ReportColours report = frame::ReportColoursOf(console);
  c.frame = report.frame;
  c.inside = report.listing;
  c.title = report.title;
  c.box = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kBlack, ui::kLightGrey));
  c.printerBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  c.question = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kLightGrey, ui::kBlack));
  c.nameBox = console.pick(Attr(ui::kWhite, ui::kGreen), Attr(ui::kWhite, ui::kBlack));
  c.nameField = console.pick(Attr(ui::kWhite, ui::kRed), Attr(ui::kBlack, ui::kLightGrey));
  c.nameFill = console.colour() ? '_' : static_cast<char>(250);
  return c;
}

void DrawWorkTitle(ui::Console& console, const std::string& title) {
  const SystemsColours colours = ColoursOf(console);
  console.screen.fill(2, 2, ui::Screen::kCols - 1, 2, ' ', colours.inside);
  console.screen.writeCentred(1, ui::Screen::kCols, 2, title, colours.title);
}

void DrawWorkScreen(ui::Console& console, const std::string& title) {
  const SystemsColours colours = ColoursOf(console);
  ui::Screen& screen = console.screen;
  screen.fill(1, 1, ui::Screen::kCols, 24, ' ', colours.inside);
  screen.frame(1, 1, ui::Screen::kCols, 24, ui::FrameStyle::Double, colours.frame);
  frame::DrawReportRule(console);
  DrawWorkTitle(console, title);
}

void OpenFramedBox(ui::Console& console, const Box& box, std::uint8_t attr) {
  console.openPopup(box.left, box.top, box.right, box.bottom);
  console.screen.fill(box.left, box.top, box.right, box.bottom, ' ', attr);
  console.screen.frame(box.left, box.top, box.right, box.bottom, ui::FrameStyle::Single, attr);
}

}  // namespace systems
