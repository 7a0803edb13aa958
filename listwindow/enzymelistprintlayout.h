// EnzymeListPrintLayout: where the lines of the enzyme lists printed
// without the map go. The printout is 2 x n + 5 lines: "ENZYME ABC LIST",
// an empty line, the n rows in name order, an empty line, "CLEAVAGE NUMBER
// LIST", an empty line and the n rows in map order. The lines fill columns
// 240 pixels wide from top to bottom under the header band, the columns
// fill a page from left to right, and the pages follow one another.
#pragma once

#include <cstdint>

class EnzymeListPrintLayout {
 public:
  static constexpr int kColumnWidth = 240;

  // What a printed line holds.
  enum class Line { kNameTitle, kMapTitle, kEmpty, kNameRow, kMapRow };

  // A page of width x height pixels under a header band of `band`, lines
  // of `lineHeight` with `ascent` above their baseline, for n results.
  EnzymeListPrintLayout(int width, int height, int band, int lineHeight, int ascent, int32_t n);

  // Not one line fits below the header: nothing can be printed.
  bool TooSmall() const { return linesPerColumn_ < 1; }
  int LinesPerColumn() const { return linesPerColumn_; }
  int Columns() const { return columns_; }
  int64_t TotalLines() const { return totalLines_; }
  // Pages needed; 0 when the page is too small.
  int Pages() const { return pages_; }

  // The lines of page (0-based): from FirstLine up to EndLine, exclusive.
  int64_t FirstLine(int page) const;
  int64_t EndLine(int page) const;
  // Left edge and baseline of line k on its page.
  int X(int64_t k) const;
  int Baseline(int64_t k) const;

  // What line k holds and, for a row, which result of its list (0-based).
  Line Kind(int64_t k) const;
  int32_t RowOf(int64_t k) const;
  // The first line of the map-order part (the empty line after the rows
  // in name order): its rows need the results in map order.
  int64_t MapPartStart() const { return int64_t(n_) + 2; }

 private:
  int64_t OnPage(int64_t k) const;

  int band_;
  int lineHeight_;
  int ascent_;
  int32_t n_;
  int linesPerColumn_;
  int columns_;
  int64_t totalLines_;
  int pages_;
};
