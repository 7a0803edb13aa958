// The list window's search run and the ordering of its rows: the one place
// where results, row drawers, print range and title are made, and the sort,
// hide and pack commands that reorder, filter or regroup them.
#include "app/app.h"
#include "app/multiseqselectorwdw.h"
#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "framework/bevelbutton.h"
#include "framework/rbstring.h"
#include "listwindow/enzymedrawer.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "listwindow/resultmapdrawer.h"
#include "listwindow/searchprogresswindow.h"
#include "views/graphiclist.h"

namespace {

std::shared_ptr<const EnzymeArray>& InstalledCatalogue() {
  static std::shared_ptr<const EnzymeArray> catalogue;
  return catalogue;
}

// The catalogue of the next search: the installed one, else the
// application's (held by the application, so not owned here).
std::shared_ptr<const EnzymeArray> SearchCatalogue() {
  if (InstalledCatalogue()) return InstalledCatalogue();
  const EnzymeArray* app = TheApp() ? TheApp()->Enzyme() : nullptr;
  return std::shared_ptr<const EnzymeArray>(std::shared_ptr<const EnzymeArray>(), app);
}

}  // namespace

bool ListWindow::refusedCompanion() const {
  // A closing window has closed its companions already: one opened now
  // would outlive it.
  return IsClosing();
}

void ListWindow::SetSearchCatalogue(std::shared_ptr<const EnzymeArray> catalogue) {
  InstalledCatalogue() = std::move(catalogue);
}

void ListWindow::setSequence(std::shared_ptr<DNASequence> seq, MultiSeqSelectorWdw* selector) {
  LongJob job(*this);
  closeChildren();
  forgetSelector();
  m_selectorWdw = selector;
  ListWindowData::Outcome outcome;
  {
    SearchProgressWindow progress(this);
    outcome = m_data.RunSearch(std::move(seq), SearchCatalogue(), &progress);
  }
  showTitleDown(outcome.titleDown);
  installDrawers();
  // The name is the file's or the record's: a control or format character
  // in it shows escaped, in the title and the Window menu alike.
  SetTitle("Map: " + rb::ShownEscaped(GetName()));
  updateLists();
}

void ListWindow::installDrawers() {
  mEnzymeDrawer = std::make_shared<ResultEnzymeDrawer>(m_data.m_resultArray);
  EnzymeList_->SetDrawer(mEnzymeDrawer);
  mMapDrawer = std::make_shared<ResultMapDrawer>(&m_data, m_data.m_resultArray, GetSeqLength(), m_data.circular);
  MapList_->SetDrawer(mMapDrawer);
  mEnzymeDrawer->ShowHideZero(m_data.hideZero);
  mMapDrawer->ShowHideZero(m_data.hideZero);
}

void ListWindow::showTitleDown(int title) {
  EnzymeCTitle_->SetValue(title == ListWindowData::kTitleEnzyme);
  CountCTitle_->SetValue(title == ListWindowData::kTitleCount);
  MapCTitle_->SetValue(title == ListWindowData::kTitleMap);
}

void ListWindow::SortResultLocal(int32_t type, bool update) {
  LongJob job(*this);
  const ListWindowData::Outcome outcome = m_data.SortLocal(type);
  showTitleDown(outcome.titleDown);
  if (outcome.resultsReplaced) installDrawers();
  if (update) updateLists();
}

void ListWindow::SortResult(int32_t type, bool update) {
  if (type != m_data.sortType) SortResultLocal(type, update);
}

void ListWindow::ShowHideZero(bool hide) {
  if (!m_data.SetHideZero(hide)) return;
  if (mEnzymeDrawer) mEnzymeDrawer->ShowHideZero(hide);
  if (mMapDrawer) mMapDrawer->ShowHideZero(hide);
  // Re-sort under the new rule, whatever the sort type: the hidden results
  // must stand last.
  const int32_t type = m_data.sortType;
  m_data.sortType = -1;
  SortResultLocal(type, true);
}

void ListWindow::PackIsoschizomer(bool pack, bool update) {
  LongJob job(*this);
  if (!m_data.SetPacking(pack)) return;
  installDrawers();
  if (update) updateLists();
}
