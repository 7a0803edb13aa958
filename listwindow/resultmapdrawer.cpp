/*
 * Turns row and index requests from the map drawer into lookups in the shared results, and passes
 * marker and print range requests on to the document. Missing results or a missing document give
 * empty answers instead of a failure. Rows index the results directly and are not range-checked,
 * so callers must stay below GetDataCount and GetCount.
 */
#include "listwindow/resultmapdrawer.h"

#include "core/findresultarray.h"
#include "listwindow/listwindowdata.h"

ResultMapDrawer::ResultMapDrawer(const ListWindowData* owner, std::shared_ptr<FindResultArray> r, int32_t length,
                                 bool circularMolecule)
    : lstWdw(owner), results(std::move(r)), seqLength(length), circular(circularMolecule) {}

int ResultMapDrawer::GetDataCount() {
  if (!results) return 0;
  const auto all = static_cast<int32_t>(results->data.size());
  // Hiding only shortens the count, so results without cuts must stand at the end of the data.
  return hideZero ? all - results->GetZeroCount() : all;
}

int ResultMapDrawer::GetCount(int row) {
  if (!results) return 0;
  const FindResult& r = *results->data[static_cast<size_t>(row)];
  return r.isDual ? r.GetPosCount() * 2 : r.GetPosCount();
}

int ResultMapDrawer::GetPosition(int row, int index) {
  if (!results) return -1;
  const FindResult& r = *results->data[static_cast<size_t>(row)];
  // For a dual cut, index 5 means site 2 and its second cut: 5 / 2 is 2, and the odd remainder
  // adds dualOffset.
  int64_t cut = r.GetPos(r.isDual ? index / 2 : index);
  if (r.isDual && index % 2 == 1) cut += r.dualOffset;
  int32_t place = 0;
  return FindResultArray::PlaceCut(cut, seqLength, circular, place) ? place : -1;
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
