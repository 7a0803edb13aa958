// The information window's menu commands: the handlers it binds by item
// name and the enabling that follows the showing tab and the enzyme list's
// selection. Enabling only ever enables; the menu update starts from
// disabled items.
#include "framework/job.h"
#include "framework/listbox.h"
#include "framework/tabpanel.h"
#include "infowindow/informationwdw.h"

void InformationWdw::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this](int) { return _FileClose_Action(); });
  AddMenuHandler("EditClear", [this](int) { return _EditClear_Action(); });
  AddMenuHandler("FilePageSetup", [this](int) { return _FilePageSetup_Action(); });
  AddMenuHandler("FilePrint", [this](int) { return _FilePrint_Action(); });
  AddMenuHandler("EditCopy", [this](int) { return _EditCopy_Action(); });
  AddMenuHandler("FileSaveAsText", [this](int) { return _FileSaveAsText_Action(); });
  AddMenuHandler("FileSaveAsImage", [this](int) { return _FileSaveAsImage_Action(); });
}

void InformationWdw::Event_EnableMenuItems() {
  const int tab = TabPanel1_->Value();
  EnableMenuItem("FileClose");
  EnableMenuItem("FilePageSetup");
  EnableMenuItem("FilePrint");
  EnableMenuItem("FileSaveAsImage");
  if (tab != kMapTab) EnableMenuItem("FileSaveAsText");
  if (tab == kEnzymeTab) EnableMenuItem("EditCopy");
  if (EnzymeList_->SelCount() > 0) EnableMenuItem("EditClear");
}

// Both answer False: the application has no handler for either.
bool InformationWdw::_FileClose_Action() {
  Close();
  return false;
}

// Removing an enzyme remakes the group's fragment lengths, which yields.
bool InformationWdw::_EditClear_Action() {
  rb::Job job(this);
  groups_.DeleteSelected();
  return false;
}

bool InformationWdw::_FilePageSetup_Action() {
  doPageSetup();
  return true;
}

bool InformationWdw::_FilePrint_Action() {
  doPrint();
  return true;
}
