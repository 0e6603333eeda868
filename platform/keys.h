// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key codes the program sees: printable characters as themselves, extended keys as 128 + scan code.

namespace platform::key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
// The mouse codes 128 to 133 lie below 143, the lowest keyboard code named here above 127, so one
// int tells both apart.
constexpr int kMouseUp = 128;
constexpr int kMouseDown = 129;
constexpr int kMouseLeft = 130;
constexpr int kMouseRight = 131;
constexpr int kRightButton = 132;
constexpr int kLeftButton = 133;
constexpr int kShiftTab = 143;
constexpr int kAltD = 160;
constexpr int kF1 = 187;  // F1..F10 are 187..196
constexpr int kF2 = 188;
constexpr int kF3 = 189;
constexpr int kF4 = 190;
constexpr int kF5 = 191;
constexpr int kF6 = 192;
constexpr int kF7 = 193;
constexpr int kF8 = 194;
constexpr int kF9 = 195;
constexpr int kF10 = 196;
// From here the codes have gaps: 202, 204 and 206 are unnamed, so a range test from kHome to kDel
// would let them in.
constexpr int kHome = 199;
constexpr int kUp = 200;
constexpr int kPgUp = 201;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kEnd = 207;
constexpr int kDown = 208;
constexpr int kPgDn = 209;
constexpr int kIns = 210;
constexpr int kDel = 211;

// Relies on kF1 to kF10 being consecutive: n = 10 gives 187 + 10 - 1 = 196. The range of n is not
// checked.
constexpr int FunctionKey(int n) { return kF1 + n - 1; }  // n = 1..10
// Space counts; 127 and the extended codes do not.
constexpr bool IsPrintable(int k) { return k >= 32 && k < 127; }
}  // namespace platform::key
