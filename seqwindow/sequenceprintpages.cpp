/*
 * Works out what goes on each printed page in three steps. FitLineWidth settles the line width
 * first, because the page must be laid out at that width before LineBlocks can read it; PackPages
 * then turns the block list into page ranges. The functions keep no state between calls.
 */
#include "seqwindow/sequenceprintpages.h"

#include <algorithm>

#include "framework/scheduler.h"
#include "seqwindow/sequencepagelayout.h"
#include "views/strpagedata.h"

namespace SequencePrintPages {

namespace {

int32_t PagesAcross(int32_t lineWidth, int32_t columnsPerPage) {
  const int64_t columns = SequencePageLayout::PaperColumns(lineWidth);
  // Division rounded up: a width of 100 needs 125 columns, which at 60 columns per page makes 3
  // pages.
  return static_cast<int32_t>((columns + columnsPerPage - 1) / columnsPerPage);
}

}  // namespace

int32_t FitLineWidth(int32_t lineWidth, int32_t columnsPerPage) {
  while (PagesAcross(lineWidth, columnsPerPage) > 1 && lineWidth > kNarrowestWidth) {
    // The lower bound matters for widths off the step: 35 goes to 30, not 25.
    lineWidth = std::max(lineWidth - kNarrowingStep, kNarrowestWidth);
    rb::YieldToScheduler();
  }
  return lineWidth;
}

std::vector<int32_t> LineBlocks(const StrPageData& page, int32_t lineWidth, int32_t printStart, int32_t printEnd) {
  std::vector<int32_t> blocks;
  int32_t blockStart = 0;
  int64_t basesBefore = 0;  // bases of the lines above the current one
  for (int32_t i = 0; i < page.GetCount(); ++i) {
    const StrRowData* row = page.GetRow(i);
    if (row != nullptr && row->GetCount() == 0) {
      // Keeps a line that overlaps the range. With width 100, printStart 100 and printEnd 200,
      // only the line with basesBefore = 100 passes: the first line ends at base 100, and the
      // third begins after base 200.
      if (i > blockStart && printStart < basesBefore + lineWidth && basesBefore < printEnd) {
        blocks.push_back(blockStart);
        blocks.push_back(i - 1);
      }
      blockStart = i + 1;
      basesBefore += lineWidth;
    }
    rb::YieldToScheduler();
  }
  return blocks;
}

std::vector<int32_t> PackPages(const std::vector<int32_t>& blocks, int32_t rowsPerPage) {
  std::vector<int32_t> pages;
  const size_t count = blocks.size() / 2;
  size_t k = 0;
  int32_t first = count > 0 ? blocks[0] : 0;  // the first row still to print of block k
  while (k < count) {
    if (blocks[2 * k + 1] - first > rowsPerPage - 1) {
      // A block taller than a page: a page of its next rowsPerPage - 1 rows.
      pages.push_back(first);
      pages.push_back(first + rowsPerPage - 2);
      // What remains is treated like a block of its own, so its last piece can share a page with
      // the blocks that follow.
      first += rowsPerPage - 1;
    } else {
      size_t last = k;
      while (last + 1 < count && blocks[2 * (last + 1) + 1] - first <= rowsPerPage - 1) ++last;
      pages.push_back(first);
      pages.push_back(blocks[2 * last + 1]);
      k = last + 1;
      if (k < count) first = blocks[2 * k];
    }
    rb::YieldToScheduler();
  }
  return pages;
}

}  // namespace SequencePrintPages
