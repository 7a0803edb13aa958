/*
 * Turns an enzyme label on a laid-out page into highlight segments, and finds the label under a
 * click. SelectLabel works out the site and the cut as columns of the sequence line below the
 * label, then carries whatever falls outside that line onto neighbouring lines, which walk
 * supplies one at a time. SelectAll repeats this for every label of one enzyme and sorts once at
 * the end. The page is only read, and the caller owns the segment list.
 */
#include "seqwindow/enzymeselection.h"

#include <algorithm>
#include <cmath>

#include "core/enzyme.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "seqwindow/strandrows.h"
#include "views/strpagedata.h"

namespace {

// Rows under a sequence row: the complement row two rows down (show mode
// 1), and the block end row under it one further.
constexpr int32_t kComplementRow = 2;
constexpr int32_t kBlockEndRow = 3;

}  // namespace

EnzymeSelection::Label EnzymeSelection::LabelAt(const StrPageData& page, int32_t row, int32_t index) {
  const StrRowData& r = *page.GetRow(row);
  return {r.GetX(index), static_cast<int32_t>(r.GetText(index).size()), r.GetFlags(index), r.GetInfo(index)};
}

// A row outside the page, a null row and a row without a sequence item all give row -1, which
// callers test instead of checking bounds themselves.
EnzymeSelection::Line EnzymeSelection::lineAt(int32_t r) const {
  if (r < 0 || r >= page_.GetCount()) return {};
  const StrRowData* row = page_.GetRow(r);
  if (row == nullptr) return {};
  const int32_t i = row->FindDataIndex(0, StrFlagSequence);
  if (i < 0) return {};
  return {r, row->GetX(i), static_cast<int32_t>(row->GetText(i).size())};
}

// Row r itself is examined first, so callers pass the row next to the last line found. endsPassed
// belongs to the caller and must be kept through one whole search: its limit also ends the loop on
// a circular page that has no sequence line.
EnzymeSelection::Line EnzymeSelection::walk(int32_t r, int step, int& endsPassed) const {
  const int32_t count = page_.GetCount();
  for (;;) {
    if (r < 0 || r >= count) {
      // A second pass over an end would mean an offset longer than the
      // whole molecule: nothing of it is shown.
      if (!circular_ || endsPassed >= 2 || count == 0) return {};
      ++endsPassed;
      r = step < 0 ? count - 1 : 0;
    }
    const Line line = lineAt(r);
    if (line.row >= 0) return line;
    r += step;
  }
}

void EnzymeSelection::addSitePart(HiliteList& hilite, int32_t row, int32_t column, int32_t length) const {
  hilite.emplace_back(row, column, length, false);
  if (showMode_ == ShowModeTwoChain) {
    HiliteData onComplement = hilite.back().Clone();
    onComplement.y += kComplementRow;
    hilite.push_back(onComplement);
  }
}

void EnzymeSelection::SelectLabel(const Label& label, int32_t row, HiliteList& hilite, bool sortAfter) const {
  hilite.emplace_back(row, label.x, label.textLength, false);
  const StrRowData* labelRow = page_.GetRow(row);
  // The sequence row lies GetDistance() + 1 rows below the label row. If it holds no sequence, or
  // the label has no enzyme, only the name is highlighted.
  const Line line = labelRow == nullptr || label.enzyme == nullptr ? Line{} : lineAt(row + labelRow->GetDistance() + 1);
  if (line.row >= 0) {
    const Enzyme& enzyme = *label.enzyme;
    const bool secondCut = (label.flags & StrFlagSecondCut) != 0;
    const int64_t topOffset = secondCut ? enzyme.cut_pos2 : enzyme.cut_pos;
    const int64_t complementOffset = secondCut ? enzyme.pair_offset2 : enzyme.pair_offset;
    // The cut lies just after the label's last character. A label at column 20 with 5 characters
    // cuts at 25; with cut_pos 1 and seq_length 6 the site covers columns 24 to 29.
    const int64_t cutColumn = static_cast<int64_t>(label.x) + label.textLength;
    int64_t siteStart = cutColumn - topOffset;
    int64_t siteEnd = siteStart + enzyme.seq_length;
    const int64_t L0 = line.firstColumn;
    const int64_t L1 = L0 + line.bases;
    const int32_t S = line.row;

    if (showMode_ == ShowModeTwoChain) {
      const int64_t k = siteStart + complementOffset;
      const auto mark = [&hilite](int32_t sequenceRow, int64_t column) {
        hilite.emplace_back(sequenceRow + kBlockEndRow, static_cast<double>(column), 1, true);
      };
      int ends = 0;
      // Both ends are included because a cut stands between bases: one at L1 follows the last base
      // and still belongs to this line.
      if (k >= L0 && k <= L1) {
        mark(S, k);
      } else if (k < L0) {
        // Distance still to go leftwards, counted in bases. With L0 = 10 and k = 7 it is 3, so an
        // earlier line of 60 bases from column 10 is marked at 67.
        int64_t d = L0 - k;
        for (Line l = walk(S - 1, -1, ends); l.row >= 0; l = walk(l.row - 1, -1, ends)) {
          if (d <= l.bases) {
            mark(l.row, static_cast<int64_t>(l.firstColumn) + l.bases - d);
            break;
          }
          d -= l.bases;
        }
      } else {
        int64_t d = k - L1;
        for (Line l = walk(S + 1, 1, ends); l.row >= 0; l = walk(l.row + 1, 1, ends)) {
          if (d <= l.bases) {
            mark(l.row, l.firstColumn + d);
            break;
          }
          d -= l.bases;
        }
      }
    }

    const int64_t siteLength = enzyme.seq_length;
    if (siteStart < L0) {
      // The columns before the line's first base lie at the ends of earlier
      // lines; skip counts the bases between the site's end and this line.
      int64_t d = L0 - siteStart;
      // Nonzero only when the whole site lies before this line. With L0 = 10, a site of 6 starting
      // at 2 gives d = 8 and skip = 2, so a 60-base line from column 10 gets columns 62 to 67.
      int64_t skip = std::max<int64_t>(d - siteLength, 0);
      int ends = 0;
      for (Line l = walk(S - 1, -1, ends); d > 0 && l.row >= 0; l = walk(l.row - 1, -1, ends)) {
        if (skip < l.bases) {
          const int64_t from = std::max<int64_t>(l.firstColumn, l.firstColumn + l.bases - d);
          const int64_t to = l.firstColumn + l.bases - skip;
          addSitePart(hilite, l.row, static_cast<int32_t>(from), static_cast<int32_t>(to - from));
          skip = 0;
        } else {
          skip -= l.bases;
        }
        d -= l.bases;
      }
      // A site wholly before the line now has its start at or past its end, so the last test adds
      // nothing here.
      siteStart = L0;
    }
    if (siteEnd > L1) {
      int64_t d = siteEnd - L1;
      siteEnd = L1;
      // Mirror of the case above: with L1 = 70, a site from 73 to 78 gives d = 9 and skip = 3,
      // hence 6 columns from the fourth base of the next line.
      int64_t skip = std::max<int64_t>(d - siteLength, 0);
      int ends = 0;
      for (Line l = walk(S + 1, 1, ends); d > 0 && l.row >= 0; l = walk(l.row + 1, 1, ends)) {
        if (skip < l.bases) {
          addSitePart(hilite, l.row, static_cast<int32_t>(l.firstColumn + skip),
                      static_cast<int32_t>(std::min<int64_t>(l.bases, d) - skip));
          skip = 0;
        } else {
          skip = std::max<int64_t>(skip - l.bases, 0);
        }
        d -= l.bases;
      }
    }
    if (siteStart < siteEnd) {
      addSitePart(hilite, S, static_cast<int32_t>(siteStart), static_cast<int32_t>(siteEnd - siteStart));
    }
  }
  if (sortAfter) SortHilites(hilite);
}

void EnzymeSelection::SelectAll(const std::string& name, HiliteList& hilite) const {
  hilite.clear();
  for (int32_t r = 0; r < page_.GetCount(); ++r) {
    const StrRowData* row = page_.GetRow(r);
    if (row == nullptr) continue;
    for (int32_t i = 0; i < row->GetCount(); ++i) {
      const Enzyme* enzyme = row->GetInfo(i);
      if ((row->GetFlags(i) & StrFlagLabel) != 0 && enzyme != nullptr && rb::EqualsText(enzyme->GetName(), name)) {
        SelectLabel(LabelAt(page_, r, i), r, hilite, false);
      }
      // Other work may run here while row is still in use, so the page must not change until the
      // loop ends.
      rb::YieldToScheduler();
    }
  }
  SortHilites(hilite);
}

bool EnzymeSelection::HitLabel(const StrPageData& page, double x, double y, int32_t& row, int32_t& index) {
  const double column = std::floor(x);
  // Floor, not a cast, so that -0.5 becomes row -1 and is refused instead of turning into row 0.
  // The range is tested before the conversion to an integer.
  const double r = std::floor(y);
  if (!(r >= 0 && r < page.GetCount())) return false;
  const StrRowData* data = page.GetRow(static_cast<int32_t>(r));
  if (data == nullptr) return false;
  for (int32_t i = 0; i < data->GetCount(); ++i) {
    const double left = data->GetX(i);
    if ((data->GetFlags(i) & StrFlagLabel) != 0 && left <= column &&
        column < left + static_cast<double>(data->GetText(i).size())) {
      row = static_cast<int32_t>(r);
      index = i;
      return true;
    }
  }
  return false;
}
