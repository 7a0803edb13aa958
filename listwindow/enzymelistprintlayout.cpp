/*
 * Maps a running line number to its page, column, baseline and content. The constructor works out
 * the page capacity once, and the other methods derive everything from it by division and
 * remainder.
 */
#include "listwindow/enzymelistprintlayout.h"

EnzymeListPrintLayout::EnzymeListPrintLayout(int width, int height, int band, int lineHeight, int ascent, int32_t n)
    : band_(band), lineHeight_(lineHeight), ascent_(ascent), n_(n < 0 ? 0 : n) {
  linesPerColumn_ = lineHeight > 0 && height > band ? (height - band) / lineHeight : 0;
  columns_ = width / kColumnWidth < 1 ? 1 : width / kColumnWidth;
  totalLines_ = 2 * int64_t(n_) + 5;
  // Leaves before the divisions by linesPerColumn_, which is 0 here. X and Baseline divide by it
  // too, so they need a page that is not TooSmall.
  if (TooSmall()) {
    pages_ = 0;
    return;
  }
  // Both divisions round up: 25 lines at 10 a column need 3 columns, and at 2 columns a page that
  // makes 2 pages.
  const int64_t columnsNeeded = (totalLines_ + linesPerColumn_ - 1) / linesPerColumn_;
  pages_ = static_cast<int>((columnsNeeded + columns_ - 1) / columns_);
}

int64_t EnzymeListPrintLayout::FirstLine(int page) const { return int64_t(page) * linesPerColumn_ * columns_; }

int64_t EnzymeListPrintLayout::EndLine(int page) const {
  const int64_t end = FirstLine(page + 1);
  return end < totalLines_ ? end : totalLines_;
}

int64_t EnzymeListPrintLayout::OnPage(int64_t k) const { return k % (int64_t(linesPerColumn_) * columns_); }

int EnzymeListPrintLayout::X(int64_t k) const { return static_cast<int>(OnPage(k) / linesPerColumn_) * kColumnWidth; }

int EnzymeListPrintLayout::Baseline(int64_t k) const {
  return band_ + ascent_ + static_cast<int>(OnPage(k) % linesPerColumn_) * lineHeight_;
}

EnzymeListPrintLayout::Line EnzymeListPrintLayout::Kind(int64_t k) const {
  const int64_t n = n_;
  if (k == 0) return Line::kNameTitle;
  if (k >= 2 && k < n + 2) return Line::kNameRow;
  if (k == n + 3) return Line::kMapTitle;
  if (k >= n + 5) return Line::kMapRow;
  return Line::kEmpty;
}

int32_t EnzymeListPrintLayout::RowOf(int64_t k) const {
  return static_cast<int32_t>(k < int64_t(n_) + 2 ? k - 2 : k - (int64_t(n_) + 5));
}
