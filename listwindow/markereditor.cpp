/*
 * Runs a modal edit of a list window's markers on a text copy held in the listbox. OpenMarkerEdior
 * fills the rows, shows the dialog, starts a new row, and after the modal run writes the rows back
 * unless m_canceled was set. When a cell edit ends, a snapshot of the rows goes to
 * MarkerEditorRows, which decides what becomes of the row, and the decision is then carried out on
 * the listbox. m_oldValue carries the cell's text from gaining focus to losing it, so the second
 * handler relies on the first having run for the same edit.
 */
#include "listwindow/markereditor.h"

#include <algorithm>
#include <vector>

#include "framework/keyboard.h"
#include "framework/listbox.h"
#include "framework/pushbutton.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/separator.h"
#include "framework/uiseam.h"
#include "listwindow/listwindow.h"
#include "listwindow/markereditorrows.h"

namespace {

// The characters of a base number, the only ones the cell takes, typed or
// pasted.
bool IsBaseDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

MarkerEditor::MarkerEditor() : rb::Window(226, 217, "Marker Editor", kMovableModal) {
  SetResizable(false);
  SetPlacement(kParentPlacement);
  CreateControls();
  RaiseOpen();
}

void MarkerEditor::CreateControls() {
  MarkerList_ = new rb::Listbox(this, "MarkerList", 20, 14, 96, 182);
  MarkerList_->SetHasHeading(false);
  MarkerList_->SetSelectionType(rb::Listbox::kMultiple);
  OKBtn_ = new rb::PushButton(this, "OKBtn", 137, 14, 69, 20, "OK");
  OKBtn_->SetDefault(true);
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 137, 47, 69, 20, "Cancel");
  CancelBtn_->SetCancel(true);
  Separator1_ = new rb::Separator(this, "Separator1", 126, 80, 87, 4);
  AddBtn_ = new rb::PushButton(this, "AddBtn", 137, 96, 69, 20, "Add");
  DeleteBtn_ = new rb::PushButton(this, "DeleteBtn", 137, 128, 69, 20, "Delete");
  // Nothing is selected yet; MarkerList_Change turns the button on once a row is.
  DeleteBtn_->SetEnabled(false);
  for (rb::Control* c : std::vector<rb::Control*>{MarkerList_, OKBtn_, CancelBtn_, AddBtn_, DeleteBtn_}) {
    c->SetTextFont("System", 12);
  }

  OKBtn_->Action = [this] { OKBtn_Action(); };
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
  AddBtn_->Action = [this] { AddBtn_Action(); };
  DeleteBtn_->Action = [this] { DeleteBtn_Action(); };
  MarkerList_->CellKeyDown = [this](int, int, const std::string& key) { return MarkerList_CellKeyDown(key); };
  // Judges the text as a whole, so "12a" is refused. Empty text passes, because all_of is true
  // over no characters, and a cell can therefore be cleared.
  MarkerList_->CellTextAllowed = [](int, int, const std::string& text) {
    return std::all_of(text.begin(), text.end(), IsBaseDigit);
  };
  MarkerList_->CellGotFocus = [this](int row, int) { MarkerList_CellGotFocus(row); };
  MarkerList_->CellLostFocus = [this](int row, int) { MarkerList_CellLostFocus(row); };
  MarkerList_->DoubleClick = [this] { MarkerList_DoubleClick(); };
  MarkerList_->Change = [this] { MarkerList_Change(); };
}

bool MarkerEditor::OpenMarkerEdior(ListWindow* w) {
  // Held as a QPointer, which turns null if the window is destroyed while the dialog runs; the
  // later uses test for that.
  m_listWdw = w;
  m_canceled = false;
  loadMarker();
  BelongTo(w);
  // The new row's edit opens in the shown dialog: showing a window moves
  // the focus, which would end an edit opened before.
  setWindowModality(Qt::ApplicationModal);
  Show();
  AddBtn_->Push();
  ShowModal();
  // The rows outlive the hidden dialog, so they can still be read here after OK.
  if (m_canceled) return false;
  saveMarker();
  return true;
}

void MarkerEditor::loadMarker() {
  MarkerList_->DeleteAllRows();
  if (!m_listWdw) return;
  for (int32_t i = 0; i < m_listWdw->GetMarkerCount(); ++i) {
    MarkerList_->AddRow(rb::Str(m_listWdw->GetMarker(i)));
    rb::YieldToScheduler();
  }
  if (MarkerList_->ListCount() > 0) {
    MarkerList_->SetListIndex(0);
    MarkerList_->SetScrollPosition(0);
  }
}

void MarkerEditor::saveMarker() {
  // With the window gone there is nothing to write to.
  if (!m_listWdw) return;
  std::vector<std::string> rows;
  for (int r = 0; r < MarkerList_->ListCount(); ++r) rows.push_back(MarkerList_->List(r));
  m_listWdw->SetMarker(MarkerEditorRows::Markers(rows));
}

void MarkerEditor::OKBtn_Action() {
  // The edit still open must pass the row rules before the rows are read.
  MarkerList_->EndEdit();
  m_canceled = false;
  Hide();
}

void MarkerEditor::CancelBtn_Action() {
  m_canceled = true;
  Hide();
}

// The new row starts empty, so m_oldValue is empty during its first edit. LeaveCell takes that as
// the sign of a new row and removes it, rather than restoring it, when the number is refused.
void MarkerEditor::AddBtn_Action() {
  MarkerList_->AddRow("");
  const int last = MarkerList_->ListCount() - 1;
  MarkerList_->SetListIndex(last);
  MarkerList_->EditCell(last, 0);
}

void MarkerEditor::DeleteBtn_Action() {
  // Runs from the last row up because each removal moves the later rows down by one. Going forward
  // with rows 1 and 2 selected, removing row 1 would bring row 2 to index 1 and the loop would
  // step past it.
  for (int r = MarkerList_->ListCount() - 1; r >= 0; --r) {
    if (MarkerList_->Selected(r)) MarkerList_->RemoveRow(r);
    rb::YieldToScheduler();
  }
  MarkerList_Change();
}

bool MarkerEditor::MarkerList_CellKeyDown(const std::string& key) {
  // Digits and the editing keys are single bytes, so an empty key or a character of several bytes
  // is refused. True swallows the key, false lets it reach the cell.
  if (key.size() != 1) return true;
  const char c = key[0];
  if (IsBaseDigit(c)) return false;
  switch (c) {
    case rb::Key::kBackspace:
    case rb::Key::kDelete:
    case rb::Key::kLeft:
    case rb::Key::kRight:
    case rb::Key::kUp:
    case rb::Key::kDown:
    case rb::Key::kEnter:
    case rb::Key::kReturn:
    case rb::Key::kEscape:
      return false;
    default:
      return true;
  }
}

void MarkerEditor::MarkerList_CellGotFocus(int row) { m_oldValue = MarkerList_->List(row); }

void MarkerEditor::MarkerList_CellLostFocus(int row) {
  // LeaveCell indexes the rows without a check, so a row that no longer exists must be stopped
  // here.
  if (row < 0 || row >= MarkerList_->ListCount()) return;
  std::vector<std::string> rows;
  for (int r = 0; r < MarkerList_->ListCount(); ++r) rows.push_back(MarkerList_->List(r));
  // Without a window the length is 0, which makes every number count as beyond the sequence.
  const int32_t length = m_listWdw ? m_listWdw->GetSeqLength() : 0;
  // The decision rests on the copied rows alone; the listbox changes only in Apply, so the indexes
  // in the action still match it.
  const MarkerEditorRows::LeaveAction action = MarkerEditorRows::LeaveCell(rows, row, m_oldValue, length);
  if (action.beep) rb::Beep();
  const MarkerEditorRows::RowEdits edits{
      [this](int i) { MarkerList_->RemoveRow(i); },
      [this](int i, const std::string& text) { MarkerList_->InsertRow(i, text); },
      [this](int i, const std::string& text) { MarkerList_->SetCell(i, 0, text); },
  };
  MarkerEditorRows::Apply(edits, row, m_oldValue, action);
  // Removing or moving a row can change the selection, so the Delete button is brought up to date.
  MarkerList_Change();
}

void MarkerEditor::MarkerList_DoubleClick() {
  const int row = MarkerList_->ListIndex();
  // The index is negative when no row is selected, and there is then no cell to open.
  if (row >= 0) MarkerList_->EditCell(row, 0);
}

void MarkerEditor::MarkerList_Change() { DeleteBtn_->SetEnabled(MarkerList_->SelCount() > 0); }
