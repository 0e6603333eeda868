// SPDX-License-Identifier: GPL-3.0-or-later
#include "quickpick/dialogue.h"

#include <algorithm>
#include <string>

#include "quickpick/favourites.h"
#include "quickpick/quick_pick_screen.h"
#include "ui/dialogs.h"
#include "text/numbers.h"

namespace quickpick {

namespace {

const char* HelpOf(Source source) {
  switch (source) {
    case Source::Cold: return "How many cold numbers do you wish to pick?";
    case Source::Overdue: return "How many overdue numbers do you wish to pick?";
    case Source::LastDrawing: return "Enter the number of last weeks numbers to pick";
    case Source::Hot: return "How many hot numbers do you wish to pick?";
    case Source::Favourite: return "Include how many of your favorite numbers?";
    case Source::Random: break;
  }
  return "Enter the number of random numbers to pick";
}

constexpr const char* kRangeHelp = "How many numbers in this range do you wish to pick?";

// Holds the state of one run: remaining_ is the part of the total not yet given to a source,
// counts_ what each source was given, while the builder keeps the numbers themselves. counts_ and
// firstPass_ are not reset, so an object serves a single run.
class Dialogue {
 public:
  Dialogue(ui::Console& console, PickBuilder& builder, platform::Random& random,
           const DialogueSettings& settings)
      : console_(console), builder_(builder), random_(random), settings_(settings),
        ranges_(builder.ranges()) {}

  bool run() {
    if (!askTotal()) return false;
    // The suggestions depend on the total, and the two quota prompts below prefill their fields
    // from them.
    if (settings_.summary) rangeHints_ = SuggestRanges(*settings_.summary, total_);
    if (!askLowQuota() || !askMiddleQuota()) return false;
    // The high quota is not asked for but is the rest: a total of 10 with 3 low and 4 middle
    // leaves 3. askMiddleQuota has already shifted the other two so that this rest fits the high
    // range.
    quotas_[Index(Range::High)] = total_ - quotas_[Index(Range::Low)] - quotas_[Index(Range::Middle)];
    // The builder starts with quotas of zero and would refuse every number as over its range, so
    // this must come before the first source is asked.
    builder_.setQuotas(quotas_);
    WriteCount(console_, layout::RangeRow(Range::High), quotas_[Index(Range::High)]);
    WriteCount(console_, layout::kRemainingRow, remaining_);
    if (settings_.summary) sourceHints_ = SuggestSources(*settings_.summary, total_, settings_.drawnCount);

    // A pass ends as soon as the picks are used up; only Esc leaves with picks remaining.
    while (remaining_ > 0) {
      for (Source source : kSourceOrder) {
        if (!askSource(source)) return false;
      }
      // From the second pass on, a field starts with the count its source holds instead of a
      // suggestion.
      if (remaining_ > 0) firstPass_ = false;
    }
    return true;
  }

 private:
  bool ask(int row, const std::string& help, std::string& text) {
    return AskTwoDigits(console_, layout::kFieldCol, row, layout::kHelpCol, layout::kHelpRow, help, text);
  }

  bool askTotal() {
    std::string text;  // a refused total stays in the field
    for (;;) {
      if (!ask(layout::kTotalRow, "How many numbers do you wish to pick?", text)) return false;
      const int total = text::TextToInt(text);
      if (TotalAccepted(total, ranges_)) {
        total_ = remaining_ = total;
        WriteCount(console_, layout::kTotalRow, total);
        return true;
      }
      console_.beep();
    }
  }

  bool askLowQuota() {
    const int middleRoom = ranges_.room(Range::Middle);
    for (;;) {
      // Declared inside the loop, so a refused quota is replaced by the suggestion (or an empty
      // field), unlike a refused total.
      std::string text;
      if (settings_.summary) {
        RangeSuggestions& r = rangeHints_;
        r.middle = std::min(r.middle, middleRoom);
        // Raises the low suggestion until the three add up to the total: with 10 to pick, middle 4
        // and high 2, a low of 3 becomes 4.
        r.low = std::max(r.low, total_ - r.middle - r.high);
        text = text::TwoDigitText(r.low);
      }
      if (!ask(layout::RangeRow(Range::Low), kRangeHelp, text)) return false;
      const int low = text::TextToInt(text);
      if (LowQuotaAccepted(low, total_, ranges_)) {
        quotas_[Index(Range::Low)] = low;
        WriteCount(console_, layout::RangeRow(Range::Low), low);
        return true;
      }
      console_.beep();
    }
  }

  bool askMiddleQuota() {
    for (;;) {
      std::string text;
      if (settings_.summary) {
        rangeHints_.middle = std::min(rangeHints_.middle, ranges_.room(Range::Middle));
        text = text::TwoDigitText(rangeHints_.middle);
      }
      if (!ask(layout::RangeRow(Range::Middle), kRangeHelp, text)) return false;
      const MiddleAnswer answer = MiddleQuotaFor(text::TextToInt(text), total_, quotas_[Index(Range::Low)], ranges_);
      if (!answer.accepted) {
        console_.beep();
        continue;
      }
      // The accepted middle quota may push picks into the low range, so a low quota already on
      // screen can change here and has to be repainted.
      if (answer.low != quotas_[Index(Range::Low)]) {
        quotas_[Index(Range::Low)] = answer.low;
        WriteCount(console_, layout::RangeRow(Range::Low), answer.low);
      }
      quotas_[Index(Range::Middle)] = answer.middle;
      WriteCount(console_, layout::RangeRow(Range::Middle), answer.middle);
      return true;
    }
  }

  // The text a source's field starts with on the first pass.
  std::string firstPassText(Source source) const {
    if (!settings_.summary) return "";
    switch (source) {
      case Source::Cold: return text::TwoDigitText(sourceHints_.cold);
      case Source::Overdue: return text::TwoDigitText(sourceHints_.over);
      case Source::LastDrawing: return text::TwoDigitText(sourceHints_.last);
      // Capped at the picks still left, because the suggestion was worked out from the whole
      // total.
      case Source::Hot: return text::TwoDigitText(std::min(sourceHints_.hot, remaining_));
      case Source::Favourite:
      case Source::Random: break;
    }
    return "";
  }

  int& countOf(Source source) { return counts_[static_cast<std::size_t>(Index(source))]; }

  void showCount(Source source) { WriteCount(console_, layout::SourceRow(source), countOf(source)); }

  // False on Esc.
  bool askSource(Source source) {
    // Once the picks are used up the rest of the pass falls through without a prompt; returning
    // false here would count as Esc.
    if (remaining_ == 0) return true;
    const int row = layout::SourceRow(source);
    for (;;) {
      std::string text = firstPass_ ? firstPassText(source) : text::TwoDigitText(countOf(source));
      const int oldCount = countOf(source);
      if (!ask(row, HelpOf(source), text)) return false;
      CountPrompt prompt;
      prompt.source = source;
      prompt.firstPass = firstPass_;
      prompt.text = text::ZeroPadTwo(text);
      prompt.value = text::TextToInt(prompt.text);
      prompt.oldCount = oldCount;
      prompt.remaining = remaining_;
      prompt.drawnCount = settings_.drawnCount;
      WriteCountText(console_, row, prompt.text);
      // A 0 typed over a count the source already holds is painted over with that count, since the
      // picks behind it stay in the set.
      if (!firstPass_ && prompt.value == 0 && oldCount > 0) showCount(source);

      const CountVerdict verdict = JudgeCount(prompt);
      if (verdict.answer == CountAnswer::Unchanged) return true;
      if (verdict.answer == CountAnswer::Refused) {
        console_.beep();
        continue;
      }
      // The count and the remaining picks are booked as if everything asked for will be placed;
      // place() then takes back what was not.
      countOf(source) = prompt.value;
      remaining_ = verdict.remaining;
      WriteCount(console_, layout::kRemainingRow, remaining_);
      showCount(source);
      if (!place(source, prompt.value)) return false;
      return true;
    }
  }

  // Places numbers until the source holds `count`; a shortfall goes back to the remaining picks. False on Esc.
  bool place(Source source, int count) {
    if (source == Source::Favourite) {
      // Esc skips the bookkeeping below, which is no longer needed as the whole dialogue ends;
      // favourites placed so far stay in the builder.
      if (!EnterFavourites(console_, builder_, count)) return false;
    } else {
      for (const Placement& placement : builder_.draw(source, count, random_)) {
        WritePlacement(console_, placement);
      }
    }
    // The builder's tally spans earlier passes, as count does. With 5 asked for and 3 placed, 2 go
    // back to remaining_ and the source's count drops to 3, so run() keeps asking.
    const int placed = builder_.picked(source);
    if (placed < count) {
      remaining_ += count - placed;
      countOf(source) = placed;
      WriteCount(console_, layout::kRemainingRow, remaining_);
      showCount(source);
    }
    return true;
  }

  ui::Console& console_;
  PickBuilder& builder_;
  platform::Random& random_;
  const DialogueSettings& settings_;
  const NumberRanges ranges_;
  int total_ = 0;
  int remaining_ = 0;
  Quotas quotas_{};
  std::array<int, kSourceCount> counts_{};
  bool firstPass_ = true;
  RangeSuggestions rangeHints_;
  SourceSuggestions sourceHints_;
};

}  // namespace

bool RunDialogue(ui::Console& console, PickBuilder& builder, platform::Random& random,
                 const DialogueSettings& settings) {
  return Dialogue(console, builder, random, settings).run();
}

}  // namespace quickpick
