// Menu: the one menu bar of the program, shared by the application object
// and every document window. Items are known by Name; the Window and Help
// menus each end with an item list ("WindowMenu", "HelpURLMenu") whose head,
// Index 0, reads "<none>" until windows or help links fill it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/menuitem.h"

class Menu : public rb::MenuItem {
 public:
  // Builds the whole bar: the six menus and their items, in order.
  Menu();

  // The shared bar, built at the first call.
  static Menu* Shared();

  // An item of the shared bar by Name (with index >= 0: the member of an
  // item list); nullptr when there is none.
  static rb::MenuItem* Item(const std::string& name, int index = -1);
  // A new member of the item list `name` of the shared bar, placed after its
  // last member with the next Index: text "<none>", no shortcut, AutoEnable
  // False. The caller sets its text.
  static rb::MenuItem* AddListMember(const std::string& name);
  // The members of the item list `name` of the shared bar in Index order,
  // head first, after new members (made as AddListMember makes them) have
  // brought it to at least `count`; empty when there is no such list. One
  // walk of the bar however long the list: a list of thousands of help links
  // is built and updated in linear time.
  static std::vector<rb::MenuItem*> ListMembers(const std::string& name, int count = 0);

 private:
  void AddMenu(const std::string& name, const std::string& text);
  void AddItem(const std::string& parent, const std::string& name, const std::string& text, const std::string& shortcut,
               bool autoEnable, Kind kind = kPlain);
  void AddSeparator(const std::string& parent, const std::string& name, bool autoEnable);
  void AddListHead(const std::string& parent, const std::string& name);
  rb::MenuItem* Parent(const std::string& name) const;
};
