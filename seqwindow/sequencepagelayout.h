// SequencePageLayout: lays a sequence and its cuts out as the page of the
// sequence view (views/strpagedata.h).
//
// The sequence is cut into lines of lineWidth bases. Every line is a block
// of rows, top to bottom: its label rows (the names of the enzymes cutting
// in it, stacked so that no two overlap; the row with distance 1 lowest), a
// blank row when there are labels, the sequence row, a blank row, the lower
// rows of the show mode (seqwindow/strandrows.h) and an empty block end row.
// Row 0 of the page is blank.
//
// Columns for a line width of L: the start number ends in column 13, the
// bases stand in columns 15 to 14 + L, the end number begins in column
// 16 + L; the content is L + 25 columns wide. A label ends in the column of
// the base after which its enzyme cuts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CutList;
class StrPageData;
class StrRowData;

class SequencePageLayout {
 public:
  // The content width in columns of a line width.
  static int32_t PaperColumns(int32_t lineWidth) { return lineWidth + 25; }

  // letters: the whole sequence as upper-case letters; cuts: one entry per
  // cut in position order (null: none); a line width below 1 counts as 1.
  SequencePageLayout(const std::string& letters, const CutList* cuts, int32_t lineWidth, int32_t showMode);

  // The whole page; rows receives its row count, or 1 for an empty
  // sequence, whose page has no rows. A layout that can be stopped (a
  // print's) gives `stopped`, asked before each line: once it answers true
  // the page ends with the lines laid out so far.
  std::unique_ptr<StrPageData> MakePageData(int32_t& rows, const std::function<bool()>& stopped = {}) const;

  // Fills labelRows (emptied first; labelRows[0] has distance 1) with the
  // labels of the line starting at base lineStart, taking cuts from index
  // first on; returns the index of the first cut of a later line. The rows
  // it finds in labelRows are reused for later lines, so a caller keeps
  // them there, or copies them (StrRowData::Packed).
  int32_t MakePageLine(int32_t first, int32_t lineStart, std::vector<std::unique_ptr<StrRowData>>& labelRows) const;

  // The page of another show mode, built from page (laid out in oldMode):
  // the lower rows are made anew, every other row is taken over from page,
  // so labels keep their stacking. rows receives the new row count.
  static std::unique_ptr<StrPageData> ChangeShowMode(StrPageData& page, const std::string& letters, int32_t lineWidth,
                                                     int32_t oldMode, int32_t newMode, int32_t& rows);

 private:
  std::unique_ptr<StrRowData> sequenceRow(int64_t lineStart) const;

  const std::string& letters_;
  const CutList* cuts_;
  mutable std::vector<std::unique_ptr<StrRowData>> spare_;
  int32_t lineWidth_;
  int32_t showMode_;
};
