/*
 * Builds the page line by line. MakePageData steps through the bases, has MakePageLine stack the
 * labels of each line, then adds the sequence row, the lower rows and the empty end row. The cut
 * index that MakePageLine returns is handed to its next call, so the cuts are walked once for the
 * whole page. ChangeShowMode needs no cuts: it moves the rows of a finished page into a new one
 * and remakes the lower rows. The constructor keeps a reference to the letters and a pointer to
 * the cuts, so both must outlive the object.
 */
#include "seqwindow/sequencepagelayout.h"

#include <algorithm>

#include "core/cutlist.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "seqwindow/strandrows.h"
#include "views/strpagedata.h"

namespace {

StringData Item(std::string text, int64_t column, int32_t flags) {
  StringData item;
  item.SetData(std::move(text), static_cast<int32_t>(column));
  item.SetFlags(flags);
  return item;
}

}  // namespace

SequencePageLayout::SequencePageLayout(const std::string& letters, const CutList* cuts, int32_t lineWidth,
                                       int32_t showMode)
    : letters_(letters), cuts_(cuts), lineWidth_(std::max(lineWidth, 1)), showMode_(showMode) {}

int32_t SequencePageLayout::MakePageLine(int32_t first, int32_t lineStart,
                                         std::vector<std::unique_ptr<StrRowData>>& labelRows) const {
  // Rows handed out before come back as spares: a genome's million label
  // rows are built in a few dozen reused rows, then packed into the page.
  for (std::unique_ptr<StrRowData>& row : labelRows) {
    if (!row) continue;
    row->Cleanup();
    spare_.push_back(std::move(row));
  }
  labelRows.clear();
  if (cuts_ == nullptr) return first;
  const int64_t nextLine = static_cast<int64_t>(lineStart) + lineWidth_;
  int32_t i = first;
  for (; i < cuts_->GetCount(); ++i) {
    const int32_t p = cuts_->GetPos(i);
    if (p >= nextLine) break;
    const Enzyme& enzyme = cuts_->GetEnzyme(i);
    // Places the label so that its last character stands over base p. With p = 50, lineStart = 1
    // and a text of 6 characters, x is 59 and the text fills columns 59 to 64; base 50 stands in
    // column 15 + 49 = 64.
    const int64_t x = static_cast<int64_t>(p) + 16 - static_cast<int64_t>(enzyme.GetNameWithCC().size()) - lineStart;
    StringData label;
    label.SetData("", static_cast<int32_t>(x));
    label.SetFlags(StrFlagLabel | (cuts_->IsDual(i) ? StrFlagSecondCut : 0) |
                   (enzyme.GetCC().size() > 1 ? StrFlagLongCC : 0));
    label.SetInfo(&enzyme);

    // From the top-most row down, the rows the label passes over (they end
    // at or before its first column); it goes into the lowest of them, or
    // onto a new top-most row when even the top-most one is in its way.
    const int32_t count = static_cast<int32_t>(labelRows.size());
    int32_t passed = 0;
    // The search ends at the first row in the way, even if a row further down has room. With three
    // rows where the top two let the label pass and labelRows[0] does not, passed is 2 and the
    // label goes into labelRows[1].
    while (passed < count && x >= labelRows[static_cast<size_t>(count - 1 - passed)]->GetRight()) {
      ++passed;
      rb::YieldToScheduler();
    }
    if (passed == 0) {
      if (spare_.empty()) {
        labelRows.push_back(std::make_unique<StrRowData>());
      } else {
        labelRows.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      // count was taken before the row was added, so the first row gets distance 1 and each new
      // top row one more. A reused row needs its distance set again here.
      labelRows.back()->SetDistance(count + 1);
      labelRows.back()->AddData(label);
    } else {
      labelRows[static_cast<size_t>(count - passed)]->AddData(label);
    }
    rb::YieldToScheduler();
  }
  // Relies on the cuts being in position order: the loop broke at the first cut of a later line,
  // or ran off the end of the list.
  return i;
}

std::unique_ptr<StrRowData> SequencePageLayout::sequenceRow(int64_t lineStart) const {
  const int64_t length = static_cast<int64_t>(letters_.size());
  // The last line can be short: with 250 letters and a width of 100, the line starting at 201 gets
  // 50 bases.
  const int64_t bases = std::min<int64_t>(lineWidth_, length - lineStart + 1);
  const std::string startNumber = rb::Str(lineStart);
  StrRowData row;
  row.AddData(
      Item(letters_.substr(static_cast<size_t>(lineStart - 1), static_cast<size_t>(bases)), 15, StrFlagSequence));
  // Both numbers carry StrFlagPosition, and the painter and the marker code take the first one
  // they find as the line's start, so the start number goes in before the end number.
  row.AddData(Item(startNumber, 14 - static_cast<int64_t>(startNumber.size()), StrFlagPosition));
  row.AddData(Item(rb::Str(lineStart + bases - 1), static_cast<int64_t>(lineWidth_) + 16, StrFlagPosition));
  return StrRowData::Packed(row);
}

std::unique_ptr<StrPageData> SequencePageLayout::MakePageData(int32_t& rows,
                                                              const std::function<bool()>& stopped) const {
  auto page = std::make_unique<StrPageData>();
  const int64_t length = static_cast<int64_t>(letters_.size());
  std::vector<std::unique_ptr<StrRowData>> labelRows;
  int32_t nextCut = 0;
  int32_t next = 1;
  for (int64_t s = 1; s <= length && !(stopped && stopped()); s += lineWidth_) {
    nextCut = MakePageLine(nextCut, static_cast<int32_t>(s), labelRows);
    if (!labelRows.empty()) {
      // labelRows[0] is the lowest row, so the walk runs backwards to put the top row on the page
      // first. The page gets packed copies because the next MakePageLine call takes the originals
      // back.
      for (auto it = labelRows.rbegin(); it != labelRows.rend(); ++it) {
        page->AddRow(next++, StrRowData::Packed(**it));
        rb::YieldToScheduler();
      }
      ++next;  // the blank row over the sequence row
    }
    page->AddRow(next++, sequenceRow(s));
    ++next;  // the blank row under it
    next = StrandRows::Add(*page, next, showMode_, static_cast<int32_t>(s), lineWidth_, letters_);
    // This row exists but holds no items, unlike the blank rows, which are only skipped numbers.
    // Printing finds the end of a block by that difference.
    page->AddRow(next++, std::make_unique<StrRowData>());
    rb::YieldToScheduler();
  }
  rows = next;
  return page;
}

std::unique_ptr<StrPageData> SequencePageLayout::ChangeShowMode(StrPageData& page, const std::string& letters,
                                                                int32_t lineWidth, int32_t oldMode, int32_t newMode,
                                                                int32_t& rows) {
  lineWidth = std::max(lineWidth, 1);
  auto changed = std::make_unique<StrPageData>();
  const int32_t n = page.GetCount();
  int32_t i = 0;
  int32_t j = 0;
  int64_t lineStart = 1;
  while (i < n) {
    std::unique_ptr<StrRowData> row = page.TakeRow(i++);
    const bool sequenceRow = row != nullptr && row->FindDataIndex(0, StrFlagSequence) != -1;
    changed->AddRow(j++, std::move(row));
    if (i < n && sequenceRow) {
      changed->AddRow(j++, page.TakeRow(i++));  // the blank row under the sequence row
      j = StrandRows::Add(*changed, j, newMode, static_cast<int32_t>(lineStart), lineWidth, letters);
      // Steps over the old lower rows without taking them. oldMode must be the mode page was laid
      // out in, or old rows would stay in the new page or others would be lost.
      i += StrandRows::Count(oldMode);
      lineStart += lineWidth;
    }
    rb::YieldToScheduler();
  }
  rows = j;
  return changed;
}
