// TextArea: the multi-line form of the text field, with scroll bars, for
// longer texts (a message log). TextChange follows every change of the
// text, typed or set by code.
#pragma once

#include <functional>

#include <QPlainTextEdit>

#include "framework/control.h"

namespace rb {

class TextArea : public QPlainTextEdit, public Control {
  Q_OBJECT

 public:
  TextArea(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  // Line breaks come and go as CR, as in the texts built in memory.
  std::string Text() const;
  void SetText(const std::string& text);
  void AppendText(const std::string& text);
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

  std::function<void()> TextChange;
};

}  // namespace rb
