#include "app/multiseqselectorwdw.h"

#include "app/app.h"
#include "app/listwindowopener.h"
#include "app/menu.h"
#include "core/dnaseqloader.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

MultiSeqSelectorWdw::MultiSeqSelectorWdw() : rb::Window(215, 226, "Multi Sequence", kDocument) {
  // Every top-level window here carries the shared menu bar: with the
  // selector in front the application window may be hidden.
  SetMenuBar(Menu::Shared());
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(true);
  // A close box, but no minimize or maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  CreateControls();
  AddMenuHandlers();
  RaiseOpen();
}

void MultiSeqSelectorWdw::CreateControls() {
  OpenBtn_ = new rb::PushButton(this, "OpenBtn", 20, 8, 50, 20, "Open");
  OpenBtn_->SetDefault(true);
  OpenBtn_->SetTextFont("System", 10);
  OpenBtn_->Action = [this] { OpenBtn_Action(); };

  NameList_ = new rb::Listbox(this, "NameList", 0, 37, 215, 174);
  NameList_->SetHasHeading(false);
  NameList_->SetSelectionType(rb::Listbox::kSingle);
  NameList_->SetTextFont("System", 12);
  NameList_->SetLocks(true, true, true, true);
  NameList_->Change = [this] { NameList_Change(); };
  NameList_->DoubleClick = [this] { NameList_DoubleClick(); };
}

void MultiSeqSelectorWdw::NameList_Change() { OpenBtn_->SetEnabled(NameList_->ListIndex() > -1); }

void MultiSeqSelectorWdw::NameList_DoubleClick() {
  if (NameList_->ListIndex() > -1) OpenBtn_->Push();
}

void MultiSeqSelectorWdw::OpenBtn_Action() {
  if (NameList_->ListIndex() > -1) openListWindow(NameList_->ListIndex());
}

void MultiSeqSelectorWdw::AddMenuHandlers() {
  AddMenuHandler("FileClose", [this](int) { return _FileClose_Action(); });
}

void MultiSeqSelectorWdw::Event_Close() {
  if (App* app = TheApp()) app->RemoveWindowFromMenu(this);
}

void MultiSeqSelectorWdw::Event_EnableMenuItems() {
  if (rb::MenuItem* item = Menu::Item("FileClose")) item->Enable();
}

bool MultiSeqSelectorWdw::_FileClose_Action() {
  Close();
  return true;
}

void MultiSeqSelectorWdw::Open(const std::shared_ptr<DNASeqLoader>& loader) {
  if (!loader || loader->GetCount() < 1) return;
  // Listing the records yields: the window runs it as a job.
  rb::Job job(this);
  m_loader = loader;
  m_wdw.assign(static_cast<size_t>(loader->GetCount()), nullptr);
  SetTitle("Select: " + rb::ShownEscaped(loader->GetFileName()));
  NameList_->DeleteAllRows();
  // A row shows its record's name escaped, as the titles do: a right-to-left
  // override in it reversed the row (U+202E "A1" read "1A"). A row opens
  // its record by place, so the record keeps its own name.
  for (int32_t i = 0; i < loader->GetCount(); ++i) {
    NameList_->AddRow(rb::ShownEscaped(loader->GetName(i)));
    rb::YieldToScheduler();
  }
  NameList_->SetListIndex(0);
  Show();
}

void MultiSeqSelectorWdw::openListWindow(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(m_wdw.size())) return;
  QPointer<rb::Window>& slot = m_wdw[static_cast<size_t>(index)];
  if (slot) {
    slot->Show();
    slot->BringToFront();
    return;
  }
  slot = OpenListWindow(m_loader, index, this);
}

void MultiSeqSelectorWdw::CloseListWindow(rb::Window* w) {
  // The search through the slots yields: the window runs it as a job.
  rb::Job job(this);
  for (size_t i = m_wdw.size(); i-- > 0;) {
    if (m_wdw[i].data() == w) {
      m_wdw[i] = nullptr;
      return;
    }
    rb::YieldToScheduler();
  }
}

rb::Window* MultiSeqSelectorWdw::ListWindowOf(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_wdw.size())) return nullptr;
  return m_wdw[static_cast<size_t>(index)].data();
}
