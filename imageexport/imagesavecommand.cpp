#include "imageexport/imagesavecommand.h"

#include <new>

#include <QPointer>

#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "app/savefailuremessage.h"
#include "app/stoppablecommand.h"
#include "foundation/misc_.h"
#include "framework/job.h"
#include "framework/mousecursor.h"
#include "framework/rbstring.h"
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

// What the user is told of the save; "" for nothing.
std::string Saved(StoppableCommand& command, const rb::FolderItem& file, int32_t imageType, const Save& save) {
  // The progress window goes before the watch ends: over it the pointer
  // would show the arrow while the save still runs.
  rb::WatchCursor watch;
  ProgressWindow* progress = command.Begin();
  const ImageSaveResult result = save(file, imageType, *progress);
  command.Dismiss();
  return result.outcome == ImageSaveResult::kFailed ? result.message : "";
}

std::string FirstExtension(const rb::FileType& type) {
  const std::vector<std::string> extensions = type.ExtensionList();
  return extensions.empty() ? std::string() : extensions.front();
}

// The save dialog's type: the chosen file type under a name that says the
// file is saved with its extension ("PICT Images, saved as .pct").
std::string DialogType(const rb::FileType& type) {
  return rb::FileType(type.Name() + ", saved as " + FirstExtension(type), type.Extensions()).Register();
}

// The name's extension (from its last dot, not a leading one), or "".
std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

// The file the image is saved as: a name whose extension belongs to the
// other image type takes the chosen type's extension instead, and a name
// without one gets it, so that the name says what the file holds.
rb::FolderItem WithTypeExtension(const rb::FolderItem& file, const rb::FileType& type) {
  const std::string name = file.Name();
  const std::string extension = ExtensionOf(name);
  if (extension.empty()) return file.Parent().Child(name + FirstExtension(type));
  const rb::FileType& other = &type == &MacImageTypes::PNG() ? MacImageTypes::MacPICT() : MacImageTypes::PNG();
  for (const std::string& taken : other.ExtensionList()) {
    if (rb::EqualsText(extension, taken))
      return file.Parent().Child(name.substr(0, name.size() - extension.size()) + FirstExtension(type));
  }
  return file;
}

// The dialog asked about replacing the file the user named, not the one the
// extension made of it: an item there is replaced only when the user says so.
bool MayReplaceRenamed(const rb::FolderItem& typed, const rb::FolderItem& file) {
  if (file.Path() == typed.Path() || !file.Exists()) return true;
  if (rb::Job::StopAskedBeforeAQuestion()) return false;
  rb::ArrowCursor arrow;
  QPointer<ConfirmDialog> question = new ConfirmDialog("Save As Image");
  const bool sure =
      question->GetAns("The image is saved as \"" + ShownName(file.Name()) + "\", which already exists. Replace it?");
  if (question) question->Close();
  return sure;
}

}  // namespace

std::string SuggestedName(const std::string& name, const std::string& suffix, int32_t imageType) {
  return Misc_::ProposedFileName(name, suffix + FirstExtension(MacImageTypes::ForImageType(imageType)));
}

void Run(rb::Window* window, const std::string& name, const std::string& suffix, const Save& save) {
  // The window is the command's from here on (the questions the save asks
  // run inside its job): what the dialogs let yield must not change what
  // the image shows.
  const rb::Job job(window);
  std::string message;
  try {
    // From the first dialog to the last page the save stops when the user
    // asks: a stop asked as a dialog closes or the picture is built is
    // kept, and the save ends before it asks anything or writes a page.
    StoppableCommand command(window, "Save Image...");
    const int32_t word = AskImageType(window);
    if (word < 0 || rb::Job::StopAskedBeforeAQuestion()) return;
    const rb::FileType& type = MacImageTypes::ForImageType(word);
    const rb::FolderItem typed =
        rb::Ui().SaveFileDialog("Save as", DialogType(type), SuggestedName(name, suffix, word), rb::FolderItem());
    if (typed.Path().empty()) return;
    const rb::FolderItem file = WithTypeExtension(typed, type);
    if (!MayReplaceRenamed(typed, file)) return;
    message = Saved(command, file, word, save);
  } catch (const std::bad_alloc&) {
    message = "Out of memory Error";
  } catch (...) {
    message = "Unknown Error";
  }
  if (!message.empty()) rb::MsgBox(message);
}

}  // namespace ImageSaveCommand
