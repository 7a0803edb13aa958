// MultiSeqSelectorWdw: the window that lists the records of a file holding
// several sequences. The user picks one and opens it; each record has at
// most one list window at a time: asking again brings that window forward
// instead of searching again. List windows report their closing through
// CloseListWindow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPointer>

#include "framework/listbox.h"
#include "framework/pushbutton.h"
#include "framework/window.h"

class DNASeqLoader;

class MultiSeqSelectorWdw : public rb::Window {
  Q_OBJECT

 public:
  MultiSeqSelectorWdw();

  void NameList_Change();
  void NameList_DoubleClick();
  void OpenBtn_Action();
  void AddMenuHandlers();
  void Event_Close() override;
  void Event_EnableMenuItems() override;
  bool _FileClose_Action();

  // Fills the list with the loader's record names, selects the first and
  // shows the window; a loader of no record leaves it hidden and empty.
  void Open(const std::shared_ptr<DNASeqLoader>& loader);
  // Opens the list window of record index, or brings its open one forward.
  void openListWindow(int32_t index);
  // A list window closes or takes another sequence: its record has no
  // window any more. A window held by no record changes nothing.
  void CloseListWindow(rb::Window* w);

  // The list window open for record index, or nullptr.
  rb::Window* ListWindowOf(int32_t index) const;
  rb::PushButton* OpenBtn() const { return OpenBtn_; }
  rb::Listbox* NameList() const { return NameList_; }

 private:
  void CreateControls();

  rb::PushButton* OpenBtn_ = nullptr;
  rb::Listbox* NameList_ = nullptr;
  std::shared_ptr<DNASeqLoader> m_loader;
  std::vector<QPointer<rb::Window>> m_wdw;
};
