// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/picker_moves.h"

#include "platform/keys.h"

namespace picker {

namespace {

// A page with nothing on it, or an entry not on it, leaves the highlight where it is.
bool Usable(int entry, int count, PageShape shape) {
  return count >= 1 && entry >= 1 && entry <= count && shape.columns >= 1 && shape.rows >= 1;
}

}  // namespace

int EntryColumn(int entry, int columns) { return columns < 1 ? 1 : (entry - 1) % columns + 1; }

int EntryRow(int entry, int columns) { return columns < 1 ? entry : (entry + columns - 1) / columns; }

// Above the first row one row up; from the first row to the bottom of the previous column (from
// entry 1 to the bottom of the last), climbing past the rows a partial page does not have.
int MoveUp(int entry, int count, PageShape shape) {
  if (!Usable(entry, count, shape)) return entry;
  const int k = shape.columns;
  if (entry > k) return entry - k;
  int target = entry == 1 ? shape.rows * k : (entry - 1) + k * (shape.rows - 1);
  while (target > count) target -= k;
  return target <= 0 ? count : target;
}

// One row down where an entry stands there; otherwise to the top of the next column, from the last
// column back to entry 1.
int MoveDown(int entry, int count, PageShape shape) {
  if (!Usable(entry, count, shape)) return entry;
  const int k = shape.columns;
  if (entry + k <= count) return entry + k;
  if (EntryColumn(entry, k) == k) return 1;
  const int target = (entry - 1) % k + 2;
  return target <= count ? target : 1;
}

int MoveLeft(int entry, int count) {
  if (count < 1 || entry < 1 || entry > count) return entry;
  return entry == 1 ? count : entry - 1;
}

int MoveRight(int entry, int count) {
  if (count < 1 || entry < 1 || entry > count) return entry;
  return entry == count ? 1 : entry + 1;
}

int MouseUp(int entry, int count, PageShape shape) {
  if (!Usable(entry, count, shape)) return entry;
  return entry > shape.columns ? entry - shape.columns : entry;
}

int MouseDown(int entry, int count, PageShape shape) {
  if (!Usable(entry, count, shape)) return entry;
  return entry + shape.columns <= count ? entry + shape.columns : entry;
}

int MouseLeft(int entry, int count, PageShape shape) {
  if (!Usable(entry, count, shape)) return entry;
  return EntryColumn(entry, shape.columns) > 1 ? entry - 1 : entry;
}

int MouseRight(int entry, int count, PageShape shape) {
  if (!Usable(entry, count, shape)) return entry;
  return EntryColumn(entry, shape.columns) < shape.columns && entry < count ? entry + 1 : entry;
}

bool IsMoveKey(int key) {
  switch (key) {
    case platform::key::kUp:
    case platform::key::kDown:
    case platform::key::kLeft:
    case platform::key::kRight:
    case platform::key::kMouseUp:
    case platform::key::kMouseDown:
    case platform::key::kMouseLeft:
    case platform::key::kMouseRight: return true;
    default: return false;
  }
}

int MovedBy(int key, int entry, int count, PageShape shape) {
  switch (key) {
    case platform::key::kUp: return MoveUp(entry, count, shape);
    case platform::key::kDown: return MoveDown(entry, count, shape);
    case platform::key::kLeft: return MoveLeft(entry, count);
    case platform::key::kRight: return MoveRight(entry, count);
    case platform::key::kMouseUp: return MouseUp(entry, count, shape);
    case platform::key::kMouseDown: return MouseDown(entry, count, shape);
    case platform::key::kMouseLeft: return MouseLeft(entry, count, shape);
    case platform::key::kMouseRight: return MouseRight(entry, count, shape);
    default: return entry;
  }
}

int FirstHighlight(int count, bool atRoot, bool skipFirstEntry) {
  return count > 1 && !atRoot && skipFirstEntry ? 2 : 1;
}

}  // namespace picker
