#include "infowindow/informationwdw.h"

#include "app/app.h"
#include "app/filetypes1.h"
#include "app/listwindowowner.h"
#include "app/menu.h"
#include "foundation/cmultiobject.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/dragitem.h"
#include "framework/job.h"
#include "framework/keyboard.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/tabpanel.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/enzymenamefile.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/viewenvironment.h"

InformationWdw::InformationWdw() : rb::Window(kDesignWidth, kDesignHeight, "Untitled", kDocument) {
  SetMenuBar(Menu::Shared());
  SetMinimumSize(350, 100);
  SetMaximumSize(32000, 32000);
  SetResizable(true);
  groups_.SetListener(this);
  CreateControls();
  AddMenuHandlers();
  RaiseOpen();
}

InformationWdw::~InformationWdw() { groups_.SetListener(nullptr); }

void InformationWdw::Event_Open() {
  // Settings: the shared object of the preferences tree; without an
  // application the window keeps a tree of its own that reaches no file.
  preferences_ = InfoWdwPrefIn(*PreferencesTree());
  preferences_->RestoreWindowSize(*this);

  // The grid panes start 2 pixels lower; their bottom-right corners stay
  // where the base canvases mark them.
  InfoPane_->SetTop(InfoPane_->Top() + 2);
  EnzymeInfo_->SetTop(EnzymeInfo_->Top() + 2);

  InfoHorScrollbar_->AddTargetView(InfoPane_);
  InfoPane_->SetScrollBar(InfoHorScrollbar_, nullptr);
  InfoPane_->SetPaperSize(0, 0);
  InfoPane_->SetBasePane(InfoPaneBase_);
  fontName_ = TheApp() ? TheApp()->GetDefaultInfoFixedFont() : ViewEnvironment::FixedFont();
  textSize_ = TheApp() ? TheApp()->GetDefaultInfoFixedFontSize() : ViewEnvironment::FixedFontSize();
  groups_.NewGroup();
  InfoPane_->SetFont(fontName_, textSize_);
  InfoPane_->Initialize();

  EInfoHorScrollbar_->AddTargetView(EnzymeInfo_);
  EInfoVerScrollbar_->AddTargetView(EnzymeInfo_);
  EnzymeInfo_->SetScrollBar(EInfoHorScrollbar_, EInfoVerScrollbar_);
  EnzymeInfo_->SetPaperSize(0, 0);
  EnzymeInfo_->SetBasePane(EnzymeInfoBase_);
  EnzymeInfo_->SetFont(fontName_, textSize_);
  EnzymeInfo_->Initialize();
  double cellWidth = 0, cellHeight = 0;
  EnzymeInfo_->GetGridSize(cellWidth, cellHeight);
  if (cellHeight > 0) ratioJText_ = (cellHeight + 1) / cellHeight;
}

void InformationWdw::SetListWindow(ListWindowOwner* owner) {
  lstWdw_ = owner;
  SetTitle("Information: " + (owner ? rb::ShownEscaped(owner->GetName()) : std::string()));
  OpenBeside(owner ? owner->OwnerWindow() : nullptr);
}

InformationWdw::OwnerFacts InformationWdw::ownerFacts() const {
  if (!lstWdw_) return {};
  return {lstWdw_->GetName(), lstWdw_->GetSeqLength(), lstWdw_->IsCircular(), lstWdw_->Enzyme()};
}

void InformationWdw::SetResult(std::shared_ptr<const FindResultArray> results, const std::string& name) {
  groups_.SetSource(std::move(results));
  if (name.empty()) return;
  AppendData(name);
  EnzymeList_->SetFocus();
}

// The list window feeds the window inside a job of its own; the table the
// enzyme adds is laid out with yields, as a job of this window however the
// call comes.
bool InformationWdw::AppendData(const std::string& name) {
  const rb::Job job(this);
  return groups_.AppendData(name);
}

void InformationWdw::Event_Resized() {
  InfoPane_->Update(false);
  EnzymeInfo_->Update(false);
}

void InformationWdw::Event_Activate() { rb::EnableMenuItems(); }

void InformationWdw::Event_Close() {
  if (preferences_) {
    preferences_->SaveWindowSize(*this);
    if (TheApp()) TheApp()->FlushPreferences();
  }
  if (lstWdw_) {
    lstWdw_->InfoWindowClosed(this);
    lstWdw_ = nullptr;
  }
  if (TheApp()) TheApp()->RemoveWindowFromMenu(this);
}

// ---- the current group's table

// The table is built apart and put in place whole: building yields to the
// event loop, which may repaint the panes meanwhile. A change of the group
// delivered in those yields makes a table of its own and puts it in place
// first; the older one is then dropped.
void InformationWdw::makeLength() {
  const int32_t seqLength = lstWdw_ ? lstWdw_->GetSeqLength() : 0;
  const bool circular = lstWdw_ && lstWdw_->IsCircular();
  const uint64_t begun = ++lengthTablesBegun_;
  FragmentLengthTable table = MakeFragmentLengths(groups_.Data(), seqLength, circular);
  if (begun != lengthTablesBegun_) return;
  table_ = std::move(table);
  makeSelected();
  InfoPane_->Update(true);
  MapPane_->Refresh();
}

void InformationWdw::makeSelected() {
  const int32_t row = groups_.SelectedRow();
  if (row < 0 || row >= groups_.Count()) {
    selected_.assign(table_.length.size(), false);
    return;
  }
  const int32_t seqLength = lstWdw_ ? lstWdw_->GetSeqLength() : 0;
  const bool circular = lstWdw_ && lstWdw_->IsCircular();
  selected_ = SelectedPositions(table_, *groups_.Data()[static_cast<size_t>(row)], seqLength, circular);
}

void InformationWdw::GroupContentsChanged() {
  showGroups();
  makeLength();
}

void InformationWdw::SelectionChanged() {
  showGroups();
  makeSelected();
  InfoPane_->Update(true);
  EnzymeInfo_->Update(true);
  MapPane_->Refresh();
  rb::EnableMenuItems();
}

void InformationWdw::showGroups() {
  showingGroups_ = true;
  const std::vector<std::string>& labels = groups_.Labels();
  bool sameLabels = GroupPopup_->ListCount() == static_cast<int>(labels.size());
  for (size_t i = 0; sameLabels && i < labels.size(); ++i) sameLabels = GroupPopup_->List(int(i)) == labels[i];
  if (!sameLabels) {
    GroupPopup_->DeleteAllRows();
    for (const std::string& label : labels) GroupPopup_->AddRow(label);
  }
  if (GroupPopup_->ListIndex() != groups_.CurrentGroup()) GroupPopup_->SetListIndex(groups_.CurrentGroup());

  const int32_t rows = groups_.Count();
  bool sameRows = EnzymeList_->ListCount() == rows;
  for (int32_t r = 0; sameRows && r < rows; ++r) sameRows = EnzymeList_->Cell(r, 0) == groups_.RowText(r);
  if (!sameRows) {
    EnzymeList_->DeleteAllRows();
    for (int32_t r = 0; r < rows; ++r) EnzymeList_->AddRow({groups_.RowText(r), groups_.RowMark(r)});
  } else {
    for (int32_t r = 0; r < rows; ++r) EnzymeList_->SetCell(r, 1, groups_.RowMark(r));
  }
  if (EnzymeList_->ListIndex() != groups_.SelectedRow()) EnzymeList_->SetListIndex(groups_.SelectedRow());
  showingGroups_ = false;
}

// ---- the enzyme list and the group controls

// Every change of the current group yields: loading a group by name, its
// fragment lengths. So each control that changes it runs as a job of the
// window. A new group is empty, and a change of the selected row only counts
// the selected enzyme's rows again: neither yields.

bool InformationWdw::EnzymeList_KeyDown(const std::string& key) {
  if (key.size() != 1 || (key[0] != rb::Key::kBackspace && key[0] != char(rb::Key::kDelete))) return false;
  rb::Job job(this);
  groups_.DeleteSelected();
  return true;
}

// Drag data of the owner names one enzyme; a dropped text file names one
// per line. Adding a name yields (its fragment lengths), so the drop runs
// as a job of the window.
void InformationWdw::EnzymeList_DropObject(const rb::DragItem& item) {
  rb::Job job(this);
  if (item.MacDataAvailable("EFnd")) {
    groups_.AppendDragData(item.MacData("EFnd"), lstWdw_ ? lstWdw_->GetWindowId() : 0);
    return;
  }
  if (!item.FolderItemAvailable()) return;
  for (const std::string& name : EnzymeNameFile::Read(rb::FolderItem(item.Files().front()), FileTypes1::TextPlain())) {
    groups_.AppendData(name);
    rb::YieldToScheduler();
  }
}

void InformationWdw::EnzymeList_Change() {
  if (showingGroups_) return;
  groups_.SelectRow(EnzymeList_->ListIndex());
}

void InformationWdw::GroupPopup_Change() {
  if (showingGroups_) return;
  rb::Job job(this);
  groups_.SelectGroup(GroupPopup_->ListIndex());
}

void InformationWdw::NewGroupBtn_Action() {
  groups_.NewGroup();
  makeLength();
}

void InformationWdw::DelGroupBtn_Action() {
  rb::Job job(this);
  groups_.DelGroup(GroupPopup_->ListIndex());
}
