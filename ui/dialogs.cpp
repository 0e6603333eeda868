#include "ui/dialogs.h"

#include <array>
#include <charconv>

#include "ui/colours.h"

namespace ui {

void DrawStandardBackground(Console& console) {
  console.screen.fill(kWorkArea, cp437::kLightShade, Colour(console, Role::Background));
  console.screen.frame(kWorkArea, FrameStyle::Double, Colour(console, Role::BackgroundFrame));
}

Popup OpenFramedPopup(Console& console, const Rect& box, FrameStyle style, std::uint8_t attr) {
  Popup popup(console, box);
  console.screen.fill(box, ' ', attr);
  console.screen.frame(box, style, attr);
  return popup;
}

int ReadKeyWithoutCursor(Console& console) {
  const bool cursorWasVisible = console.screen.cursor.visible;
  console.hideCursor();
  const int key = console.readKey();
  console.screen.cursor.visible = cursorWasVisible;
  return key;
}

namespace {

void ShowBox(Console& console, const Rect& box, std::string_view line1, std::string_view line2,
             std::string_view line3) {
  console.beep();
  const std::uint8_t attr = Colour(console, Role::MessageBox);
  const Popup popup = OpenFramedPopup(console, box, FrameStyle::Single, attr);
  const auto width = static_cast<std::size_t>(box.right - box.left - 2);
  console.screen.write(kBoxLinesCol, box.top + 1, Cut(line1, width), attr);
  console.screen.write(kBoxLinesCol, box.top + 2, Cut(line2, width), attr);
  console.screen.write(kBoxLinesCol, box.top + 3, Cut(line3, width), attr);
  ReadKeyWithoutCursor(console);
}

}  // namespace

void MessageBox(Console& console, std::string_view line1, std::string_view line2, std::string_view line3) {
  ShowBox(console, kMessageBox, line1, line2, line3);
}

void ErrorBox(Console& console, std::string_view line1, std::string_view line2, std::string_view line3) {
  ShowBox(console, kErrorBox, line1, line2, line3);
}

void NoticeBox(Console& console, const Rect& box, std::uint8_t attr, std::initializer_list<CentredLine> lines) {
  console.beep();
  const Popup popup = OpenFramedPopup(console, box, FrameStyle::Single, attr);
  for (const CentredLine& line : lines) console.screen.writeCentred(box, line.row, line.text, attr);
  ReadKeyWithoutCursor(console);
}

std::string CapitalisedName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  bool wordStart = true;  // looking for the first letter of a word
  for (char& c : out) {
    if (c == ' ') {
      wordStart = true;
    } else if (wordStart && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
      wordStart = false;
    }
  }
  return out;
}

namespace {
std::string TwoDigits(int n) { return std::string{static_cast<char>('0' + (n / 10) % 10), static_cast<char>('0' + n % 10)}; }
}  // namespace

std::string TimeText(const LocalTime& time) {
  std::string hours;
  std::string suffix;
  if (time.hour < 12) {
    hours = std::to_string(time.hour);
    suffix = " a.m.";
  } else if (time.hour == 12) {
    hours = "12";
    suffix = " p.m.";
  } else {
    hours = PadLeft(std::to_string(time.hour - 12), 2);
    suffix = " p.m.";
  }
  return hours + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second) + suffix;
}

std::string DateText(const LocalTime& time) {
  static const std::array<const char*, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
  static const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December"};
  const char* day = kDays[static_cast<std::size_t>(((time.weekday % 7) + 7) % 7)];
  const char* month = kMonths[static_cast<std::size_t>(((time.month - 1) % 12 + 12) % 12)];
  return std::string(day) + " " + month + " " + std::to_string(time.day) + ", " + std::to_string(time.year);
}

int TextToInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return 0;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::string TwoDigitText(int number) { return ZeroPadTwo(std::to_string(number)); }

std::string ZeroPadTwo(std::string_view text) { return PadLeft(text, 2, '0'); }

}  // namespace ui
