// What the settings objects of every window kind share: the window's size,
// kept as the Integers "Width" and "Height" of the settings store, and the one
// settings object of a kind in the application's preferences tree.
#pragma once

#include <memory>
#include <string>

#include "foundation/cmultiobject.h"
#include "framework/variant.h"

namespace rb {
class Window;
}

namespace WindowSettings {

// Stores w's width and height under "Width" and "Height".
void SaveSize(CMultiObject& store, const rb::Window& w);
// Gives w each stored side that holds an Integer, cut to the screen it opens
// on and raised to its minimum (rb::RestoreStoredSize); a side not stored is
// left as it is.
void RestoreSize(CMultiObject& store, rb::Window& w);

// The settings object of class Pref under key in tree: the entry when it
// holds one, else a new initialised Pref stored there (replacing an entry of
// another class, which only a damaged or foreign file holds), so that every
// window of the kind shares one object.
template <class Pref>
std::shared_ptr<Pref> In(CMultiObject& tree, const std::string& key) {
  rb::Variant v;
  if (tree.GetData(key, v)) {
    if (auto pref = v.ObjectAs<Pref>()) return pref;
  }
  auto pref = std::make_shared<Pref>();
  pref->Initialize();
  tree.SetData(key, rb::Variant(pref));
  return pref;
}

}  // namespace WindowSettings
