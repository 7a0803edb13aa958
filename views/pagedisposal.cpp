#include "views/pagedisposal.h"

#include <deque>

#include <QCoreApplication>
#include <QTimer>

#include "views/strpagedata.h"

namespace {

std::deque<std::unique_ptr<StrPageData>>& Waiting() {
  static std::deque<std::unique_ptr<StrPageData>> pages;
  return pages;
}

// Frees up to kRowsATurn rows of the pages waiting, oldest page first, and
// comes back at the next turn while some wait.
void FreeATurnsRows() {
  std::deque<std::unique_ptr<StrPageData>>& pages = Waiting();
  int32_t budget = PageDisposal::kRowsATurn;
  while (budget > 0 && !pages.empty()) {
    const int32_t before = pages.front()->GetCount();
    pages.front()->FreeLastRows(budget);
    budget -= before - pages.front()->GetCount();
    if (pages.front()->GetCount() == 0) pages.pop_front();
  }
  if (!pages.empty()) QTimer::singleShot(0, qApp, &FreeATurnsRows);
}

}  // namespace

void PageDisposal::FreeLater(std::unique_ptr<StrPageData> page) {
  if (!page) return;
  if (QCoreApplication::instance() == nullptr) return;  // page goes here
  std::deque<std::unique_ptr<StrPageData>>& pages = Waiting();
  pages.push_back(std::move(page));
  if (pages.size() == 1) QTimer::singleShot(0, qApp, &FreeATurnsRows);
}

int64_t PageDisposal::RowsWaiting() {
  int64_t rows = 0;
  for (const std::unique_ptr<StrPageData>& page : Waiting()) rows += page->GetCount();
  return rows;
}
