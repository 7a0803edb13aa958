#include "views/mapdrawer.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "views/drawtool.h"
#include "views/mapscale.h"
#include "views/viewenvironment.h"

namespace {

constexpr rb::Color kScreenInk = rb::RGB(68, 68, 68);    // base line, ticks, labels
constexpr rb::Color kMarkerInk = rb::RGB(85, 85, 238);
constexpr rb::Color kCutInk = rb::RGB(238, 0, 0);
constexpr int32_t kNoColumn = INT32_MIN;

// Bits of the per-column scratch.
constexpr uint8_t kMarkerDrawn = 1;
constexpr uint8_t kWhiteOutDrawn = 2;
constexpr uint8_t kPlainCutDrawn = 4;
constexpr uint8_t kBlockedCutDrawn = 8;

}  // namespace

int MapDrawer::myPow(int base, int exponent) { return int(MapScale::Pow(base, exponent)); }

void MapDrawer::PaintBegin(CDrawTool& tool, bool isPrinting) {
  printing = isPrinting;
  calcScaleSize(tool);
}

void MapDrawer::calcScaleSize(CDrawTool& tool) { scaleSize = CalcScaleSize(tool.GetWidth(), tool.GetScale(), printing); }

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
  for (int i = 0; i < count; ++i) {
    const int64_t p = GetPosition(row, i);
    if (geo.Contains(p)) {
      cutX_[size_t(i)] = geo.X(p);
      cutColumns_[size_t(i)] = tool.MapX(cutX_[size_t(i)]);
    } else {
      cutColumns_[size_t(i)] = kNoColumn;
    }
    rb::YieldToScheduler();
  }
}

// On screen every cut is the same line in one of two colours, so on each
// pixel column only the last cut drawn there shows. Drawing just that one,
// in the original order, gives the same pixels with at most one line per
// column.
void MapDrawer::DrawCutsOnScreen(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  const rb::Color metColor = ViewEnvironment::MetColor();
  const double c = rb::ToInteger(6 * geo.scale);
  const size_t count = cutColumns_.size();

  lastCutAt_.assign(columnFlags_.size(), -1);
  for (size_t i = 0; i < count; ++i) {
    const int32_t column = cutColumns_[i];
    const int64_t slot = int64_t(column) - firstColumn_;
    if (column != kNoColumn && slot >= 0 && slot < int64_t(lastCutAt_.size())) {
      lastCutAt_[size_t(slot)] = int32_t(i);
    }
  }

  g->SetForeColor(kCutInk);
  tool.SetLineWidth(1.0);
  bool inMetColor = false;
  for (size_t i = 0; i < count; ++i) {
    const int32_t column = cutColumns_[i];
    if (column == kNoColumn) {
      continue;
    }
    const int64_t slot = int64_t(column) - firstColumn_;
    const bool inScratch = slot >= 0 && slot < int64_t(lastCutAt_.size());
    if (inScratch && lastCutAt_[size_t(slot)] != int32_t(i)) {
      continue;  // a later cut covers this column
    }
    const bool blocked = IsMethylation(row, int(i));
    if (blocked != inMetColor) {
      g->SetForeColor(blocked ? metColor : kCutInk);
      inMetColor = blocked;
    }
    const double x = cutX_[i];
    tool.DrawLine(x, geo.midY - c, x, geo.midY + c);
    rb::YieldToScheduler();
  }
  if (inMetColor) {
    g->SetForeColor(kCutInk);
  }
}

// In print every cut is drawn in one colour over white-outs drawn first, so
// what shows on a column is the union of its marks: one white-out, one plain
// line and one blocked mark at most.
void MapDrawer::DrawCutsInPrint(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  const rb::Color inkColor = g->ForeColor();
  const double c = rb::ToInteger(6 * geo.scale);
  const double k = rb::ToInteger(std::ceil(tool.GetRealSize(1) * 2));
  const size_t count = cutColumns_.size();

  g->SetForeColor(rb::kWhite);
  tool.SetLineWidth(0.5);
  for (size_t i = 0; i < count; ++i) {
    const int32_t column = cutColumns_[i];
    if (column != kNoColumn && TakeColumn(column, kWhiteOutDrawn)) {
      const double x = cutX_[i];
      tool.DrawLine(x, geo.midY - c - 2, x, geo.midY + c + 2);
    }
    rb::YieldToScheduler();
  }
  g->SetForeColor(inkColor);

  tool.SetLineWidth(1.0);
  const bool withMarks = IsDrawPositionMark();
  const double base = withMarks ? geo.midY + k : geo.midY;
  for (size_t i = 0; i < count; ++i) {
    const int32_t column = cutColumns_[i];
    if (column == kNoColumn) {
      continue;
    }
    const bool blocked = IsMethylation(row, int(i));
    if (TakeColumn(column, blocked ? kBlockedCutDrawn : kPlainCutDrawn)) {
      const double x = cutX_[i];
      if (blocked) {
        tool.DrawLine(x, base - c, x + k, base - k - c);
        tool.DrawLine(x + k, base - k - c, x, base - 2 * k - c);
        tool.DrawLine(x, base - 2 * k - c, x - k, base - k - c);
        tool.DrawLine(x - k, base - k - c, x, base - c);
        tool.DrawLine(x, geo.midY - c + k, x, geo.midY + c);
      } else {
        tool.DrawLine(x, geo.midY - c, x, geo.midY + c);
      }
    }
    rb::YieldToScheduler();
  }
}

void MapDrawer::DrawSizes(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  if (!printing) {
    g->SetForeColor(kScreenInk);
  }
  g->SetTextFont(ViewEnvironment::FixedFont());
  g->SetTextSize(rb::ToInteger(ViewEnvironment::FixedFontSize() * geo.scale));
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

void MapDrawer::DrawPositionMarks(CDrawTool& tool, const MapRowGeometry& geo, int row, int tickHalf) {
  rb::Graphics* g = tool.GetGraphics();
  if (!printing) {
    g->SetForeColor(kScreenInk);
  }
  g->SetTextFont(ViewEnvironment::FixedFont());
  g->SetTextSize(rb::ToInteger(ViewEnvironment::FixedFontSize() * geo.scale));
  const int count = std::max(GetCount(row), 0);
  for (int i = 0; i < count; ++i) {
    const std::string mark = GetPositionMark(row, i);
    if (!mark.empty()) {
      // A mark of several letters stands for a group: its first letter,
      // underlined.
      std::string text = mark;
      if (rb::Len(mark) > 1) {
        text = rb::Left(mark, 1);
        g->SetUnderline(true);
      }
      const int64_t p = GetPosition(row, i);
      const double x = geo.X(p) - rb::ToInteger(tool.GetStringWidth(text)) / 2.0;
      tool.DrawStringWithAlignment(text, x, geo.midY - tickHalf - 5 * geo.scale, CDrawTool::TextAlignBottom);
      g->SetUnderline(false);
    }
    rb::YieldToScheduler();
  }
}
