/*
 * Runs a document window whose enzyme list and map list scroll together over the same rows. The
 * constructor creates the controls and then raises the open event, whose handler loads the shared
 * preferences, connects the lists to their panes and scrollbars and paints them. Closing saves the
 * window size, closes the child windows and takes the window out of the application's menu and the
 * selector.
 */
#include "listwindow/listwindow.h"

#include "app/app.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "core/dnasequence.h"
#include "foundation/cmultiobject.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/keyboard.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/enzymedrawer.h"
#include "listwindow/resultmapdrawer.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

int KeyboardModifiers() {
  return (rb::Keyboard::AsyncShiftKey() ? ListWindow::kShiftKey : 0) |
         (rb::Keyboard::AsyncCommandKey() || rb::Keyboard::AsyncControlKey() ? ListWindow::kCommandKey : 0) |
         (rb::Keyboard::AsyncOptionKey() ? ListWindow::kOptionKey : 0);
}
// One source serves every list window; SetModifierSource replaces it, and passing null brings the
// keyboard back.
int (*modifierSource)() = &KeyboardModifiers;

// Window numbers when no application object runs (tools and tests).
int32_t NextLocalWindowId() {
  static int32_t counter = 0;
  return ++counter;
}

const rb::Color kEvenRow = rb::RGB(255, 255, 255);
const rb::Color kOddRow = rb::RGB(238, 238, 238);

}  // namespace

ListWindow::ListWindow() : rb::Window(kDesignWidth, kDesignHeight, "Untitled", kDocument) {
  SetMenuBar(Menu::Shared());
  SetMinimumSize(300, 200);
  SetMaximumSize(32000, 32000);
  SetResizable(true);
  CreateControls();
  AddMenuHandlers();
  // Must follow CreateControls, because Event_Open dereferences the lists and scrollbars.
  RaiseOpen();
}

ListWindow::~ListWindow() {
  // The lists keep their drawers; the map drawer refers to this window's
  // document, so it goes first.
  if (MapList_) MapList_->SetDrawer(nullptr);
  if (EnzymeList_) EnzymeList_->SetDrawer(nullptr);
}

void ListWindow::SetModifierSource(int (*modifiersDown)()) {
  modifierSource = modifiersDown ? modifiersDown : &KeyboardModifiers;
}

int ListWindow::ModifiersDown() { return modifierSource(); }

void ListWindow::Event_Open() {
  // Settings: the shared object of the preferences tree; without an
  // application the window keeps a tree of its own that reaches no file.
  m_preferences = ListWindowPrefIn(*PreferencesTree());
  // m_data gets the preferences before ReadSettings is called on it below.
  m_data = ListWindowData(m_preferences);
  // The size is restored before the lists' widths are read further down.
  m_preferences->RestoreWindowSize(*this);
  windowId = TheApp() ? TheApp()->NewWindowId() : NextLocalWindowId();
  m_selectorWdw = nullptr;
  infoWdw.reset();
  m_data.ReadSettings();
  cursorFixed = false;
  m_selectStart = -1;

  MapList_->SetBasePane(MapListBase_);
  EnzymeList_->SetBasePane(EnzymeListBase_);
  HorizontalScrollbar_->AddTargetView(MapList_);
  VerticalScrollbar_->AddTargetView(MapList_);
  VerticalScrollbar_->AddTargetView(EnzymeList_);
  for (GraphicList* list : {EnzymeList_, MapList_}) {
    // Both lists need the same row height, or an enzyme and its map would drift apart under the
    // shared vertical scrollbar.
    list->mRowHeight = 20;
    list->mWidth = list->Control::Width();
    list->mBGColor[0] = kEvenRow;
    list->mBGColor[1] = kOddRow;
    list->mDepth = 16;
  }
  // The enzyme list has no horizontal scrollbar, so scrolling sideways moves the maps alone.
  EnzymeList_->SetScrollBar(nullptr, VerticalScrollbar_);
  MapList_->SetScrollBar(HorizontalScrollbar_, VerticalScrollbar_);
  MapList_->SetLineWidth(0.5);
  updateLists();
}

void ListWindow::updateLists() {
  EnzymeList_->Update(true);
  MapList_->Update(true);
}

void ListWindow::Event_Resized() {
  updateLists();
  InfoPane_->Refresh();
}

void ListWindow::Event_Activate() {
  active = true;
  rb::EnableMenuItems();
}

void ListWindow::Event_Deactivate() { active = false; }

void ListWindow::Event_Close() {
  if (m_preferences) {
    m_preferences->SaveWindowSize(*this);
    // Flushed after the size is stored, so that the new size is included. Without an application
    // there is nothing to flush.
    if (TheApp()) TheApp()->FlushPreferences();
  }
  if (seqWdw) seqWdw->Close();
  if (infoWdw) infoWdw->Close();
  if (TheApp()) TheApp()->RemoveWindowFromMenu(this);
  forgetSelector();
}

void ListWindow::closeChildren() {
  if (infoWdw) infoWdw->Close();
  if (seqWdw) seqWdw->Close();
}

void ListWindow::forgetSelector() {
  if (m_selectorWdw) m_selectorWdw->CloseListWindow(this);
}

std::string ListWindow::GetName() const { return m_data.sequence ? m_data.sequence->GetName() : std::string(); }

void ListWindow::SeqWindowClosed(rb::Window* w) {
  // Compares first, so a notice about some other window leaves the current reference in place.
  if (seqWdw.Is(w)) seqWdw.reset();
}

void ListWindow::InfoWindowClosed(rb::Window* w) {
  if (infoWdw.Is(w)) infoWdw.reset();
}

int ListWindow::SelectedEnzymeRow() const {
  const int row = EnzymeList_->GetSelectedRow();
  // The list's selection can lie outside the rows now shown; such a row is answered as -1, like no
  // selection.
  return IsRow(row) ? row : -1;
}

// Checks against the shown rows, not the number of results held.
bool ListWindow::IsRow(int row) const { return row >= 0 && row < m_data.ShownRowCount(); }
