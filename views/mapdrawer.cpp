#include "views/mapdrawer.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "views/cdrawtool.h"
#include "views/mapscale.h"
#include "views/viewenvironment.h"

namespace {

constexpr rb::Color kScreenInk = rb::RGB(68, 68, 68);  // base line, ticks, labels
constexpr rb::Color kMarkerInk = rb::RGB(85, 85, 238);
constexpr rb::Color kCutInk = rb::RGB(238, 0, 0);
constexpr int32_t kNoColumn = INT32_MIN;

// Bits of the per-column scratch.
constexpr uint8_t kMarkerDrawn = 1;
constexpr uint8_t kPlainCut = 2;
constexpr uint8_t kBlockedCut = 4;

// The loops over cuts yield to the scheduler every 1,024 passes: the yield
// is only a counter check, but a row of a genome has tens of thousands of
// cuts and the check would cost more than the drawing.
inline void YieldNow(size_t pass) {
  if ((pass & 1023) == 0) {
    rb::YieldToScheduler();
  }
}

// Size labels and position marks: the fixed-pitch font at the row's scale;
// grey on screen, the surface's current colour in print.
void SetLabelStyle(rb::Graphics* g, double scale, bool printing) {
  if (!printing) {
    g->SetForeColor(kScreenInk);
  }
  g->SetTextFont(ViewEnvironment::FixedFont());
  g->SetTextSize(rb::ToInteger(ViewEnvironment::FixedFontSize() * scale));
}

}  // namespace

int MapDrawer::myPow(int base, int exponent) { return int(MapScale::Pow(base, exponent)); }

void MapDrawer::PaintBegin(CDrawTool& tool, bool isPrinting) {
  printing = isPrinting;
  calcScaleSize(tool);
}

void MapDrawer::calcScaleSize(CDrawTool& tool) {
  scaleSize = CalcScaleSize(tool.GetWidth(), tool.GetScale(), printing);
}

int MapDrawer::CalcScaleSize(int width, double scale, bool isPrinting) {
  int64_t length = isPrinting ? int64_t(GetPrintEnd()) - GetPrintStart() : GetSeqLength();
  return MapScale::ScaleSize(length, width, scale, isPrinting);
}

void MapDrawer::PaintRow(CDrawTool& tool, int row) {
  rb::Graphics* g = tool.GetGraphics();
  if (!g) {
    return;
  }
  const rb::Color entryColor = g->ForeColor();
  const double entryLineWidth = tool.GetLineWidth();

  int64_t start = 0;
  int64_t end = 0;
  if (printing) {
    start = GetPrintStart();
    end = GetPrintEnd();
  } else {
    end = GetSeqLengthLocal();
  }
  const MapRowGeometry geo(tool.GetWidth(), tool.GetHeight(), tool.GetScale(), start, end);
  // An empty range or a row no wider than its margins has no place for any
  // position: nothing is drawn rather than dividing by zero.
  if (!geo.IsDrawable()) {
    return;
  }

  if (!printing) {
    g->SetForeColor(kScreenInk);
  }
  tool.SetLineWidth(0.5);
  tool.DrawLine(geo.margin, geo.midY, geo.margin + geo.width, geo.midY);

  const int tickHalf = DrawTicks(tool, geo);
  ResetColumns(tool, geo);
  DrawMarkers(tool, geo);
  g->SetForeColor(entryColor);

  CollectCuts(tool, geo, row);
  if (printing) {
    DrawCutsInPrint(tool, geo, row);
  } else {
    DrawCutsOnScreen(tool, geo, row);
  }

  if (IsDrawSize()) {
    DrawSizes(tool, geo, row);
  }
  if (IsDrawPositionMark()) {
    DrawPositionMarks(tool, geo, row, tickHalf);
  }
  g->SetForeColor(entryColor);
  tool.SetLineWidth(entryLineWidth);
}

int MapDrawer::DrawTicks(CDrawTool& tool, const MapRowGeometry& geo) {
  const int64_t step = scaleSize;
  if (step < 1) {
    return 0;  // no spacing yet (no pass begun): no ticks rather than an endless loop
  }
  int64_t t = (geo.start + step - 1) / step * step;
  // More ticks than pixels can only come from a spacing computed for other
  // data; they would merge into a solid band, so none are drawn.
  if (t <= geo.end && (geo.end - t) / step > geo.width) {
    return 0;
  }
  int half = 0;
  for (; t <= geo.end; t += step) {
    const MapScale::Tick tick = MapScale::TickAt(t, step, geo.scale, printing);
    const double x = geo.X(t);
    tool.SetLineWidth(tick.lineWidth);
    tool.DrawLine(x, geo.midY - tick.half, x, geo.midY + tick.below);
    half = tick.half;
    rb::YieldToScheduler();
  }
  return half;
}

void MapDrawer::ResetColumns(CDrawTool& tool, const MapRowGeometry& geo) {
  // The columns a position in range can map to, with a column to spare at
  // each end for the line drawing's one-pixel shift.
  const int first = tool.MapX(geo.margin) - 2;
  const int last = tool.MapX(geo.margin + geo.width) + 2;
  firstColumn_ = first;
  columnFlags_.assign(size_t(std::max(last - first + 1, 1)), 0);
}

bool MapDrawer::TakeColumn(int column, uint8_t flag) {
  const int64_t i = int64_t(column) - firstColumn_;
  if (i < 0 || i >= int64_t(columnFlags_.size())) {
    return true;  // outside the scratch: draw, never lose a mark
  }
  if (columnFlags_[size_t(i)] & flag) {
    return false;
  }
  columnFlags_[size_t(i)] |= flag;
  return true;
}

void MapDrawer::DrawMarkers(CDrawTool& tool, const MapRowGeometry& geo) {
  tool.GetGraphics()->SetForeColor(kMarkerInk);
  tool.SetLineWidth(0.5);
  const int count = GetMarkerCount();
  for (int i = 0; i < count; ++i) {
    const int64_t p = GetMarker(i);
    if (geo.Contains(p)) {
      const double x = geo.X(p);
      if (TakeColumn(tool.MapX(x), kMarkerDrawn)) {
        tool.DrawLine(x, 0, x, geo.height - 1);
      }
    }
    rb::YieldToScheduler();
  }
}

void MapDrawer::CollectCuts(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  const int count = std::max(GetCount(row), 0);
  cutColumns_.resize(size_t(count));
  cutX_.resize(size_t(count));
  int first = INT32_MAX;
  int last = INT32_MIN;
  for (int i = 0; i < count; ++i) {
    const int64_t p = GetPosition(row, i);
    if (geo.Contains(p)) {
      const double x = geo.X(p);
      const int column = tool.MapX(x);
      cutX_[size_t(i)] = x;
      cutColumns_[size_t(i)] = column;
      first = std::min(first, column);
      last = std::max(last, column);
    } else {
      cutColumns_[size_t(i)] = kNoColumn;
    }
    YieldNow(i);
  }
  // The per-column scratch now spans exactly the cuts' columns.
  firstColumn_ = first;
  columnFlags_.assign(first <= last ? size_t(int64_t(last) - first + 1) : 0, 0);
}

// Marks the columns of the row's cuts in columnFlags_ (kPlainCut,
// kBlockedCut) and keeps in lastCutAt_ the last cut of each column. On
// screen a column takes the kind of its last cut, which is what shows
// there; in print it collects every kind, since all are drawn in one colour.
void MapDrawer::MarkCutColumns(int row, bool lastKindOnly) {
  const size_t count = cutColumns_.size();
  const size_t columns = columnFlags_.size();
  lastCutAt_.assign(columns, -1);
  for (size_t i = 0; i < count; ++i) {
    if (cutColumns_[i] != kNoColumn) {
      lastCutAt_[size_t(int64_t(cutColumns_[i]) - firstColumn_)] = int32_t(i);
    }
  }
  if (lastKindOnly) {
    for (size_t s = 0; s < columns; ++s) {
      if (lastCutAt_[s] >= 0) {
        columnFlags_[s] = IsMethylation(row, lastCutAt_[s]) ? kBlockedCut : kPlainCut;
      }
      YieldNow(s);
    }
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    if (cutColumns_[i] != kNoColumn) {
      columnFlags_[size_t(int64_t(cutColumns_[i]) - firstColumn_)] |=
          IsMethylation(row, int(i)) ? kBlockedCut : kPlainCut;
    }
    YieldNow(i);
  }
}

// Draws the vertical line from yTop to yBottom on every column whose flags
// meet `mask`. Neighbouring columns are filled as one rectangle: exactly the
// pixels their lines would cover with the tool's pen, a pen-sized rectangle
// dragged below and right of the path. A lone column is drawn as its line.
void MapDrawer::DrawColumnRuns(CDrawTool& tool, uint8_t mask, double yTop, double yBottom) {
  rb::Graphics* g = tool.GetGraphics();
  const int pen = tool.GetPenWidth();
  const int top = tool.MapY(yTop);
  const int bottom = tool.MapY(yBottom);
  const size_t columns = columnFlags_.size();
  for (size_t s = 0; s < columns;) {
    if ((columnFlags_[s] & mask) == 0) {
      ++s;
      continue;
    }
    size_t e = s + 1;
    while (e < columns && (columnFlags_[e] & mask) != 0) {
      ++e;
    }
    if (e - s == 1) {
      const double x = cutX_[size_t(lastCutAt_[s])];
      tool.DrawLine(x, yTop, x, yBottom);
    } else {
      // Lines stand one column left of their mapped x.
      g->FillRect(firstColumn_ + int(s) - 1, std::min(top, bottom), int(e - s) - 1 + pen, std::abs(bottom - top) + pen);
    }
    s = e;
    YieldNow(s);
  }
}

// On screen every cut is the same line in one of two colours, so on each
// pixel column only the last cut drawn there shows. With a one-pixel pen
// the columns do not overlap: every column with a cut is drawn in the cut
// colour, then the blocked ones over it in the methylation colour. A wider
// pen lets neighbours overlap, so then each column's last cut is drawn in
// the original order of the cuts.
void MapDrawer::DrawCutsOnScreen(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  const rb::Color metColor = ViewEnvironment::MetColor();
  const double c = rb::ToInteger(6 * geo.scale);

  g->SetForeColor(kCutInk);
  tool.SetLineWidth(1.0);
  MarkCutColumns(row, true);
  if (tool.GetPenWidth() == 1) {
    DrawColumnRuns(tool, kPlainCut | kBlockedCut, geo.midY - c, geo.midY + c);
    g->SetForeColor(metColor);
    DrawColumnRuns(tool, kBlockedCut, geo.midY - c, geo.midY + c);
    g->SetForeColor(kCutInk);
    return;
  }
  const size_t count = cutColumns_.size();
  bool inMetColor = false;
  for (size_t i = 0; i < count; ++i) {
    const int32_t column = cutColumns_[i];
    if (column == kNoColumn || lastCutAt_[size_t(int64_t(column) - firstColumn_)] != int32_t(i)) {
      continue;  // outside the range, or a later cut covers this column
    }
    const bool blocked = columnFlags_[size_t(int64_t(column) - firstColumn_)] == kBlockedCut;
    if (blocked != inMetColor) {
      g->SetForeColor(blocked ? metColor : kCutInk);
      inMetColor = blocked;
    }
    tool.DrawLine(cutX_[i], geo.midY - c, cutX_[i], geo.midY + c);
    YieldNow(i);
  }
  g->SetForeColor(kCutInk);
}

// In print every cut is drawn in one colour over white-outs drawn first, so
// what shows is the union of the marks: per column one white-out, one plain
// cut line, and for blocked cuts a diamond and a shortened line.
void MapDrawer::DrawCutsInPrint(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  const rb::Color inkColor = g->ForeColor();
  const double c = rb::ToInteger(6 * geo.scale);
  const double k = rb::ToInteger(std::ceil(tool.GetRealSize(1) * 2));
  MarkCutColumns(row, false);

  g->SetForeColor(rb::kWhite);
  tool.SetLineWidth(0.5);
  DrawColumnRuns(tool, kPlainCut | kBlockedCut, geo.midY - c - 2, geo.midY + c + 2);
  g->SetForeColor(inkColor);

  tool.SetLineWidth(1.0);
  DrawColumnRuns(tool, kPlainCut, geo.midY - c, geo.midY + c);
  // Without position marks the diamond sits above the cut line with a gap
  // of k; with them it sits k lower and its lower corner meets the line.
  const double base = IsDrawPositionMark() ? geo.midY + k : geo.midY;
  for (size_t s = 0; s < columnFlags_.size(); ++s) {
    if (columnFlags_[s] & kBlockedCut) {
      const double x = cutX_[size_t(lastCutAt_[s])];
      tool.DrawLine(x, base - c, x + k, base - k - c);
      tool.DrawLine(x + k, base - k - c, x, base - 2 * k - c);
      tool.DrawLine(x, base - 2 * k - c, x - k, base - k - c);
      tool.DrawLine(x - k, base - k - c, x, base - c);
    }
    YieldNow(s);
  }
  DrawColumnRuns(tool, kBlockedCut, geo.midY - c + k, geo.midY + c);
}

void MapDrawer::DrawSizes(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  SetLabelStyle(g, geo.scale, printing);
  const int count = std::max(GetCount(row), 0);
  int64_t previous = 0;
  for (int i = 0; i <= count; ++i) {
    const int64_t p = GetPosition(row, i);
    const int x0 = rb::ToInteger(geo.X(previous));
    const int x1 = rb::ToInteger(geo.X(p));
    // A label needs its width plus 2 pixels; a segment of 2 pixels or less
    // cannot hold any, so it is not even measured.
    if (x1 - x0 > 2) {
      const std::string label = MapScale::SizeLabel(GetSize(row, i), geo.end);
      const int labelWidth = rb::ToInteger(tool.GetStringWidth(label));
      if (labelWidth + 2 < x1 - x0) {
        tool.DrawStringWithAlignment(label, (x0 + x1 - labelWidth) / 2.0, geo.midY + 2 * geo.scale,
                                     CDrawTool::TextAlignTop);
      }
    }
    previous = p;
    rb::YieldToScheduler();
  }
}

// Many positions can share a pixel column; a mark is drawn once per column
// whatever number of positions there give it, so the cost is bounded by the
// row's pixels and the column shows each distinct mark once.
void MapDrawer::DrawPositionMarks(CDrawTool& tool, const MapRowGeometry& geo, int row, int tickHalf) {
  rb::Graphics* g = tool.GetGraphics();
  SetLabelStyle(g, geo.scale, printing);
  const int count = std::max(GetCount(row), 0);
  int column = std::numeric_limits<int>::min();
  std::bitset<512> drawnInColumn;  // by mark byte, underlined ones from 256
  for (int i = 0; i < count; ++i) {
    const std::string mark = GetPositionMark(row, i);
    if (!mark.empty()) {
      // A mark of several letters stands for a group: its first letter,
      // underlined.
      const bool group = rb::Len(mark) > 1;
      const std::string text = group ? rb::Left(mark, 1) : mark;
      const int64_t p = GetPosition(row, i);
      const int at = rb::ToInteger(geo.X(p));
      if (at != column) {
        column = at;
        drawnInColumn.reset();
      }
      const size_t key = static_cast<unsigned char>(text[0]) + (group ? 256u : 0u);
      if (text.size() > 1 || !drawnInColumn[key]) {
        drawnInColumn[key] = true;
        g->SetUnderline(group);
        const double x = geo.X(p) - rb::ToInteger(tool.GetStringWidth(text)) / 2.0;
        tool.DrawStringWithAlignment(text, x, geo.midY - tickHalf - 5 * geo.scale, CDrawTool::TextAlignBottom);
        g->SetUnderline(false);
      }
    }
    YieldNow(static_cast<size_t>(i));
  }
}
