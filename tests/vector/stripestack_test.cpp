// Stripe stacks and layered stacks: settings handed to stripes, heights and
// pixel sizes, pages cut between stripes, and layers cut together.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/exceptions.h"
#include "framework/group2d.h"
#include "framework/linerun.h"
#include "vector/clayeredsvg.h"
#include "vector/cstripedvg.h"
#include "vector/cvectorgraphics.h"

namespace {

// Sets only a height. Width, grid, font and alignment keep their defaults, so any other value a
// test later reads from the stripe came from the stack. The shared pointer lets a test go on
// looking at the stripe after Append.
std::shared_ptr<CVectorGraphics> Stripe(int height) {
  auto stripe = std::make_shared<CVectorGraphics>();
  stripe->SetHeight(height);
  return stripe;
}

TEST(StripeStack, ANewStackHasNoStripesAndNoGrid) {
  CStripedVG stack;
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Height(), 0);
  EXPECT_EQ(stack.Width(), 0);
  // A grid of -1 means none has been set. The stack then takes its grid from the first stripe
  // appended.
  EXPECT_EQ(stack.Xgrid(), -1.0);
  EXPECT_EQ(stack.Ygrid(), -1.0);
  EXPECT_EQ(stack.TextFont(), "");
  EXPECT_EQ(stack.TextSize(), -1.0);
  EXPECT_EQ(stack.Alignment(), 0);
  EXPECT_FALSE(stack.UseOldRenderer());
  EXPECT_THROW(stack.NthVG(0), rb::OutOfBoundsException);
  EXPECT_THROW(stack.Append(nullptr), rb::NilObjectException);
}

// Settings run the other way here: the stack's own -1 grid and alignment 0 give way to the
// stripe's 1 x 1 and 4. Width is not taken from the stripe; it stays 0 on both sides.
TEST(StripeStack, WithoutAGridTheStackTakesTheFirstStripesSettings) {
  CStripedVG stack;
  auto stripe = Stripe(1);
  stack.Append(stripe);
  EXPECT_EQ(stack.Xgrid(), 1.0);
  EXPECT_EQ(stack.Ygrid(), 1.0);
  EXPECT_EQ(stack.Alignment(), 4);
  EXPECT_EQ(stripe->Width(), 0);
}

TEST(StripeStack, StripesAppendedLaterTakeTheGridFontAndSettingsOfTheStack) {
  CStripedVG stack;
  stack.SetUseOldRenderer(true);
  stack.SetXYgridWithFont("Monaco", 10.7, true, false, true);
  // A lone graphics given the same renderer and font, in the same order as the stack. It supplies
  // the expected cell size, so the test does not depend on measured numbers written out by hand.
  CVectorGraphics fresh;
  fresh.SetUseOldRenderer(true);
  fresh.SetScaleWithFont("Monaco", 10.7, true, false, true);
  EXPECT_EQ(stack.Xgrid(), fresh.Xgrid());
  EXPECT_EQ(stack.Ygrid(), fresh.Ygrid());
  stack.SetWidth(80);
  stack.SetAlignment(9);
  auto stripe = Stripe(2);
  stack.Append(stripe);
  EXPECT_EQ(stripe->Xgrid(), fresh.Xgrid());
  EXPECT_EQ(stripe->Ygrid(), fresh.Ygrid());
  EXPECT_EQ(stripe->TextFont(), "Monaco");
  EXPECT_EQ(stripe->TextSize(), 10);  // whole points in a stripe
  EXPECT_TRUE(stripe->Bold());
  EXPECT_TRUE(stripe->Underline());
  EXPECT_TRUE(stripe->UseOldRenderer());
  EXPECT_EQ(stripe->Alignment(), 9);
  EXPECT_EQ(stripe->Width(), 80);
  // Later settings reach later stripes only; the grid and width reach all.
  stack.SetAlignment(5);
  stack.SetWidth(90);
  stack.SetXYgrid(2, 30);
  EXPECT_EQ(stripe->Alignment(), 9);
  EXPECT_EQ(stripe->Width(), 90);
  EXPECT_EQ(stripe->Ygrid(), 30);
}

TEST(StripeStack, TheSameGridTouchesNoStripe) {
  CStripedVG stack;
  stack.SetXYgrid(1, 20);
  auto stripe = Stripe(1);
  stack.Append(stripe);
  // The 3 x 3 grid is a marker. If setting an equal grid on the stack were passed on, it would be
  // overwritten with 1 x 20.
  stripe->SetXYgrid(3, 3);  // set behind the stack's back
  stack.SetXYgrid(1, 20);
  EXPECT_EQ(stripe->Ygrid(), 3);
  // A change on one axis hands the whole grid down, so the stripe's x also goes back from 3 to 1.
  stack.SetYgrid(25);
  EXPECT_EQ(stripe->Xgrid(), 1);
  EXPECT_EQ(stripe->Ygrid(), 25);
  stack.SetXYgrid(-1, 25);  // no grid: ignored
  EXPECT_EQ(stack.Xgrid(), 1);
}

TEST(StripeStack, PixelSizesRoundUp) {
  CStripedVG stack;
  stack.SetXYgrid(6.5, 13);
  stack.SetWidth(3);
  for (int h : {3, 2, 5}) stack.Append(Stripe(h));
  EXPECT_EQ(stack.Height(), 10);
  // 3 columns of 6.5 make 19.5, rounded up to 20. The height, 10 rows of 13, is exactly 130.
  EXPECT_EQ(stack.WidthPixels(), 20);
  EXPECT_EQ(stack.HeightPixels(), 130);
  // Clear drops the stripes but keeps the grid and width, so stripes appended afterwards still get
  // them.
  stack.Clear();
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Height(), 0);
  EXPECT_EQ(stack.Xgrid(), 6.5);
  EXPECT_EQ(stack.Width(), 3);
}

// Stripes of heights 3, 2 and 4 (tops 0, 3 and 5) on a grid of 10 x 20;
// each stripe holds a line at its row 0 so that its copy shows where it went.
std::unique_ptr<CStripedVG> ThreeStripes() {
  auto stack = std::make_unique<CStripedVG>();
  stack->SetXYgrid(10, 20);
  stack->SetWidth(5);
  for (int h : {3, 2, 4}) {
    auto stripe = Stripe(h);
    stack->Append(stripe);
    // Drawn after Append, when the stripe already has the stack's 10 x 20 grid.
    stripe->DrawLine(0, 0, 5, 0);
  }
  return stack;
}

// The top pixel of each stripe copy on the page: its line's y.
std::vector<double> CopiedTops(const rb::Group2D& page) {
  std::vector<double> tops;
  for (int i = 0; i < page.Count(); ++i) {
    // Casting to a reference throws if the type is wrong, so a page item that is not a group, or
    // whose first item is not a line run, fails the test instead of being skipped.
    const auto& copy = dynamic_cast<const rb::Group2D&>(*page.Item(i));
    const auto& run = dynamic_cast<const rb::LineRun&>(*copy.Item(0));
    tops.push_back(run.Item(0).y1);
  }
  return tops;
}

TEST(StripeStack, PagesHoldWholeStripesMovedToTheirRows) {
  struct Row {
    // An expected top is (stripe top - page row) * 20. For row 4 with 2 rows, stripe 1 gives (3 -
    // 4) * 20 = -20 and stripe 2 gives (5 - 4) * 20 = 20. A stripe starting just past the last row
    // is left out: rows 3 and 4 end where stripe 2 begins, at row 5.
    int row, nrows;
    std::vector<double> tops;
  };
  const Row rows[] = {
      {3, 2, {0}},           // stripe 1 alone, not moved
      {4, 2, {-20, 20}},     // stripe 1 up a row, stripe 2 down a row
      {9, 5, {}},            // below the drawing
      {4, 0, {-20}},         // the stripe holding the row, even for no rows
      {0, 9, {0, 60, 100}},  // the whole drawing
      {-1, 1, {20}},         // above the drawing: the first stripe, moved down
  };
  const auto stack = ThreeStripes();
  for (const Row& row : rows) {
    const auto page = stack->GetSelection(0, row.row, 5, row.nrows);
    // Comparing whole vectors checks the number and order of the copies as well as their places.
    EXPECT_EQ(CopiedTops(*page), row.tops) << row.row << " " << row.nrows;
  }
  // Copies are plain framework groups; the stripes stay where they were.
  const auto page = stack->GetSelection(2, 4, 5, 2);
  EXPECT_EQ(dynamic_cast<const CVectorGraphics*>(page->Item(0).get()), nullptr);
  const auto& run = dynamic_cast<const rb::LineRun&>(*dynamic_cast<const rb::Group2D&>(*page->Item(0)).Item(0));
  // The page starts at column 2 and a column is 10 pixels, so x 0 becomes -20.
  EXPECT_EQ(run.Item(0).x1, -20);  // two columns left
  // The page moved its copy of this stripe up by 20 pixels; the line in the stripe itself must
  // still be at 0.
  EXPECT_EQ(dynamic_cast<const rb::LineRun&>(*stack->NthVG(1).Item(0)).Item(0).y1, 0);
}

TEST(StripeStack, AZeroHeightStripeIsTakenOnlyAfterTheFirstOfAPage) {
  CStripedVG stack;
  stack.SetXYgrid(1, 10);
  // The tops are rows 0, 2 and 2, so the empty stripe and the last one share pixel 20.
  for (int h : {2, 0, 2}) {
    auto stripe = Stripe(h);
    stack.Append(stripe);
    stripe->DrawLine(0, 0, 1, 0);
  }
  EXPECT_EQ(CopiedTops(*stack.GetSelection(0, 0, 1, 3)), (std::vector<double>{0, 20, 20}));
  // The empty stripe holds no row, so it cannot open a page at row 2; the last stripe does. Both
  // would land on 0, so it is the single entry that shows the empty one was passed over.
  EXPECT_EQ(CopiedTops(*stack.GetSelection(0, 2, 1, 1)), (std::vector<double>{0}));
}

TEST(LayeredStack, ANewLayeredStackIsOneActiveLayer) {
  CLayeredSVG stack;
  EXPECT_EQ(stack.Count(), 1);
  // Layer 0 is the stack itself, not a separate object. What is appended to the stack therefore
  // goes to layer 0, and that layer cannot be removed.
  EXPECT_EQ(&stack.NthLayer(0), &stack);
  EXPECT_TRUE(stack.Active(0));
  EXPECT_THROW(stack.NthLayer(1), rb::OutOfBoundsException);
  EXPECT_THROW(stack.SetActive(1, true), rb::OutOfBoundsException);
}

TEST(LayeredStack, NewLayersTakeTheGridWidthAndRendererAndAreActive) {
  CLayeredSVG stack;
  stack.SetWidth(500);
  stack.SetXYgrid(1, 20);
  stack.SetUseOldRenderer(true);
  stack.SetAlignment(6);
  stack.SetCount(3);
  ASSERT_EQ(stack.Count(), 3);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(stack.NthLayer(i).Xgrid(), 1);
    EXPECT_EQ(stack.NthLayer(i).Ygrid(), 20);
    EXPECT_EQ(stack.NthLayer(i).Width(), 500);
    EXPECT_TRUE(stack.NthLayer(i).UseOldRenderer());
    // Alignment is not handed to new layers, unlike stripes, which take it on Append. The stack's
    // 6 stays its own.
    EXPECT_EQ(stack.NthLayer(i).Alignment(), 0);
    EXPECT_TRUE(stack.Active(i));
  }
  EXPECT_NE(&stack.NthLayer(1), &stack.NthLayer(2));

  // Grid and width reach every layer; appending reaches layer 0 only.
  stack.SetXYgrid(2, 40);
  stack.SetWidth(300);
  stack.Append(Stripe(1));
  EXPECT_EQ(stack.NthLayer(2).Ygrid(), 40);
  EXPECT_EQ(stack.NthLayer(2).Width(), 300);
  EXPECT_EQ(stack.NthLayer(1).StripeCount(), 0);
  EXPECT_EQ(stack.Height(), 1);
}

TEST(LayeredStack, LayersTakeTheFontAfterAGridFromAFontAndThePlainGridAfter) {
  CLayeredSVG stack;
  stack.SetXYgridWithFont("Monaco", 10, false, false, false);
  stack.SetCount(2);
  EXPECT_EQ(stack.NthLayer(1).TextFont(), "Monaco");
  EXPECT_EQ(stack.NthLayer(1).Xgrid(), 6);
  // The latest grid call decides what a new layer gets. A plain grid makes the stack forget the
  // font, so layer 2 has none, while layer 1 was made with Monaco and its cell width of 6.
  stack.SetXYgrid(3, 3);
  stack.SetCount(3);
  EXPECT_EQ(stack.NthLayer(2).TextFont(), "");
  EXPECT_EQ(stack.NthLayer(2).Xgrid(), 3);
}

TEST(LayeredStack, ShrinkingDropsTheLastLayersAndKeepsTheOthers) {
  CLayeredSVG stack;
  stack.SetXYgrid(1, 20);
  stack.SetCount(3);
  stack.NthLayer(1).Append(Stripe(1));
  stack.SetActive(1, false);
  // The address is kept to show that shrinking leaves the remaining layer in place, with its
  // stripes and its inactive flag, and does not rebuild it.
  CStripedVG* first = &stack.NthLayer(1);
  stack.SetCount(2);
  EXPECT_EQ(stack.Count(), 2);
  EXPECT_EQ(&stack.NthLayer(1), first);
  EXPECT_EQ(first->StripeCount(), 1);
  EXPECT_FALSE(stack.Active(1));
  // Counts below 1 become 1, because layer 0 is the stack.
  stack.SetCount(-4);
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_TRUE(stack.Active(0));
  stack.SetCount(3);
  // Clear empties the layers but does not change how many there are.
  stack.Clear();
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(stack.NthLayer(1).StripeCount(), 0);
}

TEST(LayeredStack, APageIsLayerZerosStripesWithEachActiveLayerOverThemAsAGroup) {
  CLayeredSVG stack;
  stack.SetXYgrid(1, 20);
  stack.SetWidth(10);
  stack.SetCount(3);
  for (int layer = 0; layer < 3; ++layer)
    for (int row = 0; row < 2; ++row) stack.NthLayer(layer).Append(Stripe(1));
  auto page = stack.GetSelection(0, 0, 10, 2);
  // Layer 0's two stripe copies lie directly on the page, at items 0 and 1. Layers 1 and 2 add one
  // group each, at items 2 and 3.
  ASSERT_EQ(page->Count(), 2 + 2);
  for (int i : {2, 3}) {
    const auto& layer = dynamic_cast<const rb::Group2D&>(*page->Item(i));
    EXPECT_EQ(layer.Count(), 2) << "layer " << i - 1;
  }
  // With layers 0 and 2 off, only layer 1's group is left, so it moves up to item 0. The page is
  // one row high, so the group holds one stripe.
  stack.SetActive(0, false);
  stack.SetActive(2, false);
  page = stack.GetSelection(0, 1, 10, 1);
  ASSERT_EQ(page->Count(), 1);
  EXPECT_EQ(dynamic_cast<const rb::Group2D&>(*page->Item(0)).Count(), 1);
}

}  // namespace
