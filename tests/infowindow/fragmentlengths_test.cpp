// The fragment-length table of a group: worked examples, and random groups
// checked against a plain scan of every cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "framework/job.h"
#include "framework/scheduler.h"
#include "infofixture.h"
#include "infowindow/fragmentlengths.h"

namespace {

using infotest::Cut;
using infotest::Result;

struct Example {
  const char* name;
  bool circular;
  int32_t seqLength;
  std::vector<FindResultPtr> group;
  std::vector<int32_t> length;
  std::vector<int32_t> size;
  std::vector<int32_t> sorted;
  std::vector<std::string> marks;
  std::vector<bool> met;
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

std::vector<Example> Examples() {
  return {
      {"Empty group", false, 1000, {}, {}, {}, {}, {}, {}},
      {"No cuts circular", true, 1000, {Result("A", {})}, {}, {}, {}, {}, {}},
      {"Linear one cut", false, 1000, {Result("A", {{300}})}, {300}, {300, 700}, {700, 300}, {""}, {false}},
      {"Linear two enzymes",
       false,
       1000,
       {Result("A", {{100}}), Result("B", {{400}})},
       {100, 400},
       {100, 300, 600},
       {600, 300, 100},
       {"a", "b"},
       {false, false}},
      {"Linear 100 and 250",
       false,
       1000,
       {Result("A", {{100}, {250}})},
       {100, 250},
       {100, 150, 750},
       {750, 150, 100},
       {"", ""},
       {false, false}},
      {"Circular one cut", true, 1000, {Result("A", {{300}})}, {300}, {1000}, {1000}, {""}, {false}},
      {"Circular two cuts",
       true,
       1000,
       {Result("A", {{100}, {400}})},
       {100, 400},
       {300, 700},
       {700, 300},
       {"", ""},
       {false, false}},
      // A cut at the length is the cut at 0: one position, no fragment of 0.
      {"Circular cuts at 0 and L", true, 1000, {Result("A", {{0}, {1000}})}, {0}, {1000}, {1000}, {""}, {false}},
      {"Circular cut at L and 300",
       true,
       1000,
       {Result("A", {{300}, {1000}})},
       {0, 300},
       {300, 700},
       {700, 300},
       {"", ""},
       {false, false}},
      {"One enzyme keeps its site's flag",
       false,
       1000,
       {Result("A", {{100, true}, {200}})},
       {100, 200},
       {100, 100, 800},
       {800, 100, 100},
       {"", ""},
       {true, false}},
      // The flag is set only by the first cut to reach a place, in a group of
      // one enzyme too: here its own second cut came first.
      {"One dual enzyme, own second cut first",
       false,
       1000,
       {Result("A", {{100}, {200, true}}, 100)},
       {100, 200, 300},
       {100, 100, 100, 700},
       {700, 100, 100, 100},
       {"", "", ""},
       {false, false, false}},
      {"Two enzymes at one place, both blocked",
       false,
       1000,
       {Result("A", {{250, true}}), Result("B", {{250, true}})},
       {250},
       {250, 750},
       {750, 250},
       {"ab"},
       {true}},
      {"Two enzymes at one place, one blocked",
       false,
       1000,
       {Result("A", {{250, true}}), Result("B", {{250}})},
       {250},
       {250, 750},
       {750, 250},
       {"ab"},
       {false}},
      {"Three at one place, third unblocked",
       false,
       1000,
       {Result("A", {{250, true}}), Result("B", {{250, true}}), Result("C", {{250}})},
       {250},
       {250, 750},
       {750, 250},
       {"abc"},
       {false}},
      // A dual cutter, second of two: both cuts of each site marked "b";
      // only the first cut takes the site's flag.
      {"Dual cutter",
       false,
       1000,
       {Result("A", {{50}}), Result("B", {{100, true}, {400, true}}, 30)},
       {50, 100, 130, 400, 430},
       {50, 50, 30, 270, 30, 570},
       {570, 270, 50, 50, 30, 30},
       {"a", "b", "b", "b", "b"},
       {false, true, false, true, false}},
      {"Dual second cut on another's cut",
       false,
       1000,
       {Result("A", {{100}}, 30), Result("B", {{130, true}})},
       {100, 130},
       {100, 30, 870},
       {870, 100, 30},
       {"a", "ab"},
       {false, false}},
      // A second cut beyond a linear molecule is left out; on a circular
      // one it wraps past the origin.
      {"Linear second cut outside",
       false,
       1000,
       {Result("A", {{980}}, 40)},
       {980},
       {980, 20},
       {980, 20},
       {""},
       {false}},
      // A site stored at a first cut before a linear molecule keeps the
      // second cut that lies on it.
      {"Linear first cut outside",
       false,
       1000,
       {Result("A", {{-10}, {500}}, 40)},
       {30, 500, 540},
       {30, 470, 40, 460},
       {470, 460, 40, 30},
       {"", "", ""},
       {false, false, false}},
      {"Circular second cut wraps",
       true,
       1000,
       {Result("A", {{980}}, 40)},
       {20, 980},
       {960, 40},
       {960, 40},
       {"", ""},
       {false, false}},
      // Stored repeats (joined orientations) and a wrapped cut keep their
      // marks for every later site of the same enzyme.
      {"Repeated position keeps later marks",
       false,
       1000,
       {Result("A", {{100}, {100}, {200}}), Result("B", {{300}})},
       {100, 200, 300},
       {100, 100, 100, 700},
       {700, 100, 100, 100},
       {"a", "a", "b"},
       {false, false, false}},
      {"Wrapped cut keeps its mark",
       true,
       1000,
       {Result("A", {{500}, {1000}}), Result("B", {{700}})},
       {0, 500, 700},
       {500, 200, 300},
       {500, 300, 200},
       {"a", "a", "b"},
       {false, false, false}},
  };
}

class WorkedExamples : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExamples, GiveTheirTable) {
  const Example& ex = GetParam();
  const FragmentLengthTable t = MakeFragmentLengths(ex.group, ex.seqLength, ex.circular);
  EXPECT_EQ(t.length, ex.length);
  EXPECT_EQ(t.size, ex.size);
  EXPECT_EQ(t.sortedSize, ex.sorted);
  EXPECT_EQ(t.lengthStr, ex.marks);
  EXPECT_EQ(t.met, ex.met);
}

INSTANTIATE_TEST_SUITE_P(FragmentLengths, WorkedExamples, ::testing::ValuesIn(Examples()), [](const auto& info) {
  std::string n = info.param.name;
  std::replace_if(
      n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
  return n;
});

TEST(FragmentLengths, MarksRunFromAToZThenStar) {
  std::vector<FindResultPtr> group;
  for (int i = 0; i < 28; ++i) group.push_back(Result("E" + std::to_string(i), {{i < 26 ? 10 + i : 500}}));
  const FragmentLengthTable t = MakeFragmentLengths(group, 1000, false);
  ASSERT_EQ(t.Count(), 27);
  EXPECT_EQ(t.lengthStr.front(), "a");
  EXPECT_EQ(t.lengthStr[25], "z");
  EXPECT_EQ(t.lengthStr.back(), "**");  // the 27th and 28th enzyme at one place
}

TEST(FragmentLengths, SelectedPositionsAreTheEnzymesCutsAndSecondCuts) {
  const auto a = Result("A", {{100}, {400}});
  const auto b = Result("B", {{200}, {1000}}, 50);  // 1050 wraps to 50; 1000 to 0
  const FragmentLengthTable t = MakeFragmentLengths({a, b}, 1000, true);
  ASSERT_EQ(t.length, (std::vector<int32_t>{0, 50, 100, 200, 250, 400}));
  EXPECT_EQ(SelectedPositions(t, *b, 1000, true), (std::vector<bool>{true, true, false, true, true, false}));
  EXPECT_EQ(SelectedPositions(t, *a, 1000, true), (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_TRUE(SelectedPositions(MakeFragmentLengths({}, 1000, true), *a, 1000, true).empty());
}

// The table yields; an enzyme added to the group by an event delivered in
// its first yield (a window's group grows in place) leaves the table it
// makes as it was. The added enzyme cuts where the others do, so a table
// that read the grown group marks those places with it too ("ac"), and
// writes nothing past its own arrays.
TEST(FragmentLengths, AGroupGrownInTheTablesYieldsLeavesItsTableAlone) {
  std::vector<FindResultPtr> group = {Result("A", {{100}, {300}}), Result("B", {{200}})};
  group.reserve(8);
  const FindResultPtr added = Result("C", {{100}, {300}});
  rb::Job job(nullptr);
  rb::SetEventPump([&] { group.push_back(added); }, 0);
  for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();  // the next yield runs the pump
  const FragmentLengthTable t = MakeFragmentLengths(group, 1000, false);
  rb::SetEventPump(nullptr);
  ASSERT_EQ(group.size(), 3u) << "the pump ran in the table's yields";
  EXPECT_EQ(t.length, (std::vector<int32_t>{100, 200, 300}));
  EXPECT_EQ(t.size, (std::vector<int32_t>{100, 100, 100, 700}));
  EXPECT_EQ(t.lengthStr, (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(t.met, (std::vector<bool>{false, false, false}));
}

// ---- random groups against a plain scan

struct Event {
  int32_t enzyme;
  bool second;
  bool met;
  int32_t pos;  // placed
};

// Every cut of the group in the order the table takes them, placed by the
// plain rule: wrapped into 0 .. L - 1 when circular, kept only inside
// 1 .. L - 1 when linear.
std::vector<Event> PlainEvents(const std::vector<FindResultPtr>& group, int32_t L, bool circular) {
  std::vector<Event> events;
  const auto place = [&](int64_t p, int32_t& out) {
    if (circular) {
      out = static_cast<int32_t>(((p % L) + L) % L);
      return true;
    }
    out = static_cast<int32_t>(p);
    return p > 0 && p < L;
  };
  for (size_t g = 0; g < group.size(); ++g) {
    const FindResult& r = *group[g];
    for (int32_t k = 0; k < r.GetPosCount(); ++k) {
      int32_t p = 0;
      if (place(r.GetPos(k), p)) events.push_back({static_cast<int32_t>(g), false, r.IsMet(k), p});
      if (r.isDual && place(int64_t(r.GetPos(k)) + r.dualOffset, p)) {
        events.push_back({static_cast<int32_t>(g), true, r.IsMet(k), p});
      }
    }
  }
  return events;
}

TEST(FragmentLengths, AgreeWithAPlainScanOnRandomGroups) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 400; ++round) {
    const bool circular = round % 2 == 1;
    const int32_t L = 20 + static_cast<int32_t>(rng() % 200);
    const int enzymes = 1 + static_cast<int>(rng() % 30);
    std::vector<FindResultPtr> group;
    for (int g = 0; g < enzymes; ++g) {
      std::vector<Cut> cuts;
      const int n = static_cast<int>(rng() % 6);
      // Few distinct places, so repeats within and across enzymes are common;
      // circular cuts run from 0 to L, linear ones also past both ends.
      for (int k = 0; k < n; ++k) {
        const int32_t p = circular ? static_cast<int32_t>(rng() % (L + 1)) : static_cast<int32_t>(rng() % (L + 10)) - 5;
        cuts.push_back({p, rng() % 3 == 0});
      }
      std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.pos < b.pos; });
      const int32_t dual = rng() % 4 == 0 ? static_cast<int32_t>(rng() % 40) - 20 : 0;
      group.push_back(Result("E" + std::to_string(g), cuts, dual));
    }
    const FragmentLengthTable t = MakeFragmentLengths(group, L, circular);
    const std::vector<Event> events = PlainEvents(group, L, circular);

    std::vector<int32_t> positions;
    for (const Event& e : events) {
      if (std::find(positions.begin(), positions.end(), e.pos) == positions.end()) positions.push_back(e.pos);
    }
    std::sort(positions.begin(), positions.end());
    ASSERT_EQ(t.length, positions) << "round " << round;
    ASSERT_EQ(t.lengthStr.size(), positions.size());
    ASSERT_EQ(t.met.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      std::string marks;
      bool flag = false;
      bool reached = false;
      std::vector<bool> marked(group.size(), false);
      for (const Event& e : events) {
        if (e.pos != positions[i]) continue;
        if (!e.second) flag = e.met && (!reached || flag);
        reached = true;
        if (!marked[static_cast<size_t>(e.enzyme)]) {
          marked[static_cast<size_t>(e.enzyme)] = true;
          marks += EnzymeMark(e.enzyme, enzymes);
        }
      }
      EXPECT_EQ(t.lengthStr[i], marks) << "round " << round << " position " << positions[i];
      EXPECT_EQ(t.met[i], flag) << "round " << round << " position " << positions[i];
    }

    // Sizes: linear, the stretch before the first cut, those between cuts and
    // the one after the last; circular, those between cuts and the one across
    // the origin last.
    std::vector<int32_t> sizes;
    const size_t n = positions.size();
    if (n > 0) {
      if (!circular) sizes.push_back(positions[0]);
      for (size_t i = 1; i < n; ++i) sizes.push_back(positions[i] - positions[i - 1]);
      sizes.push_back(circular ? L - positions[n - 1] + positions[0] : L - positions[n - 1]);
    }
    ASSERT_EQ(t.size, sizes) << "round " << round;
    std::vector<int32_t> sorted = sizes;
    std::sort(sorted.rbegin(), sorted.rend());
    ASSERT_EQ(t.sortedSize, sorted);
    for (int32_t s : t.size) EXPECT_GT(s, 0) << "round " << round;

    for (size_t g = 0; g < group.size(); ++g) {
      std::vector<bool> expected(positions.size(), false);
      for (const Event& e : events) {
        if (e.enzyme == static_cast<int32_t>(g)) {
          expected[static_cast<size_t>(std::find(positions.begin(), positions.end(), e.pos) - positions.begin())] =
              true;
        }
      }
      EXPECT_EQ(SelectedPositions(t, *group[g], L, circular), expected) << "round " << round;
    }
  }
}

}  // namespace
