// The marker list's rules: the toggle by pixel column, an enzyme's cuts
// added as markers, and the shift of the markers for a new origin.
#include <gtest/gtest.h>

#include <vector>

#include "core/search_fixtures.h"
#include "listwindow/markerrules.h"

namespace {

using Markers = std::vector<int32_t>;

TEST(MarkerToggle, AddsRemovesAndKeepsOrderByPixelColumn) {
  // Ten bases to a column, as on a long sequence at a low zoom.
  const auto column = [](int32_t p) { return static_cast<int>(p / 10); };
  struct Case {
    const char* name;
    Markers before;
    int32_t pos;
    Markers after;
  };
  const Case cases[] = {
      {"first marker", {}, 55, {55}},
      {"same base again removes it", {55}, 55, {}},
      {"another base of the same column removes that marker", {10, 55, 90}, 51, {10, 90}},
      {"inserted before the first marker right of it", {10, 90}, 55, {10, 55, 90}},
      {"appended after the last", {10, 55}, 300, {10, 55, 300}},
      {"before the first", {55}, 3, {3, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Markers m = c.before;
    MarkerRules::Toggle(m, c.pos, column);
    EXPECT_EQ(m, c.after);
  }
}

TEST(MarkerCuts, AnEnzymesCutsJoinTheListOnce) {
  auto plain = searchtest::ResultWith(searchtest::Named(1, "EcoRI"), {100, 400, 900});
  Markers m = {50, 400};
  EXPECT_TRUE(MarkerRules::AddCuts(m, *plain, 1000, false));
  EXPECT_EQ(m, (Markers{50, 100, 400, 900})) << "three cuts, one already a marker: two added";
  EXPECT_FALSE(MarkerRules::AddCuts(m, *plain, 1000, false)) << "repeated: nothing changes";

  auto dual = searchtest::ResultWith(searchtest::Named(2, "BaeI"), {200}, true, 33);
  Markers d;
  EXPECT_TRUE(MarkerRules::AddCuts(d, *dual, 1000, false));
  EXPECT_EQ(d, (Markers{200, 233})) << "a dual cut's both cuts";

  auto none = searchtest::ResultWith(searchtest::Named(3, "HindIII"), {});
  EXPECT_FALSE(MarkerRules::AddCuts(d, *none, 1000, false));

  auto atZero = searchtest::ResultWith(searchtest::Named(4, "NotI"), {0});
  Markers z = {10};
  EXPECT_TRUE(MarkerRules::AddCuts(z, *atZero, 1000, true));
  EXPECT_EQ(z, (Markers{0, 10})) << "a circular cut at 0 is kept as it is";
}

// Markers go where the map draws the cuts: a cut off a linear molecule is
// no marker, a circular one's second cut past the origin wraps.
TEST(MarkerCuts, DualCutsAtTheEndsArePlacedOnTheMolecule) {
  auto ends = searchtest::ResultWith(searchtest::Named(2, "BcgI"), {-6, 980}, true, 34);
  Markers linear;
  EXPECT_TRUE(MarkerRules::AddCuts(linear, *ends, 1000, false));
  EXPECT_EQ(linear, (Markers{28, 980}));
  auto across = searchtest::ResultWith(searchtest::Named(2, "BcgI"), {980}, true, 34);
  Markers circular;
  EXPECT_TRUE(MarkerRules::AddCuts(circular, *across, 1000, true));
  EXPECT_EQ(circular, (Markers{14, 980}));
}

TEST(MarkerOrigin, MarkersMoveWithTheSequenceAndBack) {
  struct Case {
    const char* name;
    Markers before;
    int32_t origin;
    int32_t length;
    Markers after;
  };
  const Case cases[] = {
      {"origin 30 of 100", {10, 30, 45}, 30, 100, {0, 15, 80}},
      {"reset from origin 30", {0, 15, 80}, -30, 100, {10, 30, 45}},
      {"origin 0 moves nothing", {1, 50, 100}, 0, 100, {1, 50, 100}},
      {"origin at the length moves nothing, the last base included", {1, 50, 100}, 100, 100, {1, 50, 100}},
      {"equal values stay", {20, 20}, 10, 100, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Markers m = c.before;
    MarkerRules::ShiftOrigin(m, c.origin, c.length);
    EXPECT_EQ(m, c.after);
  }
}

}  // namespace
