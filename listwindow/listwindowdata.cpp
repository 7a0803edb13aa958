/*
 * Turns a search of the enzyme catalogue into the rows a window shows, and later reorders, packs
 * or unpacks them. The search fills one array, which is kept as found; joining, unpacking and
 * sorting then make the shown array, and the returned Outcome tells the caller what to follow on
 * screen. The packing flag has to match the shown array, and sorting and packing call each other
 * to keep it so.
 */
#include "listwindow/listwindowdata.h"

#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/find_.h"
#include "core/findresultarray.h"
#include "listwindow/clistwindowpref.h"

ListWindowData::ListWindowData(std::shared_ptr<CListWindowPref> prefs) : m_preferences(std::move(prefs)) {}

ListWindowData::~ListWindowData() = default;

void ListWindowData::ReadSettings() {
  // Without settings the member defaults stay: map order, rows without cuts shown, circular,
  // packed.
  if (!m_preferences) return;
  sortType = m_preferences->GetSortType();
  hideZero = m_preferences->GetHideZero();
  circular = m_preferences->GetShowCircular();
  m_packIsoschizomer = m_preferences->PackIsoschizomer();
}

ListWindowData::Outcome ListWindowData::RunSearch(std::shared_ptr<DNASequence> seq,
                                                  std::shared_ptr<const EnzymeArray> enzymes,
                                                  SearchProgress* progress) {
  auto found = std::make_shared<FindResultArray>();
  m_resultArray = found;
  sequence = std::move(seq);
  m_enzyme = std::move(enzymes);
  if (sequence && m_enzyme) Find_::Find_CutPos(*sequence, *m_enzyme, circular, *found, progress);
  m_resultArray2 = found;
  m_resultArray = found->MargeUnsymmetrical();
  if (!m_packIsoschizomer) m_resultArray = m_resultArray->UnpackIsoschzomer();
  Outcome outcome = SortLocal(sortType);
  m_printStart = 0;
  m_printEnd = GetSeqLength();
  outcome.resultsReplaced = true;
  return outcome;
}

int ListWindowData::TitleOf(int32_t type) {
  if (type == 1) return kTitleEnzyme;
  if (type == 2) return kTitleCount;
  return kTitleMap;
}

ListWindowData::Outcome ListWindowData::SortLocal(int32_t type) {
  sortType = type;
  if (m_preferences) m_preferences->SetSortType(sortType);
  Outcome outcome;
  outcome.titleDown = TitleOf(type);
  if (!m_resultArray) return outcome;
  if (!m_packIsoschizomer && sortType != 1) {
    // Order the packed rows, then put every group's members back behind
    // their key isoschizomer in the new order.
    m_resultArray = m_resultArray->PackIsoschzomer();
    if (type == 2) {
      m_resultArray->SortCount(hideZero);
    } else {
      m_resultArray->SortScore();
    }
    // The flag is set by hand to match the array just packed; left false, SetPacking(false) would
    // return at once and the rows would stay packed. The call unpacks them and does not sort
    // again, as sortType is not 1 here.
    m_packIsoschizomer = true;
    SetPacking(false);
    outcome.resultsReplaced = true;
    return outcome;
  }
  if (type == 1) {
    m_resultArray->SortName(hideZero);
  } else if (type == 2) {
    m_resultArray->SortCount(hideZero);
  } else {
    m_resultArray->SortScore();
  }
  return outcome;
}

ListWindowData ListWindowData::Sorted(int32_t type) const {
  ListWindowData copy(*this);
  // Cuts the copy off from the settings, or SortLocal would store the temporary order there.
  copy.m_preferences = nullptr;
  // Sorting works in place, so the copy needs an array of its own; sequence and catalogue stay
  // shared.
  if (m_resultArray) copy.m_resultArray = std::make_shared<FindResultArray>(*m_resultArray);
  copy.SortLocal(type);
  return copy;
}

bool ListWindowData::SetPacking(bool pack) {
  if (pack == m_packIsoschizomer) return false;
  m_packIsoschizomer = pack;
  if (m_preferences) m_preferences->PackIsoschizomer(pack);
  if (m_resultArray) {
    m_resultArray = pack ? m_resultArray->PackIsoschzomer() : m_resultArray->UnpackIsoschzomer();
  }
  // Unpacking puts members behind their key isoschizomer, so name order has to be made afresh over
  // the single rows.
  if (!pack && sortType == 1) SortLocal(1);
  return true;
}

bool ListWindowData::SetHideZero(bool hide) {
  if (hide == hideZero) return false;
  hideZero = hide;
  return true;
}

int32_t ListWindowData::ShownRowCount() const {
  if (!m_resultArray) return 0;
  const auto all = static_cast<int32_t>(m_resultArray->data.size());
  // With 200 results, 30 of them without cuts, hiding gives 170 rows.
  return hideZero ? all - m_resultArray->GetZeroCount() : all;
}

int32_t ListWindowData::GetSeqLength() const { return sequence ? sequence->Length() : 0; }
