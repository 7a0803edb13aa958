// Pages no window reaches any more are freed on the event loop, a bounded
// number of rows at each turn, outside every job: handing a genome's page
// over costs nothing, and no turn holds the user's input for long.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>

#include "views/pagedisposal.h"
#include "views/strpagedata.h"

namespace {

std::unique_ptr<StrPageData> PageOf(int32_t rows) {
  auto page = std::make_unique<StrPageData>();
  for (int32_t i = 0; i < rows; ++i) page->AddRow(i, i % 3 == 0 ? nullptr : std::make_unique<StrRowData>());
  return page;
}

TEST(StrPageDataTest, FreeLastRowsEndsThePageBeforeThemAndKeepsTheRest) {
  std::unique_ptr<StrPageData> page = PageOf(10);
  const StrRowData* kept = page->GetRow(7);
  page->FreeLastRows(2);
  ASSERT_EQ(page->GetCount(), 8);
  EXPECT_EQ(page->GetRow(7), kept);
  page->FreeLastRows(100);
  EXPECT_EQ(page->GetCount(), 0);
}

// Two pages handed over one after the other: none of their rows goes as
// they are handed over, then every turn of the event loop frees some and
// at most kRowsATurn, until none is left.
TEST(PageDisposalTest, PagesGoAFewRowsAtEachTurnOfTheEventLoop) {
  constexpr int32_t kFirst = 5 * PageDisposal::kRowsATurn / 2;
  constexpr int32_t kSecond = PageDisposal::kRowsATurn + 7;
  ASSERT_EQ(PageDisposal::RowsWaiting(), 0);
  PageDisposal::FreeLater(PageOf(kFirst));
  PageDisposal::FreeLater(PageOf(kSecond));
  ASSERT_EQ(PageDisposal::RowsWaiting(), kFirst + kSecond) << "rows freed as the page was handed over";
  std::vector<int64_t> freedAtTurns;
  for (int turn = 0; turn < 20 && PageDisposal::RowsWaiting() > 0; ++turn) {
    const int64_t before = PageDisposal::RowsWaiting();
    QCoreApplication::processEvents();
    freedAtTurns.push_back(before - PageDisposal::RowsWaiting());
  }
  EXPECT_EQ(PageDisposal::RowsWaiting(), 0) << "rows left after " << freedAtTurns.size() << " turns";
  for (size_t k = 0; k < freedAtTurns.size(); ++k) {
    EXPECT_GT(freedAtTurns[k], 0) << "turn " << k << " freed nothing";
    EXPECT_LE(freedAtTurns[k], PageDisposal::kRowsATurn) << "turn " << k;
  }
}

}  // namespace
