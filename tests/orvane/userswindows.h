// The program's windows as a user has them, for tests that give them the
// user's input: a plasmid's list window, its sequence and information
// windows opened by Ctrl+E and Ctrl+I in it, and the selector of a file of
// several records.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <QPointer>

#include "app/documentread.h"
#include "app/multiseqselectorwdw.h"
#include "framework/tabpanel.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvane/threewindowsfixture.h"
#include "seqwindow/sequencewdw.h"

namespace testsupport {

struct UsersWindows {
  QPointer<ListWindow> list;
  QPointer<SequenceWdw> sequence;
  QPointer<InformationWdw> information;
  QPointer<MultiSeqSelectorWdw> selector;
};

// The list window of the plasmid pLW5386, opened as a file's; null when it
// did not open.
inline ListWindow* OpenPlasmid() {
  return ListWindow_::Open_ListWindow(ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0,
                                      nullptr);
}

// Ctrl+E and Ctrl+I typed in w.list, and the windows they opened.
inline void OpenCompanions(UsersWindows& w) {
  Type(w.list, Qt::Key_E);
  Type(w.list, Qt::Key_I);
  if (w.list->SequenceWindow()) w.sequence = dynamic_cast<SequenceWdw*>(w.list->SequenceWindow()->AsWindow());
  if (w.list->InformationWindow())
    w.information = dynamic_cast<InformationWdw*>(w.list->InformationWindow()->AsWindow());
}

// The plasmid's list window, shown, and its sequence and information
// windows opened from it (OpenCompanions); the test fails when one did not
// open.
inline void OpenPlasmidWithCompanions(UsersWindows& w) {
  w.list = OpenPlasmid();
  ASSERT_TRUE(w.list);
  w.list->Show();
  OpenCompanions(w);
  ASSERT_TRUE(w.sequence);
  ASSERT_TRUE(w.information);
}

// The information window, showing `tab`.
inline rb::Window* OnInformationTab(UsersWindows& w, int tab) {
  w.information->TabPanel1()->SetValue(tab);
  return w.information;
}

// The selector of the file of records at `path`.
inline MultiSeqSelectorWdw* OpenSelector(const std::string& path) {
  auto* selector = new MultiSeqSelectorWdw();
  selector->Open(ReadDocument(path));
  return selector;
}

}  // namespace testsupport
