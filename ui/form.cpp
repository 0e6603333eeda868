// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form.h"

#include <algorithm>

#include "platform/keys.h"

namespace ui {

namespace {

int FieldCount(const Form& form) { return static_cast<int>(form.fields.size()); }

// A link to a field that does not exist counts as no link.
int ValidLink(const Form& form, int link) { return link >= 1 && link <= FieldCount(form) ? link : 0; }

// The picture has one character per position, so its length is the field's width on the screen and
// the longest text it holds.
std::size_t Width(const FormField& field) { return field.picture.size(); }

// Whether a character may stand at a place of a picture, and how it is stored there.
bool AcceptsChar(char place, int key) {
  if (!platform::key::IsPrintable(key)) return false;
  if (place == '#') return (key >= '0' && key <= '9') || key == '-' || key == '.' || key == 'E' || key == 'e';
  return true;
}

char StoredChar(char place, int key) {
  const char c = static_cast<char>(key);
  // Subtracting 'a' and adding 'A' maps 'q' (113) to 81, which is 'Q'. Bytes outside a to z pass
  // through unchanged.
  if (place == '!' && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c;
}

// The cells under the help position, saved when the form starts so every help change and the end of
// the form give them back.
struct HelpArea {
  int col, row;
  std::vector<platform::Cell> saved;

  void save(const Screen& screen, const Form& form) {
    std::size_t longest = 0;
    for (const FormField& field : form.fields) longest = std::max(longest, field.help.size());
    // Only cells that the longest help can cover are saved, and none beyond the right edge: from
    // column 70, a help of 30 characters saves 80 - 70 + 1 = 11 cells.
    const int width = std::clamp(Screen::kCols - col + 1, 0, static_cast<int>(longest));
    for (int i = 0; i < width; ++i) saved.push_back(screen.at(col + i, row));
  }
  void giveBack(Screen& screen) const {
    for (std::size_t i = 0; i < saved.size(); ++i) screen.put(col + static_cast<int>(i), row, saved[i]);
  }
};

// One run of a form, from construction to destruction. The loop in run draws, reads a key and
// passes it to handle, which changes the text, the cursor or the current field, or sets ended_.
class FormRun {
 public:
  FormRun(Console& console, Form& form) : console_(console), form_(form), help_{form.helpCol, form.helpRow, {}} {
    // Fields without a bound text edit a text of their own, so the form never follows a null pointer.
    spare_.resize(form.fields.size());
    lent_.resize(form.fields.size(), false);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
      if (form.fields[i].text != nullptr) continue;
      form.fields[i].text = &spare_[i];
      lent_[i] = true;
    }
    // This follows the lending loop because the cut dereferences every text pointer.
    for (FormField& field : form.fields) CutToPicture(field);
    help_.save(console.screen, form);
  }

  // The lent pointers go back to null here because spare_ dies with this object. Fields bound by
  // the caller keep their pointers.
  ~FormRun() {
    for (std::size_t i = 0; i < lent_.size() && i < form_.fields.size(); ++i) {
      if (lent_[i]) form_.fields[i].text = nullptr;
    }
  }

  FormRun(const FormRun&) = delete;
  FormRun& operator=(const FormRun&) = delete;

  int run(int startField) {
    enter(startField >= 1 && startField <= FieldCount(form_) ? startField : 1);
    for (;;) {
      // The cut and the clamp are repeated before each key, since the hook can alter a bound text.
      // The cut comes first, so the cursor is measured against the final length; typeChar relies
      // on it not exceeding the text.
      CutToPicture(field());
      pos_ = std::min(pos_, field().text->size());
      draw();
      int key = console_.readKey();
      // False means that the key is not the form's own. A key refused inside handle, such as Left
      // at the start of a field, still returns true and so does not reach the hook.
      if (!handle(key)) {
        // Without a hook the key comes back unchanged, fails in handle a second time and is
        // refused.
        key = form_.hook ? form_.hook(key) : key;
        // The key the hook hands back is processed once more, but never handed to the hook again.
        if (key != 0 && !handle(key)) refuse();
      }
      if (ended_) break;
    }
    finish();
    return endKey_;
  }

 private:
  static void CutToPicture(FormField& field) {
    // The length test matters: a plain resize would pad a shorter text with null characters.
    if (field.text->size() > Width(field)) field.text->resize(Width(field));
  }

  FormField& field() { return form_.fields[static_cast<std::size_t>(current_ - 1)]; }
  std::string& text() { return *field().text; }

  void enter(int number) {
    current_ = number;
    pos_ = 0;
    fresh_ = true;
    // The saved cells go back before the new help is written, so a short help leaves no tail of a
    // longer one behind.
    help_.giveBack(console_.screen);
    console_.screen.write(form_.helpCol, form_.helpRow, field().help, form_.helpAttr);
  }

  void drawField(const FormField& f, std::uint8_t attr) {
    console_.screen.write(f.col, f.row, Fit(*f.text, Width(f)), attr);
  }

  void draw() {
    for (int i = 1; i <= FieldCount(form_); ++i) {
      const FormField& f = form_.fields[static_cast<std::size_t>(i - 1)];
      drawField(f, i == current_ ? form_.activeAttr : form_.fieldAttr);
    }
    // After the last position is typed, pos_ equals the width, and the cursor is shown on the last
    // cell: width 5, pos_ 5, shown at 4. The zero test keeps the unsigned subtraction from
    // wrapping for an empty picture.
    const std::size_t shownPos = Width(field()) == 0 ? 0 : std::min(pos_, Width(field()) - 1);
    console_.placeCursor(field().col + static_cast<int>(shownPos), field().row);
  }

  void finish() {
    // Only the current field can still have the active colour, because draw repaints the others in
    // the field colour.
    drawField(field(), form_.fieldAttr);
    help_.giveBack(console_.screen);
  }

  void refuse() {
    if (form_.beepOnRefusedKey) console_.beep();
  }

  void end(int key) {
    ended_ = true;
    endKey_ = key;
  }

  void follow(int link) {
    if (ValidLink(form_, link) != 0) {
      enter(link);
    } else {
      refuse();
    }
  }

  // Cursor and editing keys end the field's fresh state: typing then edits in place.
  void edited() { fresh_ = false; }

  void typeChar(int key) {
    // The width test comes first, as it keeps the picture index in range. Both tests run before a
    // fresh text is cleared, so a refused first key leaves the old text intact.
    if (pos_ >= Width(field()) || !AcceptsChar(field().picture[pos_], key)) {
      refuse();
      return;
    }
    if (fresh_) {
      text().clear();
      pos_ = 0;
      edited();
    }
    const char c = StoredChar(field().picture[pos_], key);
    if (form_.insertMode) {
      // Insertion lengthens the text, so a full field refuses it even with the cursor in the
      // middle. With room, X typed at position 1 of "abc" gives "aXbc".
      if (text().size() >= Width(field())) {
        refuse();
        return;
      }
      text().insert(pos_, 1, c);
    } else if (pos_ < text().size()) {
      text()[pos_] = c;
    } else {
      // Here the cursor stands exactly at the end of the text, so appending puts the character at
      // pos_.
      text().push_back(c);
    }
    ++pos_;
  }

  void backspace() {
    edited();
    if (pos_ == 0) {
      refuse();
      return;
    }
    --pos_;
    text().erase(pos_, 1);
  }

  void deleteChar() {
    edited();
    if (pos_ >= text().size()) {
      refuse();
      return;
    }
    text().erase(pos_, 1);
  }

  void moveLeft() {
    edited();
    if (pos_ == 0) {
      refuse();
      return;
    }
    --pos_;
  }

  // The cursor goes no further than the end of the text, and stays inside the field.
  void moveRight() {
    edited();
    // In a full field of width 5, Right stops at position 4, whereas typing the last character
    // leaves pos_ at 5.
    if (pos_ >= text().size() || pos_ + 1 >= Width(field())) {
      refuse();
      return;
    }
    ++pos_;
  }

  bool handle(int key) {
    // Printable keys are consumed here even when the picture refuses them, so the hook sees only
    // other keys.
    if (platform::key::IsPrintable(key)) {
      typeChar(key);
      return true;
    }
    switch (key) {
      case platform::key::kEnd: end(key); return true;
      case platform::key::kEsc:
        // A forbidden Esc goes to the hook like an unknown key, and is refused if the hook returns
        // it.
        if (!form_.escAllowed) return false;
        end(key);
        return true;
      case platform::key::kTab:
      case platform::key::kEnter:
        if (ValidLink(form_, field().forward) == 0) {
          end(key);
        } else {
          enter(field().forward);
        }
        return true;
      case platform::key::kShiftTab: follow(field().back); return true;
      case platform::key::kUp: follow(field().up); return true;
      case platform::key::kDown: follow(field().down); return true;
      case platform::key::kHome: edited(); pos_ = 0; return true;
      case platform::key::kLeft: moveLeft(); return true;
      case platform::key::kRight: moveRight(); return true;
      // The mode lives in the Form, so it carries over to other fields and to the next run.
      case platform::key::kIns: edited(); form_.insertMode = !form_.insertMode; return true;
      case platform::key::kDel: deleteChar(); return true;
      case platform::key::kBackspace: backspace(); return true;
      case platform::key::kAltD: edited(); text().clear(); pos_ = 0; return true;
      default: return false;
    }
  }

  Console& console_;
  Form& form_;
  HelpArea help_;
  // Not resized after the constructor, because fields without a bound text point into it.
  std::vector<std::string> spare_;
  std::vector<bool> lent_;
  int current_ = 1;
  // Zero-based position in the text, from 0 up to and including the picture's width.
  std::size_t pos_ = 0;
  bool fresh_ = true;
  bool ended_ = false;
  int endKey_ = 0;
};

}  // namespace

int RunForm(Console& console, Form& form, int startField) {
  // With no fields, field() would have nothing to refer to, so no run is started.
  if (form.fields.empty()) return platform::key::kEnd;
  FormRun run(console, form);
  return run.run(startField);
}

void DrawFormFields(Console& console, const Form& form) {
  for (const FormField& field : form.fields) {
    // Outside a run no spare text is lent, so an unbound field is drawn as an empty one.
    const std::string shown = field.text != nullptr ? *field.text : std::string();
    console.screen.write(field.col, field.row, Fit(shown, Width(field)), form.fieldAttr);
  }
}

}  // namespace ui
