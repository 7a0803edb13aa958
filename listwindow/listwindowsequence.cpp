// The list window's sequence commands and markers: set origin, reverse,
// circular and linear, each searching the whole sequence again; the marker
// list with the M key, "Add Marker by Enzyme", the shift for a new origin
// and the marker editor.
#include "core/dnasequence.h"
#include "core/findresultarray.h"
#include "framework/canvas.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/markereditor.h"
#include "listwindow/markerrules.h"
#include "listwindow/setorigindialog.h"
#include "views/graphiclist.h"

bool ListWindow::_SequenceSetOrigin_Action() {
  if (!m_data.sequence) return true;
  // The dialog runs as a sheet of this window and goes with it.
  QPointer<SetOriginDialog> dialog = new SetOriginDialog();
  dialog->SetMinMaxValue(0, GetSeqLength());
  dialog->SetValue(rb::ToInteger(rb::Val(CursorPositionText_->Text())));
  QPointer<ListWindow> self(this);
  dialog->ShowModalWithin(this);
  if (self && dialog && !dialog->IsCanceled()) {
    // Turning the sequence and its markers yields, the sequence's length: a
    // job, which the search again joins.
    const rb::Job job(this);
    const std::shared_ptr<DNASequence> seq = changedSequence();
    if (dialog->GetValue() < 0) {
      setMarkerOrigin(-seq->GetOrigin());
      seq->ResetOrigin();
    } else {
      setMarkerOrigin(dialog->GetValue());
      seq->SetOrigin(dialog->GetValue());
    }
    setSequence(seq, nullptr);
    InfoPane_->Refresh();
  }
  if (dialog) dialog->Close();
  return true;
}

bool ListWindow::_SequenceReverse_Action() {
  if (!m_data.sequence) return true;
  const std::shared_ptr<DNASequence> seq = changedSequence();
  seq->Reverse();
  seq->Complement();
  setSequence(seq, nullptr);
  InfoPane_->Refresh();
  return true;
}

std::shared_ptr<DNASequence> ListWindow::changedSequence() const {
  // The sequence window shows the window's sequence object itself, and a
  // job of it (printing, an image) may still read it after this window
  // closed it: a changed sequence is a new object.
  return std::make_shared<DNASequence>(*m_data.sequence);
}

void ListWindow::changeTopology(bool toCircular) {
  if (m_data.circular == toCircular) return;
  if (m_preferences) m_preferences->SetShowCircular(toCircular);
  m_data.circular = toCircular;
  setSequence(m_data.sequence, nullptr);
  InfoPane_->Refresh();
}

bool ListWindow::_SequenceCircular_Action() {
  changeTopology(true);
  return true;
}

bool ListWindow::_SequenceLinear_Action() {
  changeTopology(false);
  return true;
}

void ListWindow::refreshMarkers() {
  MapList_->Refresh();
  if (seqWdw) seqWdw->SetupMarker(true);
}

void ListWindow::SetMarker(const std::vector<int32_t>& markers) {
  m_data.m_marker = markers;
  refreshMarkers();
}

void ListWindow::setMarker(int32_t pos) {
  MarkerRules::Toggle(m_data.m_marker, pos, [this](int32_t p) { return getXDrawPosition(p); });
  refreshMarkers();
}

void ListWindow::setMarkerOrigin(int32_t origin) { MarkerRules::ShiftOrigin(m_data.m_marker, origin, GetSeqLength()); }

// The editor lists and sorts the markers with yields, as many as an
// enzyme's cuts: it runs as a job of this window.
void ListWindow::EditMarker() {
  const rb::Job job(this);
  auto* editor = new MarkerEditor();
  editor->OpenMarkerEdior(this);
  editor->Close();
}

bool ListWindow::_SequenceEditMarker_Action() {
  EditMarker();
  return false;
}

bool ListWindow::_SequenceAddMarkerbyEnzyme_Action() {
  // A row at or beyond the rows shown names no result.
  const int row = SelectedEnzymeRow();
  if (row < 0) return true;
  const FindResult& result = *m_data.m_resultArray->data[static_cast<size_t>(row)];
  const rb::Job job(this);  // adding the enzyme's cuts yields
  if (MarkerRules::AddCuts(m_data.m_marker, result, GetSeqLength(), m_data.circular)) refreshMarkers();
  return true;
}

bool ListWindow::Event_KeyDown(const std::string& key) {
  if (m_selectStart >= 1) {
    MapList_->PaintHilite();
    m_selectStart = -1;
    MapList_->PaintHilite();
  }
  const bool plainM = (key == "M" || key == "m") && ModifiersDown() == 0;
  const std::string cursor = CursorPositionText_->Text();
  if (plainM && !cursor.empty()) setMarker(rb::ToInteger(rb::Val(cursor)));
  return false;
}
