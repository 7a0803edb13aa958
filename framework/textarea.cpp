/*
 * Wraps a Qt plain text editor that works with LF inside and CR outside: FromCR converts text on
 * its way in, Text converts it back.
 */
#include "framework/textarea.h"

#include <QScrollBar>
#include <QTextCursor>

namespace rb {

namespace {
QString FromCR(const std::string& text) {
  QString result = QString::fromStdString(text);
  return result.replace("\r\n", "\n").replace('\r', '\n');
}
}  // namespace

TextArea::TextArea(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QPlainTextEdit(nullptr), Control(this, window, name, left, top, width, height) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (TextChange) TextChange();
  });
}

std::string TextArea::Text() const { return toPlainText().replace('\n', '\r').toStdString(); }

void TextArea::SetText(const std::string& text) { setPlainText(FromCR(text)); }

void TextArea::AppendText(const std::string& text) {
  // A cursor of its own does the insertion, so the user's selection is not replaced; the view then
  // scrolls to the end.
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(FromCR(text));
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace rb
