/*
 * Deep-copies 2-D objects according to the class they have at run time. The Clone overloads narrow
 * the source with dynamic_cast until Filled makes a new object of the class found and
 * CopyObject2DData fills it. For a group that function calls Clone again on each member, so nested
 * groups are copied by recursion.
 */
#include "vector/mobject2d.h"

#include "framework/arcshape.h"
#include "framework/curveshape.h"
#include "framework/exceptions.h"
#include "framework/figureshape.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/ovalshape.h"
#include "framework/rectshape.h"
#include "framework/roundrectshape.h"
#include "framework/scheduler.h"
#include "framework/stringshape.h"

namespace MObject2D {

namespace {

// Makes a default Kind and fills it from source. The result has the class named by the pointer
// type, not the run-time class of source, which is how a subclass is reduced to its framework
// class. A null source raises in CopyObject2DData.
template <typename Kind>
std::shared_ptr<Kind> Filled(const Kind* source) {
  auto copy = std::make_shared<Kind>();
  CopyObject2DData(source, copy.get());
  return copy;
}

// Casts both objects to Kind and returns true only when both are of that kind. On false one of the
// pointers may still be set, so s and t are for use after true only.
template <typename Kind>
bool Both(const rb::Object2D* source, rb::Object2D* target, const Kind*& s, Kind*& t) {
  s = dynamic_cast<const Kind*>(source);
  t = dynamic_cast<Kind*>(target);
  return s != nullptr && t != nullptr;
}

void CopyCurve(const rb::CurveShape& s, rb::CurveShape& t) {
  // The order goes first because the loop below takes its bound from the target: with Order 2 it
  // copies control points 1 and 0.
  t.SetOrder(s.Order());
  t.SetSegments(s.Segments());
  t.SetX2(s.X2());
  t.SetY2(s.Y2());
  for (int i = t.Order() - 1; i >= 0; --i) {
    t.SetControlX(i, s.ControlX(i));
    t.SetControlY(i, s.ControlY(i));
    rb::YieldToScheduler();
  }
}

void CopyRect(const rb::Object2D* source, rb::Object2D* target, const rb::RectShape& s, rb::RectShape& t) {
  t.SetHeight(s.Height());
  t.SetWidth(s.Width());
  const rb::OvalShape* so = nullptr;
  rb::OvalShape* to = nullptr;
  const rb::RoundRectShape* sr = nullptr;
  rb::RoundRectShape* tr = nullptr;
  // The casts start again from the Object2D pointers to find a closer common kind. An oval copied
  // into a plain RectShape fails both tests and hands over its size alone.
  if (Both(source, target, so, to)) {
    to->SetSegments(so->Segments());
    const rb::ArcShape* sa = nullptr;
    rb::ArcShape* ta = nullptr;
    // An arc is also an oval, so it is tested inside this branch, after the segments it shares
    // with ovals are copied.
    if (Both(source, target, sa, ta)) {
      ta->SetStartAngle(sa->StartAngle());
      ta->SetArcAngle(sa->ArcAngle());
    }
  } else if (Both(source, target, sr, tr)) {
    tr->SetCornerHeight(sr->CornerHeight());
    tr->SetCornerWidth(sr->CornerWidth());
    tr->SetSegments(sr->Segments());
  }
}

void CopyString(const rb::StringShape& s, rb::StringShape& t) {
  t.SetBold(s.Bold());
  t.SetItalic(s.Italic());
  t.SetText(s.Text());
  t.SetTextFont(s.TextFont());
  t.SetTextSize(s.TextSize());
  t.SetUnderline(s.Underline());
}

}  // namespace

void CopyObject2DData(const rb::Object2D* source, rb::Object2D* target) {
  // Checked before the first write, so a null argument leaves the target untouched.
  if (target == nullptr || source == nullptr) throw rb::NilObjectException("MObject2D: nothing to copy");
  target->SetBorder(source->Border());
  target->SetBorderColor(source->BorderColor());
  target->SetBorderWidth(source->BorderWidth());
  target->SetFill(source->Fill());
  target->SetFillColor(source->FillColor());
  target->SetRotation(source->Rotation());
  target->SetScale(source->Scale());
  target->SetX(source->X());
  target->SetY(source->Y());

  const rb::CurveShape* sc = nullptr;
  rb::CurveShape* tc = nullptr;
  const rb::FigureShape* sf = nullptr;
  rb::FigureShape* tf = nullptr;
  const rb::RectShape* sr = nullptr;
  rb::RectShape* tr = nullptr;
  const rb::StringShape* ss = nullptr;
  rb::StringShape* ts = nullptr;
  const rb::Group2D* sg = nullptr;
  rb::Group2D* tg = nullptr;
  const rb::LineRun* sl = nullptr;
  rb::LineRun* tl = nullptr;
  // The first kind that fits both objects ends the chain. When source and target have no listed
  // kind in common, the target keeps just the common properties set above.
  if (Both(source, target, sc, tc)) {
    CopyCurve(*sc, *tc);
  } else if (Both(source, target, sf, tf)) {
    const int n = sf->Count();
    for (int i = 0; i < n; ++i) {
      // A figure's items become plain CurveShapes, filled by a nested call that takes the curve
      // branch; a null item raises there.
      auto curve = std::make_shared<rb::CurveShape>();
      CopyObject2DData(sf->Item(i).get(), curve.get());
      tf->Append(std::move(curve));
      rb::YieldToScheduler();
    }
  } else if (Both(source, target, sr, tr)) {
    CopyRect(source, target, *sr, *tr);
  } else if (Both(source, target, ss, ts)) {
    CopyString(*ss, *ts);
  } else if (Both(source, target, sg, tg)) {
    const int n = sg->Count();
    for (int i = 0; i < n; ++i) {
      // Members before a null one are already in tg when the exception leaves. Under Filled the
      // half-filled group is released with it.
      const rb::Object2D* member = sg->Item(i).get();
      if (member == nullptr) throw rb::NilObjectException("MObject2D: a group member is nil");
      // The member is typed as Object2D, so this picks the overload that sorts by run-time kind.
      tg->Append(Clone(member));
      rb::YieldToScheduler();
    }
  } else if (Both(source, target, sl, tl)) {
    tl->ShareLines(*sl);
  }
}

// Each cast yields a typed pointer, so the call in its line resolves to the overload for that
// class and not back to this one. A null source fails every cast and reaches Filled, which raises.
std::shared_ptr<rb::Object2D> Clone(const rb::Object2D* source) {
  if (auto* curve = dynamic_cast<const rb::CurveShape*>(source)) return Clone(curve);
  if (auto* figure = dynamic_cast<const rb::FigureShape*>(source)) return Clone(figure);
  if (auto* rect = dynamic_cast<const rb::RectShape*>(source)) return Clone(rect);
  if (auto* text = dynamic_cast<const rb::StringShape*>(source)) return Clone(text);
  if (auto* group = dynamic_cast<const rb::Group2D*>(source)) return Clone(group);
  if (auto* run = dynamic_cast<const rb::LineRun*>(source)) return Clone(run);
  return Filled(source);
}

std::shared_ptr<rb::Group2D> Clone(const rb::Group2D* source) { return Filled(source); }

// The closer kinds must be tried before Filled: a rounded rectangle filled as a RectShape would
// lose its corner sizes, because the target would fail the RoundRectShape test.
std::shared_ptr<rb::RectShape> Clone(const rb::RectShape* source) {
  if (auto* oval = dynamic_cast<const rb::OvalShape*>(source)) return Clone(oval);
  if (auto* round = dynamic_cast<const rb::RoundRectShape*>(source)) return Clone(round);
  return Filled(source);
}

// The same narrowing one step further down: without the arc test the copy would be a full oval
// with no angles.
std::shared_ptr<rb::OvalShape> Clone(const rb::OvalShape* source) {
  if (auto* arc = dynamic_cast<const rb::ArcShape*>(source)) return Clone(arc);
  return Filled(source);
}

std::shared_ptr<rb::ArcShape> Clone(const rb::ArcShape* source) { return Filled(source); }

std::shared_ptr<rb::RoundRectShape> Clone(const rb::RoundRectShape* source) { return Filled(source); }

std::shared_ptr<rb::CurveShape> Clone(const rb::CurveShape* source) { return Filled(source); }

std::shared_ptr<rb::FigureShape> Clone(const rb::FigureShape* source) { return Filled(source); }

std::shared_ptr<rb::StringShape> Clone(const rb::StringShape* source) { return Filled(source); }

std::shared_ptr<rb::LineRun> Clone(const rb::LineRun* source) { return Filled(source); }

}  // namespace MObject2D
