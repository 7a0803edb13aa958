// EditField: a one-line text field. KeyDown sees every typed key first and
// may swallow it (True), a character typed with Ctrl held too, never a
// command's key (Ctrl+C, Ctrl+Home: IsCommandKey). Text that comes by no
// key it saw (an input method's commit, a paste by a key, the context menu
// or a middle click, a drop) is held to it as typed keys are, each of its
// characters: a text with one it swallows is refused whole with a bell, the
// field and its undo history as they were (a refused drop leaves its source
// as it was). TextChange follows every change of the text, typed or set by
// code.
#pragma once

#include <functional>

#include <QLineEdit>

#include "framework/control.h"
#include "framework/inputmethodcomposing.h"

namespace rb {

class EditField : public QLineEdit, public Control {
  Q_OBJECT

 public:
  EditField(rb::Window* window, const std::string& name, int left, int top, int width, int height,
            const std::string& text = "");

  std::string Text() const;
  void SetText(const std::string& text);
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
  void SelectAll() { selectAll(); }
  int SelStart() const;
  int SelLength() const;
  void SetSelection(int start, int length) { setSelection(start, length); }

  std::function<bool(const std::string& key)> KeyDown;
  std::function<void()> TextChange;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

  // The key filter; a subclass overrides it. The default asks KeyDown.
  virtual bool Event_KeyDown(const std::string& key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Whether the key rule refuses a character of `text`.
  bool RuleRefuses(const QString& text);

  InputMethodComposing composing_;
};

}  // namespace rb
