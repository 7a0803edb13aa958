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

// The loops over cuts yield to the scheduler every 1,024 passes: the yield
// is only a counter check, but a row of a genome has tens of thousands of
// cuts and the check would cost more than the drawing.
inline void YieldNow(size_t pass) {
  if ((pass & 1023) == 0) {
    rb::YieldToScheduler();
  }
}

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

// On screen every cut is the same line in one of two colours, so on each
// pixel column only the last cut drawn there shows. With a one-pixel pen
// the columns do not overlap: each column's last cut decides its colour, and
// neighbouring columns are filled as one rectangle, exactly the pixels their
// lines would cover. A wider pen lets neighbours overlap, so then each
// column's last cut is drawn in the original order.
void MapDrawer::DrawCutsOnScreen(CDrawTool& tool, const MapRowGeometry& geo, int row) {
  rb::Graphics* g = tool.GetGraphics();
  const rb::Color metColor = ViewEnvironment::MetColor();
  const double c = rb::ToInteger(6 * geo.scale);
  const size_t count = cutColumns_.size();
  const size_t columns = columnFlags_.size();

  lastCutAt_.assign(columns, -1);
  for (size_t i = 0; i < count; ++i) {
    if (cutColumns_[i] != kNoColumn) {
      lastCutAt_[size_t(int64_t(cutColumns_[i]) - firstColumn_)] = int32_t(i);
    }
  }

  g->SetForeColor(kCutInk);
  tool.SetLineWidth(1.0);
  bool inMetColor = false;
  auto useColor = [&](bool blocked) {
    if (blocked != inMetColor) {
      g->SetForeColor(blocked ? metColor : kCutInk);
      inMetColor = blocked;
    }
  };

  if (tool.GetPenWidth() == 1) {
    // Column kinds: 0 no cut, 1 plain, 2 blocked.
    for (size_t s = 0; s < columns; ++s) {
      columnFlags_[s] = lastCutAt_[s] < 0 ? 0 : (IsMethylation(row, lastCutAt_[s]) ? 2 : 1);
      YieldNow(s);
    }
    const int top = tool.MapY(geo.midY - c);
    const int bottom = tool.MapY(geo.midY + c);
    // First every column with a cut in the cut colour, then the blocked
    // ones over it: dense rows need few calls, and each column still ends
    // in the colour of its last cut.
    auto fillRuns = [&](bool blockedOnly) {
      for (size_t s = 0; s < columns;) {
        const bool member = blockedOnly ? columnFlags_[s] == 2 : columnFlags_[s] != 0;
        if (!member) {
          ++s;
          continue;
        }
        size_t e = s + 1;
        while (e < columns && (blockedOnly ? columnFlags_[e] == 2 : columnFlags_[e] != 0)) {
          ++e;
        }
        useColor(blockedOnly);
        if (e - s == 1) {
          const double x = cutX_[size_t(lastCutAt_[s])];
          tool.DrawLine(x, geo.midY - c, x, geo.midY + c);
        } else {
          // Lines stand one column left of their mapped x.
          g->FillRect(firstColumn_ + int(s) - 1, std::min(top, bottom), int(e - s), std::abs(bottom - top) + 1);
        }
        s = e;
        YieldNow(s);
      }
    };
    fillRuns(false);
    fillRuns(true);
  } else {
    for (size_t i = 0; i < count; ++i) {
      const int32_t column = cutColumns_[i];
      if (column == kNoColumn || lastCutAt_[size_t(int64_t(column) - firstColumn_)] != int32_t(i)) {
        continue;  // outside the range, or a later cut covers this column
      }
      useColor(IsMethylation(row, int(i)));
      tool.DrawLine(cutX_[i], geo.midY - c, cutX_[i], geo.midY + c);
      YieldNow(i);
    }
  }
  useColor(false);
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
    YieldNow(i);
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
    YieldNow(i);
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
