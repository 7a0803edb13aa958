// ListWindowData: what a list window knows of its document, without any
// widget: the sequence, the last search's results (as searched and as shown),
// the shown order, hiding and packing, the topology, the markers and the
// print range. The window wraps it and adds the controls; the row drawers
// read it; the ordering and the search run live here, so they are tested
// without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CListWindowPref;
class DNASequence;
class EnzymeArray;
class FindResultArray;
class SearchProgress;

class ListWindowData {
 public:
  // The column title that shows the applied order: 1 "Enzyme", 2 "CutNo",
  // 3 "Map".
  enum Title { kTitleEnzyme = 1, kTitleCount = 2, kTitleMap = 3 };

  // What an ordering step did, for the window to follow on screen.
  struct Outcome {
    int titleDown = kTitleMap;
    // The shown array was replaced: the row drawers must be made anew.
    bool resultsReplaced = false;
  };

  explicit ListWindowData(std::shared_ptr<CListWindowPref> prefs = nullptr);
  ~ListWindowData();

  // Takes sortType, hideZero, circular and packing from the settings.
  void ReadSettings();
  CListWindowPref* Preferences() const { return m_preferences.get(); }

  // The search run: makes seq the sequence, searches the catalogue with the
  // current topology, joins unsymmetrical pairs, unpacks when packing is off,
  // orders by sortType and sets the print range to the whole sequence.
  // Markers, sortType (beyond storing it) and hiding are left alone.
  Outcome RunSearch(std::shared_ptr<DNASequence> seq, std::shared_ptr<const EnzymeArray> enzymes,
                    SearchProgress* progress);

  // Applies a sort type unconditionally and stores it in the settings.
  // Unpacked results under cut-number or map order are ordered packed and
  // unpacked again, so that every member stays behind its key isoschizomer.
  Outcome SortLocal(int32_t type);
  // A copy of the document whose shown results stand in the order of sort
  // type `type`, as SortLocal orders them, with that order stored nowhere:
  // the document itself keeps its rows and its order.
  ListWindowData Sorted(int32_t type) const;
  // Packs or unpacks the shown results and stores the choice; false when
  // pack is already in force (nothing changes, nothing is stored).
  bool SetPacking(bool pack);
  // Sets hiding; false when unchanged. The caller re-sorts.
  bool SetHideZero(bool hide);
  // The sort type's column title.
  static int TitleOf(int32_t type);

  // Rows shown: every result, less those without cuts when they are hidden.
  int32_t ShownRowCount() const;

  // Read interface.
  int32_t GetSeqLength() const;
  int32_t GetMarkerCount() const { return static_cast<int32_t>(m_marker.size()); }
  int32_t GetMarker(int32_t i) const { return m_marker[static_cast<size_t>(i)]; }
  void GetPrintRange(int32_t& start, int32_t& end) const {
    start = m_printStart;
    end = m_printEnd;
  }
  void SetPrintRange(int32_t start, int32_t end) {
    m_printStart = start;
    m_printEnd = end;
  }

  std::shared_ptr<DNASequence> sequence;
  // Shown results, in the shown order; row r of both lists is entry r.
  std::shared_ptr<FindResultArray> m_resultArray;
  // The last search exactly as the search returned it.
  std::shared_ptr<FindResultArray> m_resultArray2;
  std::shared_ptr<const EnzymeArray> m_enzyme;
  int32_t sortType = 3;
  bool hideZero = false;
  bool circular = true;
  bool m_packIsoschizomer = true;
  std::vector<int32_t> m_marker;
  int32_t m_printStart = 0;
  int32_t m_printEnd = 0;

 private:
  std::shared_ptr<CListWindowPref> m_preferences;
};
