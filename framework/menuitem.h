// MenuItem: the shared menu model. A menu bar is a MenuItem whose children
// are the menus; a menu's children are its items, and an item with
// children is a submenu. Items are known by Name; an item list is a set of
// siblings sharing one Name, told apart by Index. Every window that shows
// the bar builds its QMenuBar from this one model.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rb {

class MenuItem {
 public:
  // The special items the platform places itself on some systems (here
  // they stay where they are declared), and the item that closes the front
  // window, which the framework turns into a request to stop while a job of
  // the window runs.
  enum Kind { kPlain, kQuit, kPreferences, kAbout, kClose };

  explicit MenuItem(std::string name, std::string text = "", Kind kind = kPlain);
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool IsSeparator() const { return text_ == "-"; }
  Kind ItemKind() const { return kind_; }

  // Shortcut in the layouts' notation: "Cmd+N", "Cmd+shift-P", "Cmd+0".
  const std::string& KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(std::string shortcut) { shortcut_ = std::move(shortcut); }
  // The shortcut as Qt writes it ("Ctrl+Shift+P"); empty when none.
  std::string PortableShortcut() const;

  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool on) { autoEnable_ = on; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // Index within an item list; -1 for an item that belongs to none.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  // Children, in order.
  int Count() const { return int(children_.size()); }
  MenuItem* Item(int i) const;
  MenuItem* Parent() const { return parent_; }
  MenuItem* Append(std::unique_ptr<MenuItem> item);
  MenuItem* Insert(int position, std::unique_ptr<MenuItem> item);
  // Removes and destroys a child; false when it is not a child.
  bool Remove(MenuItem* item);
  // A direct child by Name (the first).
  MenuItem* Child(const std::string& name) const;
  // A descendant by Name, depth first in order; with index >= 0 the member
  // of an item list with that Index.
  MenuItem* Find(const std::string& name, int index = -1) const;
  // Calls `visit` on every descendant, depth first in order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& child : children_) {
      visit(child.get());
      child->ForEach(visit);
    }
  }

 private:
  std::string name_;
  std::string text_;
  Kind kind_;
  std::string shortcut_;
  bool autoEnable_ = false;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  int index_ = -1;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace rb
