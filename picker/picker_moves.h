// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the highlight moves over a page of entries, as pure functions of the entry, the count and the shape.
// Entries are numbered row by row from 1; a page has `columns` entries per row and `rows` rows.
namespace picker {

struct PageShape {
  int columns = 4;  // K
  int rows = 7;     // R
};

int EntryColumn(int entry, int columns);  // 1-based
int EntryRow(int entry, int columns);     // 1-based

// The arrow keys wrap around the page; the mouse moves stop at its edges.
int MoveUp(int entry, int count, PageShape shape);
int MoveDown(int entry, int count, PageShape shape);
int MoveLeft(int entry, int count);
int MoveRight(int entry, int count);
int MouseUp(int entry, int count, PageShape shape);
int MouseDown(int entry, int count, PageShape shape);
int MouseLeft(int entry, int count, PageShape shape);
int MouseRight(int entry, int count, PageShape shape);

// True for the keys above; MovedBy gives the entry such a key leads to (the same entry for other keys).
bool IsMoveKey(int key);
int MovedBy(int key, int entry, int count, PageShape shape);

// Where the highlight starts on a freshly read page: past the first entry (the way up, "..") when the
// page holds more than one entry outside the root and the skip setting is on.
int FirstHighlight(int count, bool atRoot, bool skipFirstEntry);

}  // namespace picker
