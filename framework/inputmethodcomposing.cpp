#include "framework/inputmethodcomposing.h"

#include <QInputMethodEvent>
#include <QLineEdit>

#include "framework/textrule.h"
#include "framework/uiseam.h"

namespace rb {

void InputMethodComposing::Deliver(QLineEdit& editor, QInputMethodEvent& event,
                                   const std::function<bool(const QString& text)>& refuses,
                                   const std::function<void(QInputMethodEvent& event)>& deliver) {
  const bool composing = from_.has_value();
  // An event that shows nothing being composed ends the composing.
  const bool ends = event.preeditString().isEmpty();
  if (!composing) {
    from_ = EditorState{editor.text(), editor.selectionStart(), editor.selectionLength(), editor.cursorPosition()};
    // What is composed shows at the selection's start, beside the selection
    // kept in the text.
    if (!ends && editor.hasSelectedText()) editor.setCursorPosition(editor.selectionStart());
  }
  const EditorState from = *from_;
  if (ends) from_.reset();
  const auto selectAsFound = [&] {
    if (from.selectionLength > 0) editor.setSelection(from.selectionStart, from.selectionLength);
  };
  if (event.commitString().isEmpty()) {
    deliver(event);
    // A composing given up leaves the selection it found.
    if (ends) selectAsFound();
    return;
  }
  if (composing) {
    // What is being composed goes off the editor first, taking nothing out
    // of its text (a selection an input method made meanwhile goes first):
    // a line edit told to select while it shows it asks the input method
    // to commit it.
    editor.deselect();
    QInputMethodEvent nothingComposed;
    deliver(nothingComposed);
  }
  // The commit replaces the selection the composing found.
  selectAsFound();
  if (refuses(TextWithInserted(editor, event.commitString(), event.replacementStart(), event.replacementLength()))) {
    Beep();
    from_.reset();
    if (from.selectionLength == 0) editor.setCursorPosition(from.cursor);
    return;
  }
  deliver(event);
  // What is composed next comes after the commit.
  if (from_)
    from_ = EditorState{editor.text(), editor.selectionStart(), editor.selectionLength(), editor.cursorPosition()};
}

}  // namespace rb
