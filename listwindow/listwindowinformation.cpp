// The list window's way to its information window: opening it by command
// or by a double-click on an enzyme row, "Add to Information", and the
// enzyme drag data of both lists, which the information window accepts only
// from its own list window.
#include "app/app.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "framework/dragitem.h"
#include "framework/rbstring.h"
#include "framework/uiseam.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "views/graphiclist.h"

std::string ListWindow::rowEnzymeName(int row) const {
  return IsRow(row) ? m_data.m_resultArray->data[static_cast<size_t>(row)]->info->GetName() : std::string();
}

// Adding an enzyme yields (its fragment lengths): the window runs the
// commands that open or feed its information window as long jobs, so that
// it stays open and its results stay as they are meanwhile.
void ListWindow::openInformationWindow() {
  if (refusedCompanion()) return;
  LongJob job(*this);
  showInformationWindow();
}

// A new window takes the shown results as its source and, when an enzyme
// row is selected, that row's enzyme; an open one only comes forward.
void ListWindow::showInformationWindow() {
  if (infoWdw) {
    infoWdw->Show();
    return;
  }
  IInformationWindow* child = NewInformationWindow();
  if (child == nullptr) {
    rb::Beep();
    return;
  }
  infoWdw = ChildWindowRef<IInformationWindow>(child);
  // The companion waits out this window's jobs as its own.
  child->AsWindow()->SetJobOwner(this);
  child->SetListWindow(this);
  child->SetResult(m_data.m_resultArray, rowEnzymeName(SelectedEnzymeRow()));
  // Adding the enzyme yields: a window closed meanwhile (the program
  // quitting) has told this one, and is neither listed nor shown.
  if (!infoWdw) return;
  if (TheApp() && !TheApp()->AddWindowToMenu(child->AsWindow())) rb::Beep();
  child->Show();
}

// The double-click that opens the window adds the row's own enzyme (it
// selected the row); later ones add the row enzyme's key isoschizomer.
void ListWindow::EnzymeList_DoubleClick(int row) {
  if (!IsRow(row) || refusedCompanion()) return;
  LongJob job(*this);
  if (!infoWdw) {
    if (SelectedEnzymeRow() != row) {
      EnzymeList_->SetSelectedRow(row);
      EnzymeList_Selected(row);
    }
    showInformationWindow();
    return;
  }
  infoWdw->Show();
  const EnzymePtr& e = m_data.m_resultArray->data[static_cast<size_t>(row)]->info;
  const EnzymePtr key = m_data.m_enzyme ? m_data.m_enzyme->FindKeyIsoschizomer(e) : e;
  if (key) infoWdw->AppendData(key->GetName());
}

// The text is the enzyme's name; while the information window is open the
// "EFnd" data adds this window's number, so that only it accepts the drop.
bool ListWindow::dragRow(rb::DragItem& drag, int row) {
  if (!IsRow(row)) return false;
  const std::string name = rowEnzymeName(row);
  drag.SetText(name);
  if (infoWdw) drag.SetMacData("EFnd", rb::Str(windowId) + "\t" + name);
  return true;
}

bool ListWindow::_WindowInformation_Action() {
  openInformationWindow();
  return true;
}

bool ListWindow::_EditAddtoInformation_Action() {
  const int row = SelectedEnzymeRow();
  if (!infoWdw || row < 0 || refusedCompanion()) return true;
  LongJob job(*this);
  infoWdw->AppendData(rowEnzymeName(row));
  return true;
}
