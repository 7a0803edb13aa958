/*
 * Shows fixed text in a Qt label. Line breaks are turned into LF on the way in and not turned
 * back, so Text can differ from what SetText was given.
 */
#include "framework/statictext.h"

namespace rb {

StaticText::StaticText(rb::Window* window, const std::string& name, int left, int top, int width, int height,
                       const std::string& text)
    : QLabel(nullptr), Control(this, window, name, left, top, width, height) {
  // Without this QLabel guesses the format, and text that looks like HTML would be rendered as
  // markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetText(text);
}

std::string StaticText::Text() const { return text().toStdString(); }

void StaticText::SetText(const std::string& text) {
  // Text built in memory breaks lines with CR.
  QString shown = QString::fromStdString(text);
  // CR LF goes first: the other way round, "a\r\nb" would end up with two breaks.
  shown.replace("\r\n", "\n").replace('\r', '\n');
  setText(shown);
}

void StaticText::SetTextAlign(Alignment alignment) {
  const Qt::Alignment horizontal = alignment == kCenter  ? Qt::AlignHCenter
                                   : alignment == kRight ? Qt::AlignRight
                                                         : Qt::AlignLeft;
  setAlignment(horizontal | Qt::AlignTop);
}

void StaticText::SetMultiline(bool multiline) { setWordWrap(multiline); }

void StaticText::SetTextColor(Color color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color.ToQColor());
  setPalette(p);
}

}  // namespace rb
