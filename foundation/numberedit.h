// NumberEdit: a text field that lets only digits and the editing and
// navigation keys through. Its own KeyDown handler (the field's KeyDown)
// sees every key first; answering True keeps the key out. Text that comes
// by no key (an input method's "¹", a paste, a drop) is held to the same
// keys, refused whole with a bell (EditField), so that the field shows
// digits only; text set by code is not filtered.
#pragma once

#include <cstdint>

#include "framework/editfield.h"

class NumberEdit : public rb::EditField {
 public:
  using rb::EditField::EditField;

  // The number its digits show (none: 0); digits beyond any Integer read
  // as the largest one.
  int32_t Number() const;

  // True swallows the key.
  bool Event_KeyDown(const std::string& key) override;
};
