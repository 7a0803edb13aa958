/*
 * Holds the menu model as a tree in which each item owns its children. The pointers returned by
 * insertions and searches are borrowed, and dangle once the item or an ancestor is removed. Name
 * searches compare exactly, case included.
 */
#include "framework/menuitem.h"

#include <algorithm>

#include "framework/rbstring.h"

namespace rb {

MenuItem::MenuItem(std::string name, std::string text, Kind kind)
    : name_(std::move(name)), text_(std::move(text)), kind_(kind) {}

MenuItem::~MenuItem() = default;

std::string MenuItem::PortableShortcut() const {
  if (shortcut_.empty()) return {};
  // Modifiers are found in either case and written in the fixed order Ctrl, Alt, Shift, because
  // ShortcutFilter compares the result as a string: "Cmd+shift-P" gives "Ctrl+", then "Shift+",
  // then "P".
  const std::string lower = Lowercase(shortcut_);
  std::string result;
  if (lower.find("cmd") != std::string::npos || lower.find("ctrl") != std::string::npos) result += "Ctrl+";
  if (lower.find("option") != std::string::npos || lower.find("alt") != std::string::npos) result += "Alt+";
  if (lower.find("shift") != std::string::npos) result += "Shift+";
  // The key is the last character; "+" and "-" separate the modifiers.
  result += Uppercase(shortcut_.substr(shortcut_.size() - 1));
  return result;
}

MenuItem* MenuItem::Item(int i) const { return i >= 0 && i < Count() ? children_[size_t(i)].get() : nullptr; }

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> item) { return Insert(Count(), std::move(item)); }

MenuItem* MenuItem::Insert(int position, std::unique_ptr<MenuItem> item) {
  // A position past either end is moved to that end, so -1 inserts at the front.
  position = std::clamp(position, 0, Count());
  item->parent_ = this;
  MenuItem* raw = item.get();
  children_.insert(children_.begin() + position, std::move(item));
  return raw;
}

bool MenuItem::Remove(MenuItem* item) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [item](const std::unique_ptr<MenuItem>& child) { return child.get() == item; });
  if (found == children_.end()) return false;
  children_.erase(found);
  return true;
}

MenuItem* MenuItem::Child(const std::string& name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

MenuItem* MenuItem::Find(const std::string& name, int index) const {
  for (const auto& child : children_) {
    // A negative index accepts the first match by Name, whatever its Index.
    if (child->name_ == name && (index < 0 || child->index_ == index)) return child.get();
    if (MenuItem* found = child->Find(name, index)) return found;
  }
  return nullptr;
}

}  // namespace rb
