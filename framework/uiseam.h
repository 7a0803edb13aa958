// UiSeam: the one place where the program meets the user outside its own
// windows: message boxes, beeps, file dialogs, the colour picker, URLs, the
// print dialogs and the mouse cursor. Tests put a recorder in its place (SetUiSeam) so that
// nothing blocks and every call can be checked.
#pragma once

#include <string>

#include "framework/color.h"
#include "framework/folderitem.h"

namespace rb {

class PrinterSetup;
class Window;
struct PageRange;

// The application's mouse cursor: the arrow, or the watch while a long job
// that takes no input runs (mousecursor.h shows it for a job's lifetime).
enum class MouseCursor { kArrow, kWatch };

class UiSeam {
 public:
  virtual ~UiSeam();

  // The modal message box with the text alone; in a job of a window it
  // belongs to that window (Window::OfInnermostJob).
  virtual void MsgBox(const std::string& text) = 0;
  virtual void Beep() = 0;
  // `filter`: registered file-type names separated by ";". An empty
  // FolderItem means cancelled.
  virtual FolderItem OpenFileDialog(const std::string& title, const std::string& filter) = 0;
  virtual FolderItem SaveFileDialog(const std::string& title, const std::string& filter,
                                    const std::string& suggestedName, const FolderItem& initialFolder) = 0;
  virtual FolderItem SelectFolderDialog(const std::string& title, const FolderItem& initialFolder) = 0;
  // Opens on `color`; true and the chosen colour in `color` on OK.
  virtual bool SelectColor(Color& color, const std::string& prompt) = 0;
  // Hands the URL to the system's browser; false when that failed.
  virtual bool ShowURL(const std::string& url) = 0;
  // The page setup dialog on `setup`; true on OK (the setup then changed).
  virtual bool PageSetupDialog(PrinterSetup& setup, Window* parent) = 0;
  // The print dialog on `setup`; true on OK with the chosen pages in
  // `range` (counted from 1) and the chosen printer in the setup.
  virtual bool PrintDialog(PrinterSetup& setup, Window* parent, PageRange& range) = 0;
  // Shows `cursor` over every window of the application.
  virtual void SetMouseCursor(MouseCursor cursor) = 0;
};

// The seam in use: the recorder a test installed, else the real dialogs.
UiSeam& Ui();
// Installs a seam (not owned); null puts the real dialogs back.
void SetUiSeam(UiSeam* seam);

// Shorthands for the most common calls.
inline void MsgBox(const std::string& text) { Ui().MsgBox(text); }
inline void Beep() { Ui().Beep(); }
inline bool ShowURL(const std::string& url) { return Ui().ShowURL(url); }
inline bool SelectColor(Color& color, const std::string& prompt) { return Ui().SelectColor(color, prompt); }

}  // namespace rb
