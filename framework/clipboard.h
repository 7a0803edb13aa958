// The system clipboard's text. Each call looks at the clipboard as it is at
// that moment; nothing is cached. Without a running GUI application there is
// no clipboard: no text is available and setting text does nothing.
#pragma once

#include <string>
#include <string_view>

namespace rb {

class Clipboard {
 public:
  // True when the clipboard holds text (possibly empty text).
  bool TextAvailable() const;
  // The clipboard's text as UTF-8; "" when it holds none.
  std::string Text() const;
  // Puts the UTF-8 text on the clipboard, replacing what was there.
  void SetText(std::string_view text);
};

}  // namespace rb
