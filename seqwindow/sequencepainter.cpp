#include "seqwindow/sequencepainter.h"

#include <string>

#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "views/cdrawtool.h"
#include "views/strpagedata.h"

namespace SequencePainter {

namespace {

// The ruler under a line of bases X columns from the left, L bases long,
// whose first base is number n: a rule from half a cell before the first
// base to half a cell after the last, and a tick after every tenth base,
// long where the base left of it is a multiple of 100.
void PaintRuler(CDrawTool& tool, double yr, int32_t X, int32_t L, int64_t n) {
  tool.DrawLine(X - 0.5, yr, X + L + 0.5, yr);
  int64_t k = n + 9;
  for (int64_t c = static_cast<int64_t>(X) + 10; c < static_cast<int64_t>(X) + L; c += 10, k += 10) {
    const double half = k % 100 > 0 ? 0.3 : 0.5;
    tool.DrawLine(static_cast<double>(c), yr - half, static_cast<double>(c), yr + half);
    rb::YieldToScheduler();
  }
}

}  // namespace

void Paint(CDrawTool& tool, const StrPageData* page, const HiliteList& markers, bool printing, rb::Color longCCColor,
           const CellArea& area) {
  rb::Graphics* g = tool.GetGraphics();
  if (page == nullptr || g == nullptr) return;
  const rb::Color saved = g->ForeColor();
  const double a = tool.GetTextAscent();
  const auto y = static_cast<int>(area.y);
  const auto h = static_cast<int>(area.h);

  // At least the row above y, whose descenders reach into it.
  int r = y;
  while (r > 0) {
    const StrRowData* above = r - 1 < page->GetCount() ? page->GetRow(r - 1) : nullptr;
    --r;
    if (above != nullptr && above->GetDistance() == 0) break;
    rb::YieldToScheduler();
  }

  // Down to the row under the area, of which only the tops of its glyphs
  // reach up into it.
  for (; r <= y + h && r < page->GetCount(); ++r) {
    const StrRowData* row = page->GetRow(r);
    if (row == nullptr) continue;
    const int32_t d = row->GetDistance();
    for (int32_t i = 0; i < row->GetCount(); ++i) {
      const int32_t X = row->GetX(i);
      const std::string_view T = row->GetText(i);
      const auto L = static_cast<int32_t>(T.size());
      const int32_t F = row->GetFlags(i);
      // A page shows the texts of its own rows only: the rows around them
      // are printed on other pages.
      if (area.Shows(X, r, T.size()) && (!printing || (r >= y && r < y + h))) {
        if (!printing && (F & StrFlagLongCC) != 0) g->SetForeColor(longCCColor);
        tool.DrawStringWithAlignment(T, X, r, CDrawTool::TextAlignTop);
        g->SetForeColor(saved);
      }
      if (r == y + h) continue;
      if (d > 0) {
        double top = r + a;
        const double E = static_cast<double>(X) + L;
        if (top >= y) {
          tool.DrawLine((F & StrFlagLongCC) != 0 ? X : E - 1, top, E, top);
        } else {
          top = y;
        }
        const double bottom = r + a + d;
        if (bottom >= y) tool.DrawLine(E, top, E, bottom);
      }
      if ((F & StrFlagSequence) != 0) {
        const int32_t numberIndex = row->FindDataIndex(0, StrFlagPosition);
        const int64_t n = numberIndex < 0 ? -1 : rb::ToInteger(rb::Val(row->GetText(numberIndex)));
        PaintRuler(tool, r + a + 0.5, X, L, n);
      }
      rb::YieldToScheduler();
    }
  }

  g->SetForeColor(kMarkerColor);
  for (const HiliteData& m : markers) {
    // A vertical line's last pixel is the top pixel of the row under its
    // end, so it shows while that row does.
    const double end = m.verLine ? m.y + m.length + 1 : m.y + m.length;
    if (y < end && m.y < y + h) {
      if (m.verLine) {
        tool.DrawLine(m.x, m.y, m.x, m.y + m.length);
      } else {
        tool.DrawRect(m.x, m.y, m.length, 1);
      }
    }
    rb::YieldToScheduler();
  }
  g->SetForeColor(saved);
}

void PaintHilites(CDrawTool& tool, const HiliteList& hilite, int y, int h) {
  for (const HiliteData& s : hilite) {
    if (y <= s.y && s.y < y + h) {
      if (s.verLine) {
        tool.InvertVerticalLine(s.x, s.y, s.length);
      } else {
        tool.HiliteRect(s.x, s.y, s.length, 1);
      }
    }
  }
}

}  // namespace SequencePainter
