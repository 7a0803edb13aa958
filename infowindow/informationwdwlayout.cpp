// The information window's controls: made in a fixed order at the pixels of
// the window's design size, with the window edges each keeps its distance
// to, the tab each shows on, and their events bound to the window's handlers.
#include "framework/bevelbutton.h"
#include "framework/canvas.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/tabpanel.h"
#include "infowindow/informationwdw.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"

namespace {

// A scrollbar of a grid pane: its unit is one cell, it moves while dragged.
template <class Bar>
Bar* PaneScrollbar(InformationWdw* w, const char* name, int left, int top, int width, int height) {
  auto* bar = new Bar(w, name, left, top, width, height);
  bar->SetMinimum(0);
  bar->SetMaximum(100);
  bar->SetValue(0);
  bar->SetLineStep(1);
  bar->SetPageStep(20);
  bar->SetLiveScroll(true);
  return bar;
}

rb::BevelButton* GroupButton(InformationWdw* w, const char* name, int left, const char* caption) {
  auto* b = new rb::BevelButton(w, name, left, 4, 30, 20, caption);
  // A click must not take the keyboard focus from the enzyme list, or Backspace and Delete would
  // stop reaching EnzymeList_KeyDown.
  b->setFocusPolicy(Qt::NoFocus);
  b->SetTextFont("System", 9);
  return b;
}

}  // namespace

// Runs in the constructor before RaiseOpen, because Event_Open uses the panes, scrollbars and
// bases without null checks. SetLocks takes left, top, right, bottom; a true edge keeps its
// distance when the window is resized.
void InformationWdw::CreateControls() {
  EnzymeList_ = new rb::Listbox(this, "EnzymeList", -1, 30, 122, 170, 2);
  EnzymeList_->SetLocks(true, true, false, true);
  // Column 1 gets 20 pixels for the row mark that showGroups sets.
  EnzymeList_->SetColumnWidths(",20");
  EnzymeList_->SetHasHeading(false);
  EnzymeList_->SetSelectionType(rb::Listbox::kSingle);
  EnzymeList_->SetTextFont("System", 10);

  // The captions stand in the order of the Tab enum, since Value() is compared with it and
  // SetTabPage takes its values. The panel runs one pixel past the design size: 126 + 586 = 712
  // against 711, and -1 + 202 = 201 against 200.
  TabPanel1_ = new rb::TabPanel(this, "TabPanel1", 126, -1, 586, 202, {"Enzyme Information", "Length Info.", "Map"});
  TabPanel1_->SetLocks(true, true, true, true);
  TabPanel1_->SetTextFont("System", 9);

  // A one-pixel marker locked to the right and bottom edges. Event_Open hands it to SetBasePane,
  // so the 115 by 54 given to InfoPane_ is only a starting size.
  InfoPaneBase_ = new rb::Canvas(this, "InfoPaneBase", 705, 184, 1, 1);
  InfoPaneBase_->SetLocks(false, false, true, true);
  InfoPaneBase_->SetTabPage(TabPanel1_, kLengthTab);
  InfoPane_ = new CGridPane(this, "InfoPane", 131, 23, 115, 54);
  InfoPane_->SetTabPage(TabPanel1_, kLengthTab);
  InfoHorScrollbar_ = PaneScrollbar<HScrollbar>(this, "InfoHorScrollbar", 131, 185, 566, 16);
  InfoHorScrollbar_->SetLocks(true, false, true, true);
  InfoHorScrollbar_->SetTabPage(TabPanel1_, kLengthTab);

  // No base canvas here: locks on four edges stretch the map itself, and ImageOfWindow takes its
  // current width for the map image.
  MapPane_ = new rb::Canvas(this, "MapPane", 131, 23, 573, 169);
  MapPane_->SetLocks(true, true, true, true);
  MapPane_->SetTabPage(TabPanel1_, kMapTab);

  // Lies one pixel left of the vertical scrollbar at 696; the length pane has no such bar and
  // reaches to 705.
  EnzymeInfoBase_ = new rb::Canvas(this, "EnzymeInfoBase", 695, 183, 1, 1);
  EnzymeInfoBase_->SetLocks(false, false, true, true);
  EnzymeInfoBase_->SetTabPage(TabPanel1_, kEnzymeTab);
  EnzymeInfo_ = new CGridPane(this, "EnzymeInfo", 131, 23, 115, 54);
  EnzymeInfo_->SetTabPage(TabPanel1_, kEnzymeTab);
  EInfoHorScrollbar_ = PaneScrollbar<HScrollbar>(this, "EInfoHorScrollbar", 131, 185, 566, 16);
  EInfoHorScrollbar_->SetLocks(true, false, true, true);
  EInfoHorScrollbar_->SetTabPage(TabPanel1_, kEnzymeTab);

  GroupPopup_ = new rb::PopupMenu(this, "GroupPopup", 4, 4, 45, 20);
  GroupPopup_->SetTextFont("System", 9);
  // Gaps of six pixels: the popup ends at 4 + 45 = 49, NEW runs from 55 to 85, DEL starts at 91.
  NewGroupBtn_ = GroupButton(this, "NewGroupBtn", 55, "NEW");
  DelGroupBtn_ = GroupButton(this, "DelGroupBtn", 91, "DEL");

  EInfoVerScrollbar_ = PaneScrollbar<VScrollbar>(this, "EInfoVerScrollbar", 696, 23, 16, 163);
  EInfoVerScrollbar_->SetLocks(false, true, true, true);
  EInfoVerScrollbar_->SetTabPage(TabPanel1_, kEnzymeTab);

  // Events.
  EnzymeList_->Open = [this] {
    // The same type EnzymeList_DropObject asks for; change the two together, or dragged enzymes
    // are no longer added.
    EnzymeList_->AcceptMacDataDrop("EFnd");
    EnzymeList_->AcceptFileDrop();
  };
  EnzymeList_->KeyDown = [this](const std::string& key) { return EnzymeList_KeyDown(key); };
  EnzymeList_->DropObject = [this](const rb::DragItem& item) { EnzymeList_DropObject(item); };
  EnzymeList_->Change = [this] { EnzymeList_Change(); };
  InfoPane_->OnUpdate = [this] { InfoPane_Update(); };
  InfoPane_->OnPaint = [this](CDrawTool& tool, int x, int y, int w, int h) { InfoPane_Paint(tool, x, y, w, h); };
  InfoPane_->MouseWheel = [this](int, int, int dx, int dy) { return InfoPane_MouseWheel(dx, dy); };
  MapPane_->Paint = [this](rb::Graphics* g) { MapPane_Paint(g); };
  EnzymeInfo_->OnPaint = [this](CDrawTool& tool, int x, int y, int w, int h) { EnzymeInfo_Paint(tool, x, y, w, h); };
  EnzymeInfo_->OnUpdate = [this] { EnzymeInfo_Update(); };
  EnzymeInfo_->MouseWheel = [this](int, int, int dx, int dy) { return EnzymeInfo_MouseWheel(dx, dy); };
  GroupPopup_->Change = [this] { GroupPopup_Change(); };
  NewGroupBtn_->Action = [this] { NewGroupBtn_Action(); };
  DelGroupBtn_->Action = [this] { DelGroupBtn_Action(); };
}
