/*
 * Turns base positions into lines and text in a row, each drawing method setting its own pen
 * before it appends shapes. Column places a position across the row, and pixel heights are divided
 * by the row height. DrawResult passes over the data up to three times, for cut marks, size labels
 * and info labels; the two label passes run only when the source wants info. Each loop yields once
 * a round.
 */
#include "vector/cmaprowvg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "vector/imaprowdraw.h"
#include "views/mapscale.h"
#include "views/viewenvironment.h"

namespace {

constexpr rb::Color kRulerColor = rb::Color::FromInteger(0x444444);
constexpr rb::Color kMarkerColor = rb::Color::FromInteger(0x5555EE);
constexpr rb::Color kCutColor = rb::Color::FromInteger(0xEE0000);
constexpr rb::Color kLabelColor = rb::Color::FromInteger(0x444444);

constexpr double kCutHalfLength = 6.0;   // pixels, times the zoom
constexpr double kSizeLabelBelow = 2.0;  // pixels under the middle, not zoomed
constexpr double kInfoLabelAbove = 5.0;  // pixels over the cut mark, not zoomed
constexpr int kSizeLabelAlignment = 5;   // centred, top at the anchor
constexpr int kInfoLabelAlignment = 13;  // centred, bottom at the anchor

}  // namespace

// With start 1, end 1001 and width 500, position 501 falls at column 250. Equal ends would divide
// by zero, so the drawing methods check IsDrawable first.
double CMapRowVG::Column(double position) const { return (position - start_) * Width() / double(end_ - start_); }

void CMapRowVG::DrawRuler(double step) {
  if (!IsDrawable()) return;
  // A whole number of bases, at least one: a smaller step would never end.
  const int64_t bases = std::max<int64_t>(1, int64_t(step));
  SetBorder(100);
  SetBorderColor(kRulerColor);
  SetBorderWidth(0.5 * zoomRatio_);
  DrawLine(0, 0.5, Width(), 0.5);
  // A 64-bit counter can step past an end near the int limit without overflowing.
  for (int64_t t = start_; t <= end_; t += bases) {
    const MapScale::Tick tick = MapScale::TickAt(t, bases, 1.0, false);
    SetBorderWidth(tick.lineWidth * zoomRatio_);
    const double half = tick.half * zoomRatio_ / Ygrid();
    const double x = Column(double(t));
    DrawLine(x, 0.5 - half, x, 0.5 + half);
    rb::YieldToScheduler();
  }
}

void CMapRowVG::DrawMarker(const std::vector<int>& positions) {
  if (!IsDrawable()) return;
  SetBorder(100);
  SetBorderWidth(0.5 * zoomRatio_);
  SetBorderColor(kMarkerColor);
  for (int p : positions) {
    if (InRange(p)) {
      const double x = Column(p);
      DrawLine(x, 0, x, Height());
    }
    rb::YieldToScheduler();
  }
}

void CMapRowVG::DrawResult(IMapRowDraw& data, int row) {
  if (!IsDrawable()) return;
  const double width = Width();
  const double range = double(end_) - start_;
  // Vertical pixel sizes become rows by the whole part of the row height
  // (at least 1).
  const double yg = std::max(1.0, std::floor(Ygrid()));
  const double m = kCutHalfLength * zoomRatio_;
  const rb::Color metColor = ViewEnvironment::MetColor();
  const int n = data.mrdCount(row);
  data.mrdWithInfo();
  const double centre = Height() / 2.0;

  SetBorder(100);
  SetBorderWidth(zoomRatio_);
  for (int j = 0; j < n; ++j) {
    const int p = data.mrdPosition(row, j);
    if (InRange(p)) {
      SetBorderColor(data.mrdIsMethylation(row, j) ? metColor : kCutColor);
      const double x = Column(p);
      // At zoom 1 and a row height of 20.7 pixels, yg is 20 and the mark reaches 6 / 20 = 0.3 rows
      // each way.
      DrawLine(x, centre - m / yg, x, centre + m / yg);
    }
    rb::YieldToScheduler();
  }
  if (!data.mrdWithInfo()) return;

  SetTextFont(ViewEnvironment::FixedFont());
  SetTextSize(ViewEnvironment::FixedFontSize() * zoomRatio_);
  SetBold(false);
  SetItalic(false);
  SetUnderline(false);
  SetAlignment(kSizeLabelAlignment);
  SetFill(100);
  SetFillColor(kLabelColor);
  int prev = 0;
  // The extra round, j = n, asks the source for one position after the last cut, which closes the
  // final fragment.
  for (int j = 0; j <= n; ++j) {
    const int p = data.mrdPosition(row, j);
    // A repeated or backward position makes no fragment, so length stays positive.
    if (InRange(p) && p > prev) {
      const int length = p - prev;
      const std::string label = MapScale::SizeLabel(length, end_);
      // The right side is the fragment's width in columns, comparable with pixels at one pixel a
      // column: 200 bases of 1000 on a width of 500 leave 100.
      if (StringWidthPixels(label) < length * width / range)
        DrawString(label, Column(prev + length / 2.0), centre + kSizeLabelBelow / yg);
      // Moves on even when the label did not fit, so the next fragment starts at this cut.
      prev = p;
    }
    rb::YieldToScheduler();
  }

  SetAlignment(kInfoLabelAlignment);
  for (int j = 0; j < n; ++j) {
    const int p = data.mrdPosition(row, j);
    if (InRange(p)) {
      std::string info = data.mrdInfo(row, j);
      if (!info.empty()) {
        // Marks are one character; a longer one shows its first, underlined.
        const bool cut = rb::Len(info) >= 2;
        if (cut) info = rb::Left(info, 1);
        // Set for each label, so that one underline does not carry over to the next.
        SetUnderline(cut);
        DrawString(info, Column(p), centre - (m + kInfoLabelAbove) / yg);
      }
    }
    rb::YieldToScheduler();
  }
}
