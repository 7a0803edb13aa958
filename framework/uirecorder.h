// UiRecorder: a UI seam for tests. It records every call in order as one
// line of text ("MsgBox: text", "Beep", "SaveFileDialog: title | name",
// ...) and answers from what the test set beforehand: the files the file
// dialogs give, the colour the picker gives, whether dialogs are accepted,
// the page range of the print dialog. Installed for its lifetime.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/printergraphics.h"
#include "framework/uiseam.h"

namespace rb {

class UiRecorder : public UiSeam {
 public:
  UiRecorder();
  ~UiRecorder() override;

  std::vector<std::string> calls;
  // The messages shown, and the number of beeps.
  std::vector<std::string> messages;
  int beeps = 0;
  std::vector<std::string> urls;
  // The cursor last shown; calls records each change as "MouseCursor: watch"
  // or "MouseCursor: arrow".
  MouseCursor cursor = MouseCursor::kArrow;

  // Answers, taken front first; an empty queue answers "cancelled".
  std::deque<FolderItem> fileAnswers;
  std::deque<Color> colorAnswers;
  bool acceptPageSetup = true;
  bool acceptPrint = true;
  PageRange printRange;
  // Where printing goes when the print dialog is accepted ("": unchanged).
  std::string printToFile;
  bool showURLSucceeds = true;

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
  FolderItem NextFile();
  UiSeam* previous_;
};

}  // namespace rb
