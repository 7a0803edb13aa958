// QtUiSeam: the real dialogs of the UI seam, over Qt's message box, file,
// colour, page setup and print dialogs.
#pragma once

#include "framework/uiseam.h"

namespace rb {

class QtUiSeam : public UiSeam {
 public:
  // Keeps the dialogs it shows on the screen (DialogPlacement).
  QtUiSeam();
  void MsgBox(const std::string& text) override;
  void Beep() override;
  FolderItem OpenFileDialog(const std::string& title, const std::string& filter) override;
  FolderItem SaveFileDialog(const std::string& title, const std::string& filter, const std::string& suggestedName,
                            const FolderItem& initialFolder) override;
  FolderItem SelectFolderDialog(const std::string& title, const FolderItem& initialFolder) override;
  bool SelectColor(Color& color, const std::string& prompt) override;
  bool ShowURL(const std::string& url) override;
  bool PageSetupDialog(PrinterSetup& setup, Window* parent) override;
  bool PrintDialog(PrinterSetup& setup, Window* parent, PageRange& range) override;
  void SetMouseCursor(MouseCursor cursor) override;

 private:
  bool watchShown_ = false;
};

}  // namespace rb
