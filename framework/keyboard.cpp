/*
 * Turns Qt key events into one-character key strings and puts typed keys, or text that arrives by
 * no key, to a field's rule. KeyString gives fixed codes for editing and navigation keys and
 * otherwise the event's own text. KeyRuleRefuses judges one key press, TextRuleRefuses a whole
 * text character by character. The Async functions read the modifiers held at the moment of the
 * call.
 */
#include "framework/keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "framework/commandkey.h"
#include "framework/uiseam.h"

namespace rb {

std::string KeyString(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Home:
      return std::string(1, Key::kHome);
    case Qt::Key_Enter:
      return std::string(1, Key::kEnter);
    case Qt::Key_End:
      return std::string(1, Key::kEnd);
    case Qt::Key_Backspace:
      return std::string(1, Key::kBackspace);
    case Qt::Key_Tab:
    // Shift+Tab reaches Qt as Backtab; it gives the same code as Tab, so the string does not tell
    // the direction.
    case Qt::Key_Backtab:
      return std::string(1, Key::kTab);
    case Qt::Key_PageUp:
      return std::string(1, Key::kPageUp);
    case Qt::Key_PageDown:
      return std::string(1, Key::kPageDown);
    case Qt::Key_Return:
      return std::string(1, Key::kReturn);
    case Qt::Key_Escape:
      return std::string(1, Key::kEscape);
    case Qt::Key_Left:
      return std::string(1, Key::kLeft);
    case Qt::Key_Right:
      return std::string(1, Key::kRight);
    case Qt::Key_Up:
      return std::string(1, Key::kUp);
    case Qt::Key_Down:
      return std::string(1, Key::kDown);
    case Qt::Key_Delete:
      return std::string(1, char(Key::kDelete));
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return {};
  return text.left(1).toStdString();
}

bool KeyRuleRefuses(const QKeyEvent& event, const std::function<bool(const std::string& key)>& rule) {
  const QString typed = CharacterTyped(event);
  // KeyString serves only keys that type no character, such as the arrows.
  const std::string key = typed.isEmpty() ? KeyString(event) : typed.toStdString();
  if (key.empty() || IsCommandKey(event) || !rule(key)) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) Beep();
  return true;
}

bool TextRuleRefuses(const QString& text, const std::function<bool(const std::string& key)>& rule) {
  for (char32_t character : text.toUcs4()) {
    // The keys' codes are control characters: a text's own (a pasted tab)
    // is shown as the symbol that pictures it, no key.
    if (character < 0x20) character += 0x2400;
    // Delete lies outside the range shifted above and would otherwise read as Key::kDelete; it
    // becomes U+2421.
    if (character == 0x7f) character = 0x2421;
    if (rule(QString::fromUcs4(&character, 1).toStdString())) return true;
  }
  return false;
}

bool Keyboard::AsyncShiftKey() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }
bool Keyboard::AsyncControlKey() { return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier; }
bool Keyboard::AsyncOptionKey() { return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier; }
bool Keyboard::AsyncCommandKey() { return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier; }

}  // namespace rb
