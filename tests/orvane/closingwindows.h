// Checks that a window which is closing is gone for the user: it neither
// shows nor is named in the Window menu; and reads the Window menu's entries.
#pragma once

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>

#include "app/menu.h"
#include "framework/menuitem.h"
#include "framework/window.h"

namespace testsupport {

// The entries the Window menu shows, read from the menu's members.
inline std::multiset<std::string> WindowMenuEntries() {
  std::multiset<std::string> entries;
  for (rb::MenuItem* member : Menu::ListMembers("WindowMenu"))
    if (member->Visible() && member->Text() != "<none>") entries.insert(member->Text());
  return entries;
}

// The real top-level widgets and the menu's members are read, not
// rb::Window::Windows(), which passes closing windows over.
inline void ExpectNoClosingWindowShownOrListed() {
  std::multiset<std::string> open;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* w = qobject_cast<rb::Window*>(top);
    if (w == nullptr) continue;
    if (w->IsClosing()) {
      EXPECT_FALSE(w->isVisible()) << w->Title() << " shows while it closes";
    } else {
      open.insert(w->Title());
    }
  }
  for (const std::string& entry : WindowMenuEntries()) {
    const auto found = open.find(entry);
    EXPECT_TRUE(found != open.end()) << entry << " is listed in the Window menu but names no open window";
    if (found != open.end()) open.erase(found);
  }
}

}  // namespace testsupport
