// An input method's composing in a line edit whose text is held to a rule
// (a list cell's editor, a digits field). A line edit shows what is being
// composed in place of its selection, which it takes out of its text, and
// of its undo history's reach, as the composing begins: here it shows at
// the selection's start instead, the text and its history untouched until
// the commit, which replaces the selection. A commit the rule refuses
// never reaches the line edit: a bell, and the editor as the composing
// found it, its text, selection, cursor and undo history, what there is to
// redo too, and composing no more.
#pragma once

#include <functional>
#include <optional>

#include <QString>

class QInputMethodEvent;
class QLineEdit;

namespace rb {

class InputMethodComposing {
 public:
  // Hands `editor` an input method's `event` through `deliver` (the
  // editor's own handling of it), unless `refuses` refuses the text its
  // commit would leave in the editor.
  void Deliver(QLineEdit& editor, QInputMethodEvent& event, const std::function<bool(const QString& text)>& refuses,
               const std::function<void(QInputMethodEvent& event)>& deliver);

  // Forgets the composing under way: a new edit begins.
  void Forget() { from_.reset(); }

 private:
  struct EditorState {
    QString text;
    int selectionStart;
    int selectionLength;
    int cursor;
  };

  // The editor as the composing under way found it.
  std::optional<EditorState> from_;
};

}  // namespace rb
