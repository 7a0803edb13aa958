#include "imageexport/imagesavecommand.h"

#include <new>

#include <QPointer>

#include "app/progresswindow.h"
#include "foundation/misc_.h"
#include "framework/mousecursor.h"
#include "framework/uiseam.h"
#include "imageexport/imagetypeselectdialog.h"
#include "imageexport/imagetypeword.h"
#include "imageexport/macimagetypes.h"

namespace ImageSaveCommand {
namespace {

// The chosen word, or -1 after Cancel.
int32_t AskImageType(rb::Window* window) {
  QPointer<ImageTypeSelectDialog> dialog = new ImageTypeSelectDialog();
  const int32_t word = dialog->ShowDialog(-1, window);
  if (dialog) dialog->Close();
  return word;
}

// The progress window of one save, closed when the save ends, however it
// ends.
class SaveProgress {
 public:
  SaveProgress() : window_(new ProgressWindow()) { window_->Open("Save Image...", 0); }
  ~SaveProgress() {
    if (window_) window_->Close();
  }
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;
  ProgressWindow& Window() { return *window_; }

 private:
  QPointer<ProgressWindow> window_;
};

// What the user is told of the save; "" for nothing.
std::string Saved(const rb::FolderItem& file, int32_t imageType, const Save& save) {
  SaveProgress progress;
  rb::WatchCursor watch;
  const ImageSaveResult result = save(file, imageType, progress.Window());
  return result.outcome == ImageSaveResult::kFailed ? result.message : "";
}

}  // namespace

std::string SuggestedName(const std::string& baseName, int32_t imageType) {
  const std::vector<std::string> extensions = MacImageTypes::ForImageType(imageType).ExtensionList();
  return Misc_::FilenameFilter(baseName + (extensions.empty() ? "" : extensions.front()));
}

void Run(rb::Window* window, const std::string& baseName, const Save& save) {
  std::string message;
  try {
    const int32_t word = AskImageType(window);
    if (word < 0) return;
    const rb::FileType& type = MacImageTypes::ForImageType(word);
    const rb::FolderItem file =
        rb::Ui().SaveFileDialog("Save as", type.Name(), SuggestedName(baseName, word), rb::FolderItem());
    if (file.Path().empty()) return;
    message = Saved(file, word, save);
  } catch (const std::bad_alloc&) {
    message = "Out of memory Error";
  } catch (...) {
    message = "Unknown Error";
  }
  if (!message.empty()) rb::MsgBox(message);
}

}  // namespace ImageSaveCommand
