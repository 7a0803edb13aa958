// CWindowMenu: the list of open document windows at the end of the Window
// menu. Member i of the item list "WindowMenu" shows listed window i by the
// title it had when it was added; members past the listed windows are
// hidden and reused by the next window added, and with no window listed the
// head shows "<none>". Choosing a member brings its window forward; the
// front window's member is checked.
#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

#include "framework/window.h"

class CWindowMenu {
 public:
  CWindowMenu();

  // Brings listed window index forward; an index outside the list does nothing.
  void SelectMenu(int32_t index);
  // False when w is already listed, or closing: a closing window is never
  // listed, so it is neither shown nor counted.
  bool AddWindow(rb::Window* w);
  // False when w is not listed.
  bool RemoveWindow(rb::Window* w);
  void Clear();
  int32_t GetCount() const { return static_cast<int32_t>(wdwArray.size()); }
  // At every menu update: enables the listed windows' members and checks the
  // front window's.
  void Enable();

 private:
  std::vector<QPointer<rb::Window>> wdwArray;
  int32_t menuCount = 1;  // members of the item list, the head included
};
