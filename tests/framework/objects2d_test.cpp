// The 2-D object tree: groups moving and turning their members, curves and
// figures moving their points with their start, members shared by several
// groups, and the checks on indexes and null members.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/curveshape.h"
#include "framework/exceptions.h"
#include "framework/figureshape.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "framework/rectshape.h"
#include "framework/stringshape.h"

namespace {

// The start is set before the caller adds anything, so it carries nothing along: a curve's end
// points are given afterwards, and a group made here is still empty when it is placed.
template <typename Shape>
std::shared_ptr<Shape> At(double x, double y) {
  auto shape = std::make_shared<Shape>();
  shape->SetX(x);
  shape->SetY(y);
  return shape;
}

TEST(Objects2D, AppendMovesNothingAndMovingTheGroupMovesEveryMemberByTheChange) {
  rb::Group2D group;
  group.SetX(100);
  group.SetY(50);
  auto rect = At<rb::RectShape>(10, 20);
  auto curve = At<rb::CurveShape>(1, 2);
  curve->SetX2(5);
  curve->SetY2(9);
  auto inner = std::make_shared<rb::Group2D>();
  auto text = At<rb::StringShape>(-4, 7);
  // The nested group keeps its anchor at 0, so its X after the outer move is the change itself.
  inner->Append(text);
  group.Append(rect);
  group.Append(curve);
  group.Append(inner);
  EXPECT_EQ(rect->X(), 10);
  EXPECT_EQ(text->Y(), 7);

  // The setter takes a position, and members get the difference from the old one: 103 - 100 takes
  // the rectangle from 10 to 13.
  group.SetX(103);  // by +3
  group.SetY(40);   // by -10
  EXPECT_EQ(group.X(), 103);
  EXPECT_EQ(rect->X(), 13);
  EXPECT_EQ(rect->Y(), 10);
  EXPECT_EQ(curve->X2(), 8);  // the curve's end follows its start
  EXPECT_EQ(curve->Y2(), -1);
  EXPECT_EQ(inner->X(), 3);  // a nested group and its member
  EXPECT_EQ(text->X(), -1);
  EXPECT_EQ(text->Y(), -3);
}

TEST(Objects2D, TurningAGroupTurnsMembersAboutItsAnchorAndAddsToTheirRotation) {
  rb::Group2D group;
  group.SetX(10);
  group.SetY(10);
  auto rect = At<rb::RectShape>(20, 10);
  // A rotation other than zero tells adding the group's angle from overwriting with it.
  rect->SetRotation(0.25);
  auto inner = At<rb::Group2D>(10, 20);
  auto text = At<rb::StringShape>(15, 20);
  inner->Append(text);
  group.Append(rect);
  group.Append(inner);

  // With y growing downwards, an offset (dx, dy) from the anchor becomes (-dy, dx). The
  // rectangle's (10, 0) turns to (0, 10), so it lands at (10, 20); the text's (5, 10) turns to
  // (-10, 5), landing at (0, 15).
  group.SetRotation(std::numbers::pi / 2);  // a quarter turn, clockwise on the screen
  EXPECT_NEAR(rect->X(), 10, 1e-9);
  EXPECT_NEAR(rect->Y(), 20, 1e-9);
  EXPECT_NEAR(rect->Rotation(), 0.25 + std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(inner->X(), 0, 1e-9);
  EXPECT_NEAR(inner->Y(), 10, 1e-9);
  // A member of a nested group turns about the outer anchor too.
  EXPECT_NEAR(text->X(), 0, 1e-9);
  EXPECT_NEAR(text->Y(), 15, 1e-9);
  EXPECT_NEAR(text->Rotation(), std::numbers::pi / 2, 1e-12);

  // The angle is absolute, so members turn by the change, minus a quarter turn. Sines and cosines
  // round, hence the tolerances.
  group.SetRotation(0);  // and back
  EXPECT_NEAR(rect->X(), 20, 1e-9);
  EXPECT_NEAR(rect->Y(), 10, 1e-9);
  EXPECT_NEAR(text->X(), 15, 1e-9);
  EXPECT_NEAR(text->Rotation(), 0, 1e-12);
}

TEST(Objects2D, AShapeInTwoGroupsFollowsEachOfThem) {
  auto title = At<rb::StringShape>(50, 5);
  rb::Group2D page1;
  rb::Group2D page2;
  page1.Append(title);
  page2.Append(title);
  // Each group applies its own change to the one shared object: +100 in y from this page, then -20
  // in x from the other.
  page1.SetY(100);
  EXPECT_EQ(title->Y(), 105);
  page2.SetX(-20);
  EXPECT_EQ(title->X(), 30);
  EXPECT_EQ(page1.Item(0), page2.Item(0));
}

TEST(Objects2D, CurvesAndFiguresMoveTheirPointsWithTheirStart) {
  rb::CurveShape curve;
  curve.SetX(1);
  curve.SetY(1);
  curve.SetX2(11);
  curve.SetY2(21);
  curve.SetOrder(2);
  EXPECT_EQ(curve.ControlX(1), 1);  // new control points start at the start
  curve.SetControlX(0, 4);
  curve.SetControlY(0, 6);
  // The start moves by +1 and then by -2 in y, so the first control point goes from (4, 6) to (5,
  // 4).
  curve.SetX(2);
  curve.SetY(-1);
  EXPECT_EQ(curve.X2(), 12);
  EXPECT_EQ(curve.Y2(), 19);
  EXPECT_EQ(curve.ControlX(0), 5);
  EXPECT_EQ(curve.ControlY(0), 4);
  EXPECT_EQ(curve.ControlY(1), -1);
  // An order the curve does not take is ignored without an exception, and the two control points
  // stay, at indexes 0 and 1.
  curve.SetOrder(7);
  EXPECT_EQ(curve.Order(), 2);
  EXPECT_THROW(curve.ControlX(2), rb::OutOfBoundsException);

  rb::FigureShape figure;
  auto side = At<rb::CurveShape>(0, 0);
  side->SetX2(10);
  figure.Append(side);
  figure.SetX(5);
  EXPECT_EQ(side->X(), 5);
  // 15 and not 20: the end moves once, along with its curve's start.
  EXPECT_EQ(side->X2(), 15);
}

TEST(Objects2D, ALineRunMovesItsLinesWithItsAnchor) {
  rb::LineRun run;
  run.Append(1, 2, 1, 12);
  run.SetX(10);
  run.SetY(-2);
  EXPECT_EQ(run.Item(0), (rb::LineRun::Line{11, 0, 11, 10}));
  run.Append(0, 0, 5, 0);  // given in pixels wherever the anchor is
  EXPECT_EQ(run.Item(1), (rb::LineRun::Line{0, 0, 5, 0}));
  EXPECT_THROW(run.Item(2), rb::OutOfBoundsException);
}

TEST(Objects2D, GroupIndexesAndNullMembersAreChecked) {
  rb::Group2D group;
  auto a = At<rb::RectShape>(1, 1);
  auto b = At<rb::RectShape>(2, 2);
  auto c = At<rb::RectShape>(3, 3);
  group.Append(a);
  group.Insert(0, b);
  // An index equal to the count is allowed and appends, giving b, a, c.
  group.Insert(2, c);
  ASSERT_EQ(group.Count(), 3);
  EXPECT_EQ(group.Item(0), b);
  EXPECT_EQ(group.Item(2), c);
  // The list becomes b, c, c, so the removal by pointer below has two matches and must leave one.
  group.SetItem(1, c);
  group.Remove(c.get());  // the first occurrence
  EXPECT_EQ(group.Item(1), c);
  group.Remove(0);
  EXPECT_EQ(group.Count(), 1);
  EXPECT_THROW(group.Item(1), rb::OutOfBoundsException);
  EXPECT_THROW(group.Item(-1), rb::OutOfBoundsException);
  // One member is left, so 0 and 1 are the places an insertion could take.
  EXPECT_THROW(group.Insert(3, a), rb::OutOfBoundsException);
  EXPECT_THROW(group.Remove(5), rb::OutOfBoundsException);
  EXPECT_THROW(group.Append(nullptr), rb::NilObjectException);
  EXPECT_THROW(group.SetItem(0, nullptr), rb::NilObjectException);
  // The refused calls above changed nothing.
  EXPECT_EQ(group.Count(), 1);
}

}  // namespace
