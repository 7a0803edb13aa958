/*
 * Stands in for the user's dialogs: a call is logged as text and then answered at once from values
 * set beforehand. The file and folder dialogs draw on one shared queue, so their answers must be
 * queued in the order the dialogs will come. The constructor installs the recorder and the
 * destructor puts back an outer recorder or the real dialogs, so nested recorders must end
 * innermost first.
 */
#include "framework/uirecorder.h"

#include "framework/printersetup.h"

namespace rb {

namespace {
// Remembers the seam in use so that a recorder can put it back.
UiSeam* Current() { return &Ui(); }
}  // namespace

// previous_ must be read before SetUiSeam runs, or the recorder would remember itself.
UiRecorder::UiRecorder() : previous_(Current()) { SetUiSeam(this); }

UiRecorder::~UiRecorder() {
  // The real dialogs are the default; any other seam was installed by a test.
  SetUiSeam(dynamic_cast<UiRecorder*>(previous_) != nullptr ? previous_ : nullptr);
}

FolderItem UiRecorder::NextFile() {
  if (fileAnswers.empty()) return FolderItem();
  FolderItem answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

void UiRecorder::MsgBox(const std::string& text) {
  calls.push_back("MsgBox: " + text);
  messages.push_back(text);
}

void UiRecorder::Beep() {
  calls.push_back("Beep");
  ++beeps;
}

FolderItem UiRecorder::OpenFileDialog(const std::string& title, const std::string& filter) {
  calls.push_back("OpenFileDialog: " + title + " | " + filter);
  return NextFile();
}

FolderItem UiRecorder::SaveFileDialog(const std::string& title, const std::string& filter,
                                      const std::string& suggestedName, const FolderItem&) {
  calls.push_back("SaveFileDialog: " + title + " | " + filter + " | " + suggestedName);
  return NextFile();
}

FolderItem UiRecorder::SelectFolderDialog(const std::string& title, const FolderItem&) {
  calls.push_back("SelectFolderDialog: " + title);
  return NextFile();
}

bool UiRecorder::SelectColor(Color& color, const std::string& prompt) {
  calls.push_back("SelectColor: " + prompt);
  // With no answer queued, color stays as the caller gave it.
  if (colorAnswers.empty()) return false;
  color = colorAnswers.front();
  colorAnswers.pop_front();
  return true;
}

bool UiRecorder::ShowURL(const std::string& url) {
  calls.push_back("ShowURL: " + url);
  urls.push_back(url);
  return showURLSucceeds;
}

bool UiRecorder::PageSetupDialog(PrinterSetup&, Window*) {
  calls.push_back("PageSetupDialog");
  return acceptPageSetup;
}

bool UiRecorder::PrintDialog(PrinterSetup& setup, Window*, PageRange& range) {
  calls.push_back("PrintDialog");
  // A refused dialog is logged too, but changes neither setup nor range.
  if (!acceptPrint) return false;
  if (!printToFile.empty()) setup.SetOutputFile(printToFile);
  range = printRange;
  return true;
}

void UiRecorder::SetMouseCursor(MouseCursor shown) {
  cursor = shown;
  calls.push_back(shown == MouseCursor::kWatch ? "MouseCursor: watch" : "MouseCursor: arrow");
}

}  // namespace rb
