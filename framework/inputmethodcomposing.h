// An input method's composing in a line edit whose text is held to a rule
// (a list cell's editor, a digits field). The composing replaces the
// editor's selection as it begins (what is being composed shows in its
// place), and its text comes in the commit that ends it: a commit the rule
// refuses leaves the editor as the composing found it, its text, selection,
// cursor and undo history, and composing no more.
#pragma once

#include <functional>
#include <optional>

#include <QString>

class QInputMethodEvent;
class QLineEdit;

namespace rb {

class InputMethodComposing {
 public:
  // Hands `editor` an input method's `event` through `deliver`, which
  // answers whether the editor took the event's commit (an event without
  // one is taken); a commit not taken puts the editor back.
  void Deliver(QLineEdit& editor, const QInputMethodEvent& event, const std::function<bool()>& deliver);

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
