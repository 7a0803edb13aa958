// "Search Selection...": a new, independent list window on part of the
// sequence, searched as a linear molecule. The part is the map selection,
// else the whole sequence, as confirmed or changed in the "Select Sequence
// Range" dialog; the dialog works on the print range, which is put back
// afterwards.
#include <QPointer>

#include "core/dnasequence.h"
#include "listwindow/listwindow.h"

bool ListWindow::_SequenceSearchSelection_Action() {
  if (!m_data.sequence) return true;
  int32_t savedStart = 0;
  int32_t savedEnd = 0;
  GetPrintRange(savedStart, savedEnd);
  int32_t start = 0;
  int32_t end = GetSeqLength();
  GetSelectRange(start, end);
  SetPrintRange(start, end);
  QPointer<ListWindow> self(this);
  if (PrintSetting() && self) {
    GetPrintRange(start, end);
    auto part = std::make_shared<DNASequence>(m_data.sequence->GetPartialSequence(start, end));
    auto* window = new ListWindow();
    // Linear whatever this window and the stored setting say; the setting
    // itself stays.
    window->Data().circular = false;
    window->setSequence(std::move(part), nullptr);
    window->Show();
  }
  if (self) SetPrintRange(savedStart, savedEnd);
  return true;
}
