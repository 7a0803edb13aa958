#include "framework/inputmethodcomposing.h"

#include <QInputMethodEvent>
#include <QLineEdit>

namespace rb {

void InputMethodComposing::Deliver(QLineEdit& editor, const QInputMethodEvent& event,
                                   const std::function<bool()>& deliver) {
  if (!from_)
    from_ = EditorState{editor.text(), editor.selectionStart(), editor.selectionLength(), editor.cursorPosition()};
  const EditorState from = *from_;
  // An event that shows nothing being composed ends the composing.
  if (event.preeditString().isEmpty()) from_.reset();
  if (deliver()) return;
  // The composing took only the selection it replaced (the commit was taken
  // back, or never given): undoing that puts it back, the history kept,
  // where setting the text would empty it.
  while (editor.text() != from.text && editor.isUndoAvailable()) editor.undo();
  if (from.selectionLength > 0)
    editor.setSelection(from.selectionStart, from.selectionLength);
  else
    editor.setCursorPosition(from.cursor);
}

}  // namespace rb
