#include "listwindow/resultmapdrawer.h"

#include "core/findresultarray.h"
#include "listwindow/listwindowdata.h"

ResultMapDrawer::ResultMapDrawer(const ListWindowData* owner, std::shared_ptr<FindResultArray> r, int32_t length)
    : lstWdw(owner), results(std::move(r)), seqLength(length) {}

int ResultMapDrawer::GetDataCount() {
  if (!results) return 0;
  const auto all = static_cast<int32_t>(results->data.size());
  return hideZero ? all - results->GetZeroCount() : all;
}

int ResultMapDrawer::GetCount(int row) {
  if (!results) return 0;
  const FindResult& r = *results->data[static_cast<size_t>(row)];
  return r.isDual ? r.count * 2 : r.count;
}

int ResultMapDrawer::GetPosition(int row, int index) {
  if (!results) return -1;
  const FindResult& r = *results->data[static_cast<size_t>(row)];
  if (!r.isDual) return r.GetPos(index);
  const int site = index / 2;
  return index % 2 == 0 ? r.GetPos(site) : r.GetPos(site) + r.dualOffset;
}

bool ResultMapDrawer::IsMethylation(int row, int index) {
  if (!results) return false;
  const FindResult& r = *results->data[static_cast<size_t>(row)];
  return r.IsMet(r.isDual ? index / 2 : index);
}

int ResultMapDrawer::GetPrintStart() { return lstWdw ? lstWdw->m_printStart : 0; }

int ResultMapDrawer::GetPrintEnd() { return lstWdw ? lstWdw->m_printEnd : 0; }

int ResultMapDrawer::GetMarkerCount() { return lstWdw ? lstWdw->GetMarkerCount() : 0; }

int ResultMapDrawer::GetMarker(int index) { return lstWdw ? lstWdw->GetMarker(index) : 0; }
