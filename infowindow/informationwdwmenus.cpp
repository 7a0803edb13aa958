// The information window's menu commands: the handlers it binds by item
// name and the enabling that follows the showing tab and the enzyme list's
// selection. Enabling only ever enables; the menu update starts from
// disabled items.
#include "framework/listbox.h"
#include "framework/menuitem.h"
#include "framework/tabpanel.h"
#include "infowindow/informationwdw.h"

void InformationWdw::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this](int) { return _FileClose_Action(); });
  AddMenuHandler("EditClear", [this](int) { return _EditClear_Action(); });
  AddMenuHandler("FilePageSetup", [this](int) { return _FilePageSetup_Action(); });
  AddMenuHandler("FilePrint", [this](int) { return _FilePrint_Action(); });
  AddMenuHandler("EditCopy", [this](int) { return _EditCopy_Action(); });
  AddMenuHandler("FileSaveAsText", [this](int) { return _FileSaveAsText_Action(); });
}

// Save As Image is enabled by its rule once the window handles it.
void InformationWdw::Event_EnableMenuItems() {
  rb::MenuItem* bar = MenuBarModel();
  if (!bar) return;
  const auto enable = [this, bar](const char* name) {
    if (!HasMenuHandler(name)) return;
    if (rb::MenuItem* item = bar->Find(name)) item->Enable();
  };
  const int tab = TabPanel1_->Value();
  enable("FileClose");
  enable("FilePageSetup");
  enable("FilePrint");
  enable("FileSaveAsImage");
  if (tab != kMapTab) enable("FileSaveAsText");
  if (tab == kEnzymeTab) enable("EditCopy");
  if (EnzymeList_->SelCount() > 0) enable("EditClear");
}

// Both answer False: the application has no handler for either.
bool InformationWdw::_FileClose_Action() {
  Close();
  return false;
}

bool InformationWdw::_EditClear_Action() {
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
