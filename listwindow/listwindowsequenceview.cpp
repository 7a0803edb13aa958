// The list window's sequence window: opening it (the "Sequence View"
// command and a double-click on a map row), feeding it the cuts of the last
// search, and scrolling it to the map cursor.
#include "app/app.h"
#include "app/childwindows.h"
#include "core/cutlist.h"
#include "core/dnasequence.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uiseam.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "views/graphiclist.h"

// Making the cuts and the window yields: the window runs it as a long job,
// so that it stays open and its results stay as they are meanwhile.
void ListWindow::openSequenceView() {
  if (refusedCompanion()) return;
  LongJob job(*this);
  showSequenceView();
}

void ListWindow::showSequenceView() {
  if (!seqWdw) {
    if (!m_data.sequence || !m_data.m_resultArray2) return;
    // The cuts of the search as it ran, before pairs were joined and
    // isoschizomers unpacked for the lists.
    const std::shared_ptr<const FindResultArray> results = m_data.m_resultArray2;
    std::shared_ptr<const CutList> cuts = CutList::Split(*results, m_data.sequence->Length(), m_data.circular);
    ISequenceWindow* child = NewSequenceWindow();
    if (child == nullptr) {
      rb::Beep();
      return;
    }
    seqWdw = ChildWindowRef<ISequenceWindow>(child);
    // The companion waits out this window's jobs as its own.
    child->AsWindow()->SetJobOwner(this);
    child->SetListWindow(this);
    child->SetResult(m_data.sequence, cuts);
    // Laying the rows out yields: a window closed meanwhile (the program
    // quitting) has told this one, and is neither listed nor shown.
    if (!seqWdw) return;
    if (TheApp() && !TheApp()->AddWindowToMenu(child->AsWindow())) rb::Beep();
    child->SetupMarker(false);
    child->Show();
  } else {
    seqWdw->Show();
  }
  const std::string cursor = CursorPositionText_->Text();
  if (seqWdw && !cursor.empty()) seqWdw->ShowPosition(rb::ToInteger(rb::Val(cursor)));
}

void ListWindow::ReopenSequenceView() {
  if (refusedCompanion()) return;
  LongJob job(*this);
  if (seqWdw) seqWdw->Close();
  seqWdw.reset();
  showSequenceView();
}

void ListWindow::MapList_DoubleClick(int /*row*/) {
  // The map's selected row decides; a row at or beyond the rows shown names
  // no result.
  const int row = MapList_->GetSelectedRow();
  if (!IsRow(row) || refusedCompanion()) return;
  LongJob job(*this);
  showSequenceView();
  if (!seqWdw) return;
  const EnzymePtr& enzyme = m_data.m_resultArray->data[static_cast<size_t>(row)]->info;
  const EnzymePtr key = m_data.m_enzyme && enzyme ? m_data.m_enzyme->FindKeyIsoschizomer(enzyme) : nullptr;
  if (key) seqWdw->SelectEnzymeAll(key->GetName());
  seqWdw->Show();
}

bool ListWindow::_WindowSequenceView_Action() {
  openSequenceView();
  return true;
}
