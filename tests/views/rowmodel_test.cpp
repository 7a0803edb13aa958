// The sequence view's row model: packed columns and flags, labels reading
// their enzyme's name, right edges, the search by flags and the sparse page,
// which frees a genome's rows as it yields.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/enzyme.h"
#include "framework/exceptions.h"
#include "framework/job.h"
#include "framework/scheduler.h"
#include "views/strpagedata.h"

namespace {

// Gives the item its column and text before its flags, the same order as the packed-word test
// below.
StringData Text(const std::string& text, int32_t x, int32_t flags) {
  StringData item;
  item.SetData(text, x);
  item.SetFlags(flags);
  return item;
}

// The stored text is empty because an item that points at an enzyme reads its text from that
// enzyme. SetInfo has to come after SetData, which drops the pointer. The item keeps only the
// address of e, so e must outlive it.
StringData Label(const Enzyme& e, int32_t x, int32_t flags = StrFlagLabel) {
  StringData item;
  item.SetData("", x);
  item.SetFlags(flags);
  item.SetInfo(&e);
  return item;
}

// Column and flags share one word, so a negative column is the hard case: its sign bits must not
// show up in the flags, nor may setting flags change the column.
TEST(StringDataTest, PackedWordKeepsColumnAndFlagsApart) {
  struct Case {
    const char* name;
    int32_t x;
    std::vector<int32_t> flagsSet;  // SetFlags calls in order
    int32_t expectedX;
    int32_t expectedFlags;
  };
  // Setting 0x10 and then 2 must read 2, not 0x12, since new flags replace the old ones instead of
  // joining them. The columns -32768 and 32767 are the two ends of a signed 16-bit number.
  const Case cases[] = {
      {"set data alone", 15, {}, 15, 0},
      {"then flags", 15, {1}, 15, 1},
      {"negative column alone", -3, {}, -3, 0},
      {"negative column keeps its pattern", -3, {6}, -3, 6},
      {"flags replace flags", 40, {0x10, 2}, 40, 2},
      {"extreme columns", -32768, {0x26}, -32768, 0x26},
      {"largest column", 32767, {0x20}, 32767, 0x20},
  };
  for (const Case& c : cases) {
    StringData item;
    item.SetData("ACGT", c.x);
    for (int32_t f : c.flagsSet) item.SetFlags(f);
    EXPECT_EQ(item.GetX(), c.expectedX) << c.name;
    EXPECT_EQ(item.GetFlags(), c.expectedFlags) << c.name;
    EXPECT_EQ(item.GetText(), "ACGT") << c.name;
  }
}

TEST(StringDataTest, LabelReadsItsEnzymesNameAndSetDataForgetsIt) {
  Enzyme e(1, -1, "EcoRI", "GAATTC", 1);
  e.SetCC("12");
  StringData label = Label(e, 40);
  // The display name joins name and CC with a slash, and an empty CC takes the slash away too.
  EXPECT_EQ(label.GetText(), "EcoRI/12");
  e.SetCC("");
  EXPECT_EQ(label.GetText(), "EcoRI");  // asked for at each call

  // New data drops the enzyme pointer, so the text comes from the item again.
  label.SetData("AC", 3);
  EXPECT_EQ(label.GetInfo(), nullptr);
  EXPECT_EQ(label.GetText(), "AC");

  label.SetInfo(&e);
  // Cleanup drops the enzyme and the text but leaves the column, still 3 from the SetData call
  // above.
  label.Cleanup();
  EXPECT_EQ(label.GetInfo(), nullptr);
  EXPECT_EQ(label.GetText(), "");
  EXPECT_EQ(label.GetX(), 3);
}

// The right edge is the largest column plus text length seen so far, and never less than 0. A
// label counts with its enzyme's display name: 40 + 7 = 47.
TEST(StrRowDataTest, RightEdgeGrowsFromZeroWithTheItemsText) {
  Enzyme e(1, -1, "HindIII", "AAGCTT", 1);  // a 7-byte display name
  StrRowData row;
  EXPECT_EQ(row.GetRight(), 0);
  // This item ends at -10 + 4 = -6, which is below the starting edge of 0.
  row.AddData(Text("ACGT", -10, 1));
  EXPECT_EQ(row.GetRight(), 0);  // ends left of column 0
  row.AddData(Label(e, 40));
  EXPECT_EQ(row.GetRight(), 47);
  // 20 + 2 = 22 lies left of 47, so the edge stays.
  row.AddData(Text("AC", 20, 0));
  EXPECT_EQ(row.GetRight(), 47);  // only grows

  // Items keep the order in which they were added, not the order of their columns: the one at 20
  // stays behind the one at 40.
  ASSERT_EQ(row.GetCount(), 3);
  EXPECT_EQ(row.GetData(0).GetText(), "ACGT");
  EXPECT_EQ(row.GetText(0), "ACGT");
  EXPECT_EQ(row.GetData(1).GetText(), "HindIII");
  EXPECT_EQ(row.GetData(1).GetInfo(), &e);
  EXPECT_EQ(row.GetData(1).GetFlags(), StrFlagLabel);
  EXPECT_EQ(row.GetData(2).GetText(), "AC");
  EXPECT_EQ(row.GetData(2).GetX(), 20);
  EXPECT_EQ(row.GetX(0), -10);

  // The distance is set just before Cleanup to show that it outlasts the items and the right edge.
  row.SetDistance(3);
  row.Cleanup();
  EXPECT_EQ(row.GetCount(), 0);
  EXPECT_EQ(row.GetRight(), 0);
  EXPECT_EQ(row.GetDistance(), 3);
  EXPECT_THROW(row.GetData(0), rb::OutOfBoundsException);
}

// The items end at 15 + 20 = 35, 40 + 5 = 45 and 13 + 1 = 14, so the copy must report 45, the edge
// of its middle item.
TEST(StrRowDataTest, APackedCopyReadsAsTheRowAndCanStillGrow) {
  Enzyme e(1, -1, "EcoRI", "GAATTC", 1);
  StrRowData row;
  row.AddData(Text("ACGTACGTACGTACGTACGT", 15, StrFlagSequence));
  row.AddData(Label(e, 40));
  row.AddData(Text("1", 13, StrFlagPosition));
  row.SetDistance(2);
  const std::unique_ptr<StrRowData> packed = StrRowData::Packed(row);
  row.Cleanup();  // the copy owns its items
  ASSERT_EQ(packed->GetCount(), 3);
  EXPECT_EQ(packed->GetText(0), "ACGTACGTACGTACGTACGT");
  // The copied label points at the same enzyme object; the enzyme itself is not duplicated.
  EXPECT_EQ(packed->GetData(1).GetInfo(), &e);
  EXPECT_EQ(packed->GetText(2), "1");
  EXPECT_EQ(packed->GetX(2), 13);
  EXPECT_EQ(packed->GetRight(), 45);
  EXPECT_EQ(packed->GetDistance(), 2);

  // Growing the copy must leave the packed items readable at their old indices and move the edge
  // to 70 + 2 = 72.
  packed->AddData(Text("TTT", 60, 0));
  packed->AddData(Text("GG", 70, 0));
  ASSERT_EQ(packed->GetCount(), 5);
  EXPECT_EQ(packed->GetText(0), "ACGTACGTACGTACGTACGT");
  EXPECT_EQ(packed->GetText(3), "TTT");
  EXPECT_EQ(packed->GetText(4), "GG");
  EXPECT_EQ(packed->GetRight(), 72);

  // The source here is a temporary that is gone by the next line, so the result cannot lean on it.
  const std::unique_ptr<StrRowData> empty = StrRowData::Packed(StrRowData());
  EXPECT_EQ(empty->GetCount(), 0);
  EXPECT_EQ(empty->GetRight(), 0);
}

TEST(StrRowDataTest, FindDataIndexFindsTheFirstItemSharingAFlagBit) {
  StrRowData row;
  row.AddData(Text("ACGT", 15, StrFlagSequence));
  row.AddData(Text("1", 13, StrFlagPosition));
  row.AddData(Text("4", 116, StrFlagPosition));
  struct Case {
    int32_t start, mask, expected;
  };
  // Each entry is start, mask and expected index. Mask 0 shares no bit with any item, the start
  // index itself is searched ({2, 16} finds 2), and the search does not wrap round ({1, 1} misses
  // item 0). A start at or past the end finds nothing.
  const Case cases[] = {{0, 0, -1}, {0, 1, 0}, {0, 16, 1}, {2, 16, 2}, {3, 16, -1}, {9, 1, -1}, {1, 1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(row.FindDataIndex(c.start, c.mask), c.expected) << c.start << " " << c.mask;
  }
  // A negative start throws, while one past the end only returns -1.
  EXPECT_THROW(row.FindDataIndex(-1, 1), rb::OutOfBoundsException);
}

TEST(StrPageDataTest, RowsAreSparseAndAddRowReplacesInPlace) {
  StrPageData page;
  EXPECT_EQ(page.GetCount(), 0);
  auto r = std::make_unique<StrRowData>();
  // The raw pointer is kept so that the row can be recognised after the page has taken ownership.
  StrRowData* rp = r.get();
  page.AddRow(5, std::move(r));
  ASSERT_EQ(page.GetCount(), 6);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(page.GetRow(i), nullptr) << i;
  EXPECT_EQ(page.GetRow(5), rp);

  auto s = std::make_unique<StrRowData>();
  StrRowData* sp = s.get();
  page.AddRow(2, std::move(s));
  EXPECT_EQ(page.GetCount(), 6);
  EXPECT_EQ(page.GetRow(2), sp);
  // Null stands for a blank row inside the page; an index outside 0 to count - 1 throws instead.
  EXPECT_THROW(page.GetRow(6), rb::OutOfBoundsException);
  EXPECT_THROW(page.GetRow(-1), rb::OutOfBoundsException);

  page.InsertRow(2, std::make_unique<StrRowData>());
  EXPECT_EQ(page.GetCount(), 7);
  EXPECT_EQ(page.GetRow(3), sp);  // the old row 2 moved down
  EXPECT_EQ(page.GetRow(6), rp);

  // Inserting past the end pads with blanks: six rows and an insert at 9 give ten rows, with 6 to
  // 8 blank.
  StrPageData other;
  for (int32_t i = 0; i < 6; ++i) other.AddRow(i, std::make_unique<StrRowData>());
  other.InsertRow(9, std::make_unique<StrRowData>());
  EXPECT_EQ(other.GetCount(), 10);
  for (int32_t i = 6; i < 9; ++i) EXPECT_EQ(other.GetRow(i), nullptr) << i;
  EXPECT_NE(other.GetRow(9), nullptr);

  // The caller now owns the row, and its place in the page reads as blank.
  std::unique_ptr<StrRowData> taken = page.TakeRow(6);
  EXPECT_EQ(taken.get(), rp);
  EXPECT_EQ(page.GetRow(6), nullptr);

  page.Cleanup();
  EXPECT_EQ(page.GetCount(), 0);
}

// A genome's page takes a while to free: its rows go last first, one at
// each yield, so that at every turn of the pump (every 1024th yield) fewer
// rows are left than at the one before, the blank rows among them no
// reason to stop.
TEST(StrPageDataTest, CleanupFreesTheRowsAsItYields) {
  constexpr int32_t kRows = 8 * 1024;
  StrPageData page;
  // Every third row is blank, starting with row 0: 2731 blanks and 5461 real rows.
  for (int32_t i = 0; i < kRows; ++i) page.AddRow(i, i % 3 == 0 ? nullptr : std::make_unique<StrRowData>());
  // The pump calls this in the middle of Cleanup, so the count and the rows must agree with each
  // other at each yield.
  const auto rowsLeft = [&page] {
    int32_t left = 0;
    for (int32_t i = 0; i < page.GetCount(); ++i) left += page.GetRow(i) != nullptr ? 1 : 0;
    return left;
  };
  const int32_t before = rowsLeft();
  std::vector<int32_t> leftAtTurns;
  {
    const rb::Job job(nullptr);
    // The pump captures locals by reference, so it is taken off again before the block ends.
    rb::SetEventPump([&] { leftAtTurns.push_back(rowsLeft()); }, 0);
    page.Cleanup();
    rb::SetEventPump(nullptr);
  }
  EXPECT_EQ(page.GetCount(), 0);
  // Without a minimum number of turns, the loop below could pass having compared nothing. One
  // yield for each of the 8192 rows makes about 8 turns.
  ASSERT_GE(leftAtTurns.size(), 6u) << "too few turns to see the rows go";
  int32_t previous = before;
  for (size_t k = 0; k < leftAtTurns.size(); ++k) {
    EXPECT_LT(leftAtTurns[k], previous) << "turn " << k << ": no row freed since the turn before";
    previous = leftAtTurns[k];
  }
}

}  // namespace
