#include "imageexport/rowband.h"

#include <algorithm>
#include <memory>

#include "framework/curveshape.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/stringshape.h"

namespace RowBand {
namespace {

struct Segment {
  double x1, y1, x2, y2;
};

// The part of the segment with top <= y <= bottom; false when none. The
// band's lower edge is taken as inclusive for lines, so a line that ends
// exactly on it (a tick reaching the next row) keeps its last pixel.
bool Clip(Segment& s, double top, double bottom) {
  if (std::max(s.y1, s.y2) < top || std::min(s.y1, s.y2) > bottom) return false;
  if (s.y1 == s.y2) return true;
  const auto at = [&s](double y) { return s.x1 + (s.x2 - s.x1) * (y - s.y1) / (s.y2 - s.y1); };
  const double y1 = std::clamp(s.y1, top, bottom);
  const double y2 = std::clamp(s.y2, top, bottom);
  const double x1 = at(y1);
  const double x2 = at(y2);
  s = {x1, y1, x2, y2};
  return true;
}

void CopyPen(const rb::Object2D& from, rb::Object2D& to) {
  to.SetBorder(from.Border());
  to.SetBorderColor(from.BorderColor());
  to.SetBorderWidth(from.BorderWidth());
  to.SetFill(from.Fill());
  to.SetFillColor(from.FillColor());
  to.SetScale(from.Scale());
}

// The run's lines inside the band, as a new run with the same pen; null
// when none is left.
std::shared_ptr<rb::LineRun> ClippedRun(const rb::LineRun& run, double top, double bottom) {
  auto kept = std::make_shared<rb::LineRun>();
  CopyPen(run, *kept);
  for (int i = 0; i < run.Count(); ++i) {
    const rb::LineRun::Line line = run.Item(i);
    Segment s{line.x1, line.y1, line.x2, line.y2};
    if (Clip(s, top, bottom)) kept->Append(s.x1, s.y1, s.x2, s.y2);
  }
  return kept->Count() > 0 ? kept : nullptr;
}

// True when the member stays (possibly changed in place or replaced).
bool KeepMember(rb::Group2D& group, int index, double top, double bottom) {
  const std::shared_ptr<rb::Object2D>& member = group.Item(index);
  if (auto* text = dynamic_cast<rb::StringShape*>(member.get())) return top <= text->Y() && text->Y() < bottom;
  if (auto* run = dynamic_cast<rb::LineRun*>(member.get())) {
    std::shared_ptr<rb::LineRun> kept = ClippedRun(*run, top, bottom);
    if (kept) group.SetItem(index, kept);
    return kept != nullptr;
  }
  if (auto* curve = dynamic_cast<rb::CurveShape*>(member.get()); curve && curve->Order() == 0) {
    Segment s{curve->X(), curve->Y(), curve->X2(), curve->Y2()};
    if (!Clip(s, top, bottom)) return false;
    curve->SetX(s.x1);
    curve->SetY(s.y1);
    curve->SetX2(s.x2);
    curve->SetY2(s.y2);
    return true;
  }
  if (auto* inner = dynamic_cast<rb::Group2D*>(member.get())) {
    KeepBand(*inner, top, bottom);
    return inner->Count() > 0;
  }
  return top <= member->Y() && member->Y() < bottom;
}

}  // namespace

void KeepBand(rb::Group2D& group, double top, double bottom) {
  for (int i = group.Count() - 1; i >= 0; --i) {
    if (!KeepMember(group, i, top, bottom)) group.Remove(i);
  }
}

}  // namespace RowBand
