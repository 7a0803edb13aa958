/*
 * Keeps the window list and its menu items in step: position i in wdwArray matches item i.
 * menuCount tells how many items exist and does not shrink, so items beyond the listed windows are
 * hidden and reused. Adding a window appends to the list; removing one shifts the later titles
 * down one place.
 */
#include "app/cwindowmenu.h"

#include <algorithm>

#include "app/menu.h"

namespace {

constexpr char kList[] = "WindowMenu";

rb::MenuItem* Member(int32_t index) { return Menu::Item(kList, index); }

}  // namespace

CWindowMenu::CWindowMenu() {
  // The bar outlives any one list: members left by an earlier list are
  // taken over, hidden, for reuse.
  while (Member(menuCount) != nullptr) {
    // menuCount starts at 1 for the head, so this scan begins with the second item.
    rb::MenuItem* spare = Member(menuCount++);
    spare->SetVisible(false);
    spare->SetChecked(false);
    spare->SetText("");
  }
  Clear();
}

void CWindowMenu::Clear() {
  wdwArray.clear();
  if (rb::MenuItem* head = Member(0)) {
    head->SetText("<none>");
    head->SetChecked(false);
    head->SetVisible(true);
  }
}

bool CWindowMenu::AddWindow(rb::Window* w) {
  if (w->IsClosing() || std::find(wdwArray.begin(), wdwArray.end(), w) != wdwArray.end()) return false;
  wdwArray.emplace_back(w);
  const int32_t k = GetCount() - 1;
  // If the new window is the third, k is 2: item 2 is reused when menuCount is above 2, otherwise
  // a new item is added.
  rb::MenuItem* member = k < menuCount ? Member(k) : Menu::AddListMember(kList);
  if (k >= menuCount) ++menuCount;
  member->SetText(w->Title());
  member->SetVisible(true);
  return true;
}

bool CWindowMenu::RemoveWindow(rb::Window* w) {
  const auto found = std::find(wdwArray.begin(), wdwArray.end(), w);
  if (found == wdwArray.end()) return false;
  const int32_t last = GetCount() - 1;
  const int32_t i = static_cast<int32_t>(found - wdwArray.begin());
  wdwArray.erase(found);
  // No window is left, so item 0 goes back to the placeholder instead of being hidden.
  if (last < 1) {
    Clear();
    return true;
  }
  // Only titles move; check marks wait for the next Enable. Removing index 1 of four windows
  // copies titles 2 and 3 into items 1 and 2, then item 3 is hidden.
  for (int32_t j = i; j < last; ++j) Member(j)->SetText(Member(j + 1)->Text());
  rb::MenuItem* freed = Member(last);
  freed->SetVisible(false);
  freed->SetChecked(false);
  freed->SetText("");
  return true;
}

void CWindowMenu::SelectMenu(int32_t index) {
  // A QPointer turns null once its window is destroyed, so such an entry is skipped.
  if (index < 0 || index >= GetCount() || wdwArray[index].isNull()) return;
  wdwArray[index]->Show();
  wdwArray[index]->BringToFront();
}

void CWindowMenu::Enable() {
  rb::Window* front = rb::Window::FrontWindow();
  for (int32_t i = 0; i < GetCount(); ++i) {
    rb::MenuItem* member = Member(i);
    member->Enable();
    // Without the null test, an entry whose window was destroyed would count as the front window
    // when there is none.
    member->SetChecked(front != nullptr && wdwArray[i].data() == front);
  }
}
