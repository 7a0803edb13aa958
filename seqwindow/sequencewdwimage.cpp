// The sequence window's "Save As Image...": the page as the window lays it
// out, redrawn as a picture or a folder of pages. The command's dialogs,
// progress window and messages are the image export's; this file hands the
// builder what the window shows. Like printing, it does nothing before the
// window has an owner.
#include "app/listwindowowner.h"
#include "imageexport/cseqwdw_image.h"
#include "imageexport/imagesavecommand.h"
#include "seqwindow/sequencewdw.h"

bool SequenceWdw::_FileSaveAsImage_Action() {
  if (owner_ == nullptr) return true;
  // The owner's markers and length are read now: the command's dialogs and
  // the export yield, and the owner may close this window meanwhile.
  const std::vector<int32_t> markers = OwnerMarkers();
  const int32_t seqLength = owner_->GetSeqLength();
  ImageSaveCommand::Run(this, owner_->GetName(), "_Seq",
                        [this, markers, seqLength](const rb::FolderItem& file, int32_t type, ProgressWindow& progress) {
                          return SaveImage(file, type, markers, seqLength, progress);
                        });
  return true;
}

std::vector<int32_t> SequenceWdw::OwnerMarkers() const {
  std::vector<int32_t> markers(owner_ ? size_t(owner_->GetMarkerCount()) : 0);
  for (size_t i = 0; i < markers.size(); ++i) markers[i] = owner_->GetMarker(int32_t(i));
  return markers;
}

ImageSaveResult SequenceWdw::SaveImage(const rb::FolderItem& file, int32_t type, const std::vector<int32_t>& markers,
                                       int32_t seqLength, ProgressWindow& progress) {
  CSeqWdw_Image image;
  image.SetResult(data_.get(), seqLength, markers, showMode_);
  return image.SaveImage(file, type, fontName_, textSize_, lineWidth_, Title(), &progress);
}
