// NumberEdit: a text field that lets only digits and the editing and
// navigation keys through. Its own KeyDown handler (the field's KeyDown)
// sees every key first; answering True keeps the key out. Text that
// arrives otherwise (pasted, set by code) is not filtered.
#pragma once

#include "framework/editfield.h"

class NumberEdit : public rb::EditField {
 public:
  using rb::EditField::EditField;

  // True swallows the key.
  bool Event_KeyDown(const std::string& key) override;
};
