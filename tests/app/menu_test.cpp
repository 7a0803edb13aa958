// The shared menu bar against its golden text, and the Window menu's list
// of open windows: adding, removing, reusing hidden members, the check mark.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/apptestsupport.h"
#include "app/cwindowmenu.h"
#include "app/menu.h"
#include "support/filebytes.h"

namespace {

const char* KindName(rb::MenuItem::Kind kind) {
  switch (kind) {
    case rb::MenuItem::kQuit:
      return "Quit";
    case rb::MenuItem::kPreferences:
      return "Prefs";
    case rb::MenuItem::kAbout:
      return "About";
    default:
      return "Item";
  }
}

// One line per item, indented by depth: Name | "Text" | "Shortcut" | Auto | class [| Index].
void Dump(const rb::MenuItem& item, int depth, std::ostringstream& out) {
  for (int i = 0; i < item.Count(); ++i) {
    const rb::MenuItem& child = *item.Item(i);
    out << std::string(depth * 2, ' ') << child.Name() << " | \"" << child.Text() << "\" | \""
        << child.KeyboardShortcut() << "\" | " << (child.AutoEnable() ? "Auto" : "-") << " | "
        << KindName(child.ItemKind());
    if (child.Index() >= 0) out << " | " << child.Index();
    out << "\n";
    Dump(child, depth + 1, out);
  }
}

using testsupport::FileBytes;

// The members of the Window menu's list: text, or "(hidden)".
std::vector<std::string> WindowList() {
  std::vector<std::string> shown;
  for (int i = 0; rb::MenuItem* member = Menu::Item("WindowMenu", i); ++i)
    shown.push_back(member->Visible() ? member->Text() : "(hidden)");
  return shown;
}

TEST(MenuBar, MatchesItsGoldenText) {
  Menu fresh;
  std::ostringstream dump;
  Dump(fresh, 0, dump);
  EXPECT_EQ(dump.str(), FileBytes(TestData("menubar.golden")));
}

TEST(MenuBar, TheSharedBarIsBuiltOnceAndLooksUpByName) {
  // One bar for every caller: a change made through one look-up is seen by
  // the next.
  rb::MenuItem* sortMap = Menu::Item("SortMap");
  ASSERT_NE(sortMap, nullptr);
  const bool wasChecked = sortMap->Checked();
  sortMap->SetChecked(!wasChecked);
  EXPECT_EQ(Menu::Shared()->Find("SortMap")->Checked(), !wasChecked);
  sortMap->SetChecked(wasChecked);
  // Two separators share a name: the File menu's comes first.
  ASSERT_NE(Menu::Item("UntitledItem"), nullptr);
  EXPECT_EQ(Menu::Item("UntitledItem")->Parent()->Name(), "UntitledMenu14");
  EXPECT_EQ(Menu::Item("SortMap")->Parent()->Name(), "ViewSort");
}

class WindowMenuList : public ::testing::Test {
 protected:
  rb::Window* NewWindow(const std::string& title) {
    windows.push_back(std::make_unique<rb::Window>(100, 50, title));
    return windows.back().get();
  }
  std::vector<std::unique_ptr<rb::Window>> windows;
};

TEST_F(WindowMenuList, AddRemoveAndReuse) {
  CWindowMenu menu;
  EXPECT_EQ(WindowList().front(), "<none>");
  rb::Window* a = NewWindow("Map: a");
  rb::Window* b = NewWindow("Map: b");
  rb::Window* c = NewWindow("Map: c");
  EXPECT_TRUE(menu.AddWindow(a));
  EXPECT_TRUE(menu.AddWindow(b));
  EXPECT_TRUE(menu.AddWindow(c));
  EXPECT_FALSE(menu.AddWindow(b)) << "a window is listed once";
  std::vector<std::string> shown = WindowList();
  const size_t members = shown.size();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
            (std::vector<std::string>{"Map: a", "Map: b", "Map: c"}));

  // A title changed later is not followed.
  a->SetTitle("Map: renamed");
  EXPECT_EQ(WindowList()[0], "Map: a");

  EXPECT_TRUE(menu.RemoveWindow(a));
  EXPECT_FALSE(menu.RemoveWindow(a));
  shown = WindowList();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
            (std::vector<std::string>{"Map: b", "Map: c", "(hidden)"}));

  rb::Window* d = NewWindow("Map: d");
  EXPECT_TRUE(menu.AddWindow(d));
  EXPECT_EQ(WindowList().size(), members) << "the hidden member is reused, none is made";
  EXPECT_EQ(WindowList()[2], "Map: d");

  for (rb::Window* w : {b, c, d}) EXPECT_TRUE(menu.RemoveWindow(w));
  EXPECT_EQ(WindowList()[0], "<none>");
  EXPECT_FALSE(Menu::Item("WindowMenu", 0)->Checked());
  EXPECT_EQ(menu.GetCount(), 0);
}

TEST_F(WindowMenuList, TheFrontWindowIsCheckedAndAChoiceBringsItsWindowForward) {
  CWindowMenu menu;
  rb::Window* a = NewWindow("A");
  rb::Window* b = NewWindow("B");
  menu.AddWindow(a);
  menu.AddWindow(b);
  a->Show();
  b->Show();
  menu.Enable();
  EXPECT_FALSE(Menu::Item("WindowMenu", 0)->Checked());
  EXPECT_TRUE(Menu::Item("WindowMenu", 1)->Checked());
  EXPECT_TRUE(Menu::Item("WindowMenu", 1)->Enabled());

  menu.SelectMenu(0);
  menu.Enable();
  EXPECT_EQ(rb::Window::FrontWindow(), a);
  EXPECT_TRUE(Menu::Item("WindowMenu", 0)->Checked());
  EXPECT_FALSE(Menu::Item("WindowMenu", 1)->Checked());
  menu.SelectMenu(2);  // no such entry: nothing happens
  menu.SelectMenu(-1);
  EXPECT_EQ(rb::Window::FrontWindow(), a);
}

}  // namespace
