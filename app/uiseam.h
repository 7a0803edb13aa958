// UISeam: every message box, beep, colour picker, open dialog and browser
// call of the application shell goes through one replaceable object, so that
// tests record them instead of blocking on a modal dialog.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/color.h"
#include "framework/folderitem.h"

class UISeam {
 public:
  virtual ~UISeam() = default;

  // A modal message box showing text alone.
  virtual void MsgBox(const std::string& text);
  virtual void Beep();
  // The colour picker opened on `color`; true and color set when the user
  // confirms.
  virtual bool SelectColor(rb::Color& color, const std::string& prompt);
  // The open dialog; nothing when the user cancels.
  virtual std::optional<rb::FolderItem> GetOpenFolderItem(const std::string& filterName);
  // Opens url in the web browser; false when the system could not.
  virtual bool ShowURL(const std::string& url);
};

// The seam in force (a plain UISeam unless replaced).
UISeam& UI();
// Installs seam (nullptr: back to the plain one); the caller keeps it alive.
void SetUISeam(UISeam* seam);

// Short forms of the calls above.
inline void MsgBox(const std::string& text) { UI().MsgBox(text); }
inline void Beep() { UI().Beep(); }
