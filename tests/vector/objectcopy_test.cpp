// Deep copies of 2-D objects: every kind copied into the framework's own
// class with its pixels and attributes, groups and stripes to any depth,
// and the failures on null objects.
#include <gtest/gtest.h>

#include <memory>

#include "framework/arcshape.h"
#include "framework/curveshape.h"
#include "framework/exceptions.h"
#include "framework/figureshape.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/ovalshape.h"
#include "framework/rectshape.h"
#include "framework/roundrectshape.h"
#include "framework/stringshape.h"
#include "vector/clinerun.h"
#include "vector/cstringshape.h"
#include "vector/cvectorgraphics.h"
#include "vector/mobject2d.h"

namespace {

// The numbers are exact in binary, so ExpectCommon can compare them with EXPECT_EQ. The two
// functions form a pair: a value changed here must be changed there too.
void SetCommon(rb::Object2D& o) {
  o.SetBorder(0);
  o.SetBorderColor(rb::RGB(1, 2, 3));
  o.SetBorderWidth(2.5);
  o.SetFill(0);
  o.SetFillColor(rb::RGB(4, 5, 6));
  o.SetRotation(0.75);
  o.SetScale(1.5);
  o.SetX(12.25);
  o.SetY(-3.5);
}

void ExpectCommon(const rb::Object2D& o) {
  EXPECT_EQ(o.Border(), 0);
  EXPECT_EQ(o.BorderColor(), rb::RGB(1, 2, 3));
  EXPECT_EQ(o.BorderWidth(), 2.5);
  EXPECT_EQ(o.Fill(), 0);
  EXPECT_EQ(o.FillColor(), rb::RGB(4, 5, 6));
  EXPECT_EQ(o.Rotation(), 0.75);
  EXPECT_EQ(o.Scale(), 1.5);
  EXPECT_EQ(o.X(), 12.25);
  EXPECT_EQ(o.Y(), -3.5);
}

TEST(ObjectCopy, EachKindIsCopiedAsItsFrameworkClassWithItsProperties) {
  rb::RoundRectShape round;
  SetCommon(round);
  round.SetWidth(30);
  round.SetHeight(20);
  round.SetCornerWidth(4);
  round.SetCornerHeight(6);
  round.SetSegments(9);
  // Clone is overloaded on the static type of its argument. The cast picks the overload for any
  // object, which must find the real kind by itself; the dynamic_cast below then proves that no
  // corner or segment was lost to a plainer class.
  auto roundCopy = MObject2D::Clone(static_cast<const rb::Object2D*>(&round));
  auto* r = dynamic_cast<rb::RoundRectShape*>(roundCopy.get());
  ASSERT_NE(r, nullptr);
  ExpectCommon(*r);
  EXPECT_EQ(r->Width(), 30);
  EXPECT_EQ(r->Height(), 20);
  EXPECT_EQ(r->CornerWidth(), 4);
  EXPECT_EQ(r->CornerHeight(), 6);
  EXPECT_EQ(r->Segments(), 9);

  rb::ArcShape arc;
  SetCommon(arc);
  arc.SetWidth(8);
  arc.SetHeight(7);
  arc.SetSegments(5);
  arc.SetStartAngle(0.1);
  arc.SetArcAngle(1.2);
  // The same check from the middle of the hierarchy: an arc handed over as a rectangle must still
  // come back as an arc, with its angles.
  auto arcCopy = MObject2D::Clone(static_cast<const rb::RectShape*>(&arc));
  auto* a = dynamic_cast<rb::ArcShape*>(arcCopy.get());
  ASSERT_NE(a, nullptr);
  ExpectCommon(*a);
  EXPECT_EQ(a->Height(), 7);
  EXPECT_EQ(a->Segments(), 5);
  EXPECT_EQ(a->StartAngle(), 0.1);
  EXPECT_EQ(a->ArcAngle(), 1.2);

  rb::StringShape text;
  SetCommon(text);
  text.SetText("BamHI");
  text.SetTextFont("Osaka");
  text.SetTextSize(10.5);
  text.SetBold(true);
  text.SetUnderline(true);
  // Without a cast the overload for texts is chosen, and its result can be asked for Text()
  // directly.
  auto t = MObject2D::Clone(&text);
  ExpectCommon(*t);
  EXPECT_EQ(t->Text(), "BamHI");
  EXPECT_EQ(t->TextFont(), "Osaka");
  EXPECT_EQ(t->TextSize(), 10.5);
  EXPECT_TRUE(t->Bold());
  // Bold and underline are set and italic is not, so a copy that mixes up the flags or sets them
  // all is found.
  EXPECT_FALSE(t->Italic());
  EXPECT_TRUE(t->Underline());

  rb::FigureShape figure;
  for (int i = 0; i < 3; ++i) {
    auto side = std::make_shared<rb::CurveShape>();
    side->SetX(i);
    side->SetX2(i + 1);
    figure.Append(side);
  }
  auto f = MObject2D::Clone(&figure);
  ASSERT_EQ(f->Count(), 3);
  // The sides must be new objects. If the copy held the same pointers, moving or changing one
  // figure would change the other.
  EXPECT_NE(f->Item(2), figure.Item(2));
  EXPECT_EQ(f->Item(2)->X2(), 3);

  rb::Object2D plain;
  SetCommon(plain);
  auto p = MObject2D::Clone(&plain);
  ExpectCommon(*p);
}

TEST(ObjectCopy, CurvesCopyTheirPointsInPixelsAndNoGrid) {
  rb::CurveShape curve;
  curve.SetX(1);
  curve.SetY(2);
  curve.SetX2(30);
  curve.SetY2(40);
  curve.SetOrder(2);
  curve.SetSegments(12);
  // Only one coordinate of each control point is set, so the copy has to carry x and y of each
  // point separately.
  curve.SetControlX(0, 5);
  curve.SetControlY(1, 7);
  auto c = MObject2D::Clone(&curve);
  EXPECT_EQ(c->X2(), 30);
  EXPECT_EQ(c->Y2(), 40);
  EXPECT_EQ(c->Order(), 2);
  EXPECT_EQ(c->Segments(), 12);
  EXPECT_EQ(c->ControlX(0), 5);
  EXPECT_EQ(c->ControlY(1), 7);
  // Nothing set this coordinate; the 2 expected is the y of the curve's start.
  EXPECT_EQ(c->ControlY(0), 2);
}

TEST(ObjectCopy, OnlyThePropertiesOfKindsBothShareAreCopied) {
  rb::RectShape rect;
  rect.SetWidth(10);
  rect.SetHeight(4);
  rb::OvalShape oval;
  oval.SetSegments(33);
  // The source comes first and the target second. Width and height exist in both kinds and are
  // copied; segments exist only in the oval, so its 33 must survive.
  MObject2D::CopyObject2DData(&rect, &oval);
  EXPECT_EQ(oval.Width(), 10);
  EXPECT_EQ(oval.Height(), 4);
  EXPECT_EQ(oval.Segments(), 33);
}

TEST(ObjectCopy, AStripeBecomesAPlainGroupOfPlainCopiesThatMovesAsOne) {
  CVectorGraphics stripe;
  stripe.SetXYgrid(6, 11);
  stripe.SetTextFont("Monaco");
  stripe.SetTextSize(10);
  // In pixels this line runs from (0, 11) to (24, 11) on the grid of 6 by 11; the checks below
  // start from these numbers.
  stripe.DrawLine(0, 1, 4, 1);
  stripe.DrawString("EcoRI", 2, 0);
  stripe.SetFillColor(rb::RGB(0xEE, 0, 0));
  stripe.FillRect(1, 1, 1, 1);
  auto copy = MObject2D::Clone(static_cast<const rb::Group2D*>(&stripe));
  // typeid asks for the exact class. A dynamic_cast to rb::Group2D would also accept another
  // stripe, which still has a grid and is not a plain copy.
  EXPECT_EQ(typeid(*copy), typeid(rb::Group2D));
  ASSERT_EQ(copy->Count(), 3);
  const auto* run = dynamic_cast<const rb::LineRun*>(copy->Item(0).get());
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(dynamic_cast<const CLineRun*>(run), nullptr);
  // Comparing addresses shows that the lines are not duplicated, which keeps copies of long runs
  // cheap. It also means that neither owner may change the list in place while the other uses it.
  EXPECT_EQ(&run->Lines(), &dynamic_cast<const rb::LineRun&>(*stripe.Item(0)).Lines()) << "the lines are shared";
  // A text in a stripe is itself a group with the drawn string inside, so its copy is a plain
  // group that holds one plain string.
  const auto* text = dynamic_cast<const rb::Group2D*>(copy->Item(1).get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(typeid(*text), typeid(rb::Group2D));
  ASSERT_EQ(text->Count(), 1);
  const auto* inner = dynamic_cast<const rb::StringShape*>(text->Item(0).get());
  ASSERT_NE(inner, nullptr);
  const auto& source = dynamic_cast<const CStringShape&>(*stripe.Item(1));
  EXPECT_EQ(inner->Text(), "EcoRI");
  EXPECT_EQ(inner->X(), source.InnerText().X());
  EXPECT_EQ(typeid(*copy->Item(2)), typeid(rb::RectShape));

  // Moving the group has to reach members at every depth: the line goes from 11 to 111, and the
  // string inside the inner group moves by the same 100.
  copy->SetY(copy->Y() + 100);
  EXPECT_EQ(run->Item(0).y1, 111);
  EXPECT_EQ(inner->Y(), source.InnerText().Y() + 100);
  // The lines are shared, so the move of the copy must not be written into the list the stripe
  // still reads.
  EXPECT_EQ(dynamic_cast<const rb::LineRun&>(*stripe.Item(0)).Item(0).y1, 11) << "the stripe did not move";

  // Drawing more into the stripe leaves the copy's lines as they were.
  stripe.DrawLine(0, 2, 4, 2);
  // This rescales the run whose lines the copy shares: the end at 4 columns goes to 48 in the
  // stripe, and the copy must stay at 4 * 6 = 24.
  stripe.SetXYgrid(12, 22);
  EXPECT_EQ(run->Count(), 1);
  EXPECT_EQ(run->Item(0).x2, 24);
}

TEST(ObjectCopy, NullObjectsRaiseNilObjectException) {
  rb::Group2D group;
  // Both ends are checked, the source and the target, and the same exception is raised for either.
  EXPECT_THROW(MObject2D::CopyObject2DData(nullptr, &group), rb::NilObjectException);
  EXPECT_THROW(MObject2D::CopyObject2DData(&group, nullptr), rb::NilObjectException);
  // The casts choose the overload, since a bare nullptr would fit several of them. Each overload
  // has to make the check itself.
  EXPECT_THROW(MObject2D::Clone(static_cast<const rb::Object2D*>(nullptr)), rb::NilObjectException);
  EXPECT_THROW(MObject2D::Clone(static_cast<const rb::Group2D*>(nullptr)), rb::NilObjectException);
  EXPECT_THROW(MObject2D::Clone(static_cast<const rb::StringShape*>(nullptr)), rb::NilObjectException);
  // A group without members is no failure: it gives an empty group that still carries its own
  // position, colours and scale.
  rb::Group2D empty;
  SetCommon(empty);
  auto copy = MObject2D::Clone(&empty);
  EXPECT_EQ(copy->Count(), 0);
  ExpectCommon(*copy);
}

}  // namespace
