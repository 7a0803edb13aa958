// CSeqWdw_Image: the image of the sequence window. It redraws the window's
// laid-out page (the row model of views/strpagedata.h: numbered lines, the
// enzyme names stacked over their cuts, the complement or the translation
// frames under each line) as a vector drawing, one stripe per sequence
// line, and adds the lines the window's own painting draws: each name's
// underline and the line down to its cut, the ruler under each line with a
// tick every 10 bases (a long one every 100), and the list window's markers
// as blue lines. It pages the drawing so that a line's block is never split
// unless it alone is taller than a page, and writes it through the page
// scheme (imagepage_.h), drawing the stripes a page at a time as the pages
// are written. An image of more than 1,000 pages is saved only when the
// user says so.
//
// Positions are grid units of the window's font at the image's scale
// (columns of Xgrid pixels, rows of Ygrid pixels); texts are placed left and
// top at their item's column and row, and a text covers one column per
// Shift_JIS byte. Lines are shifted one pixel left and one down from their
// grid position, as the window draws them.
//
// One builder per save: SetResult, then SaveImage. The row model is read in
// place and must not change until SaveImage returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/folderitem.h"
#include "imageexport/imagesaveresult.h"

class CStripedVG;
class ProgressWindow;
class StrPageData;

class CSeqWdw_Image {
 public:
  // The window's page, the sequence length, the list window's markers (base
  // numbers from 0, ascending; copied) and the show mode (1 two strands, 2
  // amino acids, 4 reading frames).
  void SetResult(const StrPageData* page, int32_t seqLength, const std::vector<int32_t>& markers, int32_t showMode);

  // Empties svg and fills it with one stripe per line block of the page.
  // Stripe i holds the line that starts at base i x line width + 1; every
  // stripe after the first starts with the empty row that ends the block
  // before it, and a last stripe holds the page's final empty row alone.
  void Build_SVG(CStripedVG& svg, bool printing);

  // Builds and writes the image: stripes lineLength + 25 columns wide in
  // the window's font (size x scale), the title and date above them.
  ImageSaveResult SaveImage(const rb::FolderItem& file, int32_t imageType, const std::string& font, int32_t size,
                            int32_t lineLength, const std::string& title, ProgressWindow* progress);

  // The page break list of the stripes of the given heights (in rows) that
  // hold bases rangeStart + 1 to rangeEnd (stripe i holding line i): whole
  // stripes while the last row of a page's last stripe lies at most
  // rowsPerPage rows below its first row; a stripe taller than that alone is
  // cut into pieces of rowsPerPage rows and a remainder. Returns the page
  // count. rowsPerPage below 1 is taken as 1.
  static int32_t Calc_PageBreak(const std::vector<int32_t>& heights, int32_t lineLength, int32_t rowsPerPage,
                                int32_t rangeStart, int32_t rangeEnd, std::vector<int32_t>& breaks);

 private:
  // The first row of every stripe Build_SVG makes, from the row model alone:
  // 0, then each empty row that ends a block. Empty without a page; cut
  // short once the user asks the save to stop (rb::Job::StopAsked).
  std::vector<int32_t> StripeStarts() const;
  // Appends the stripes of rows from..to - 1 (from 0 or a stripe's first
  // row, to the row after a stripe's last).
  void Build_Rows(CStripedVG& svg, int32_t from, int32_t to);

  const StrPageData* mData = nullptr;
  std::vector<int32_t> mMarker;
  int32_t mMode = 0;
  int32_t mSeqLength = 0;
};
