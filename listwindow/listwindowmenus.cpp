// The list window's menu commands: the handlers it binds by item name, and
// the enabling and check marks that follow its state whenever the menu bar
// is about to be used while it is in front. Enabling only ever enables and
// checks; the menu update starts from disabled items.
#include "core/dnasequence.h"
#include "framework/menuitem.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "views/graphiclist.h"

// Binds each command by item name; the lambdas drop the int argument and capture this.
// Event_EnableMenuItems enables by the same names, so a name changed here must change there too,
// or its command stays disabled.
void ListWindow::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this](int) { return _FileClose_Action(); });
  AddMenuHandler("WindowInformation", [this](int) { return _WindowInformation_Action(); });
  AddMenuHandler("ViewHideZero", [this](int) { return _ViewHideZero_Action(); });
  AddMenuHandler("SortName", [this](int) { return _SortName_Action(); });
  AddMenuHandler("SortCount", [this](int) { return _SortCount_Action(); });
  AddMenuHandler("SortMap", [this](int) { return _SortMap_Action(); });
  AddMenuHandler("ViewPackIsoschizomers", [this](int) { return _ViewPackIsoschizomers_Action(); });
  AddMenuHandler("SequenceSetOrigin", [this](int) { return _SequenceSetOrigin_Action(); });
  AddMenuHandler("SequenceReverse", [this](int) { return _SequenceReverse_Action(); });
  AddMenuHandler("EditAddtoInformation", [this](int) { return _EditAddtoInformation_Action(); });
  AddMenuHandler("SequenceCircular", [this](int) { return _SequenceCircular_Action(); });
  AddMenuHandler("SequenceLinear", [this](int) { return _SequenceLinear_Action(); });
  AddMenuHandler("SequenceEditMarker", [this](int) { return _SequenceEditMarker_Action(); });
  AddMenuHandler("SequenceAddMarkerbyEnzyme", [this](int) { return _SequenceAddMarkerbyEnzyme_Action(); });
  AddMenuHandler("FilePageSetup", [this](int) { return _FilePageSetup_Action(); });
  AddMenuHandler("FilePrint", [this](int) { return _FilePrint_Action(); });
  AddMenuHandler("FilePrintWithoutMap", [this](int) { return _FilePrintWithoutMap_Action(); });
  AddMenuHandler("FileSaveAsText", [this](int) { return _FileSaveAsText_Action(); });
  AddMenuHandler("FileSaveAsTextWithoutMap", [this](int) { return _FileSaveAsTextWithoutMap_Action(); });
  AddMenuHandler("FileSaveAsImage", [this](int) { return _FileSaveAsImage_Action(); });
  AddMenuHandler("SequenceSearchSelection", [this](int) { return _SequenceSearchSelection_Action(); });
  AddMenuHandler("WindowSequenceView", [this](int) { return _WindowSequenceView_Action(); });
}

// Works in two stages: closing is offered at once, the rest only when results exist. Items are
// never disabled here, so a condition that fails just leaves its item as the menu update set it.
void ListWindow::Event_EnableMenuItems() {
  // EnableMenuItem may yield no item, so the check mark is set only on one it returned.
  const auto enableChecked = [this](const char* name, bool checked) {
    if (rb::MenuItem* item = EnableMenuItem(name)) item->SetChecked(checked);
  };
  EnableMenuItem("FileClose");
  // Without a result array there are no rows to sort, print or export, so FileClose stays the only
  // command enabled.
  if (!m_data.m_resultArray) return;
  EnableMenuItem("WindowInformation");
  if (infoWdw) EnableMenuItem("EditAddtoInformation");
  EnableMenuItem("WindowSequenceView");
  EnableMenuItem("SequenceSetOrigin");
  EnableMenuItem("SequenceEditMarker");
  EnableMenuItem("SequenceSearchSelection");
  EnableMenuItem("FilePageSetup");
  EnableMenuItem("FilePrint");
  EnableMenuItem("FilePrintWithoutMap");
  EnableMenuItem("FileSaveAsText");
  EnableMenuItem("FileSaveAsTextWithoutMap");
  EnableMenuItem("FileSaveAsImage");
  // The sequence is tested on its own, since results alone don't promise one; with none the item
  // is enabled but unchecked.
  enableChecked("SequenceReverse", m_data.sequence && m_data.sequence->IsReversed());
  // Circular and Linear take opposite marks from one flag, so exactly one is checked. Choosing the
  // checked one does nothing, as changeTopology returns early.
  enableChecked("SequenceCircular", m_data.circular);
  enableChecked("SequenceLinear", !m_data.circular);
  // A negative row means no selected row names a result; the handler makes the same test before it
  // indexes the results.
  if (SelectedEnzymeRow() >= 0) EnableMenuItem("SequenceAddMarkerbyEnzyme");
  EnableMenuItem("ViewSort");
  enableChecked("ViewHideZero", m_data.hideZero);
  enableChecked("ViewPackIsoschizomers", m_data.m_packIsoschizomer);
  // The numbers are the sort types the handlers below pass to SortResult: 1 name, 2 count, 3 map.
  // With sortType 2, only SortCount is checked.
  enableChecked("SortName", m_data.sortType == 1);
  enableChecked("SortCount", m_data.sortType == 2);
  enableChecked("SortMap", m_data.sortType == 3);
}

bool ListWindow::_FileClose_Action() {
  Close();
  return true;
}

// The preference is written after the switch and from the data, so it records the state actually
// reached, even if SetHideZero turned the change down.
bool ListWindow::_ViewHideZero_Action() {
  ShowHideZero(!m_data.hideZero);
  if (m_preferences) m_preferences->SetHideZero(m_data.hideZero);
  return true;
}

// SortResult ignores a type that is already current, so choosing the checked order again costs no
// sort. The true asks for the lists to be updated afterwards.
bool ListWindow::_SortName_Action() {
  SortResult(1, true);
  return true;
}

bool ListWindow::_SortCount_Action() {
  SortResult(2, true);
  return true;
}

bool ListWindow::_SortMap_Action() {
  SortResult(3, true);
  return true;
}

// Passes the opposite of the current state; PackIsoschizomer makes new row drawers only if the
// data accepts the change.
bool ListWindow::_ViewPackIsoschizomers_Action() {
  PackIsoschizomer(!m_data.m_packIsoschizomer, true);
  return true;
}
