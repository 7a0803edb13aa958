// NumberEdit: a text field that lets only digits and the editing and
// navigation keys through. Its own KeyDown handler (the field's KeyDown)
// sees every key first; answering True keeps the key out. An input
// method's text (a dead key's "¹") is held to the same keys, refused whole
// with a bell (EditField). Text pasted or set by code is not filtered.
#pragma once

#include "framework/editfield.h"

class NumberEdit : public rb::EditField {
 public:
  using rb::EditField::EditField;

  // True swallows the key.
  bool Event_KeyDown(const std::string& key) override;
};
