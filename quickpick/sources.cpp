// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/sources.h"

#include "text/numbers.h"

namespace quickpick {

namespace {

// Decides whether a typed count leaves its source unchanged, is refused or is accepted, and how
// many picks then remain. JudgeCount asks LeftUnchanged first, so a count that was merely kept
// never meets the refusal rules.
bool LeftUnchanged(const CountPrompt& prompt) {
  const bool shownCountKept = prompt.text == text::TwoDigitText(prompt.oldCount);
  switch (prompt.source) {
    case Source::LastDrawing: return prompt.value == 0 || prompt.value == prompt.oldCount;
    case Source::Favourite: return prompt.text == "00" || prompt.value == prompt.oldCount;
    case Source::Cold:
    case Source::Overdue:
    case Source::Hot:
    case Source::Random: break;
  }
  return shownCountKept;
}

bool WithinOwnLimit(const CountPrompt& prompt) {
  return prompt.source != Source::LastDrawing || prompt.value <= prompt.drawnCount;
}

}  // namespace

CountVerdict JudgeCount(const CountPrompt& prompt) {
  CountVerdict verdict;
  verdict.remaining = prompt.remaining;
  if (LeftUnchanged(prompt)) return verdict;
  // The first pass charges the whole count, later passes only the growth. Going from 3 to 5 with 4
  // picks remaining costs 2 and leaves 2; on the first pass a 5 would be refused, as 4 - 5 is
  // below 0.
  const int added = prompt.firstPass ? prompt.value : prompt.value - prompt.oldCount;
  const int remaining = prompt.remaining - added;
  if (remaining < 0 || prompt.value <= prompt.oldCount || !WithinOwnLimit(prompt)) {
    verdict.answer = CountAnswer::Refused;
    return verdict;
  }
  verdict.answer = CountAnswer::Accepted;
  verdict.remaining = remaining;
  return verdict;
}

}  // namespace quickpick
