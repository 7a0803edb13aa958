// ResultMapDrawer: the restriction-map rows of a list window. It answers the
// map drawer's data hooks from the window's shown results, one row per
// result, and asks the window's document for the markers and the print
// range at every paint, so changing those needs no new drawer.
//
// A dual-cut result stores one position per site; its cuts come in pairs,
// the first cut then the second (position + dualOffset), site by site, and
// both cuts share their site's methylation flag. Every cut is drawn where
// the search's placement (FindResultArray::PlaceCut) puts it on the
// molecule; a cut off a linear molecule (a dual-cut site whose other cut
// lies on it) has the position -1, which no map row holds.
#pragma once

#include <cstdint>
#include <memory>

#include "views/mapdrawer.h"

class FindResultArray;
class ListWindowData;

class ResultMapDrawer : public MapDrawer {
 public:
  // `owner` is the document of the window that holds the drawer; it outlives
  // the drawer. The results were found on a molecule of seqLength bases of
  // the given topology.
  ResultMapDrawer(const ListWindowData* owner, std::shared_ptr<FindResultArray> results, int32_t seqLength,
                  bool circular);

  void ShowHideZero(bool hide) { hideZero = hide; }

  bool IsMethylation(int row, int index) override;
  int GetSeqLengthLocal() override { return seqLength; }
  int GetPrintStart() override;
  int GetPrintEnd() override;
  int GetMarkerCount() override;
  int GetMarker(int index) override;
  int GetPosition(int row, int index) override;
  int GetCount(int row) override;
  int GetDataCount() override;

 private:
  const ListWindowData* lstWdw;
  std::shared_ptr<FindResultArray> results;
  int32_t seqLength;
  bool circular;
  bool hideZero = false;
};
