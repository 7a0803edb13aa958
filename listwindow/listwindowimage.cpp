// The list window's "Save As Image...": the enzyme list beside the map, every
// shown row over the whole sequence, as one picture or a folder of pages.
// The command's dialogs, progress window and messages are the image export's;
// this file hands the builder what the window shows when the command starts.
#include "imageexport/clistwdw_image.h"
#include "imageexport/imagesavecommand.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "listwindow/zoomrules.h"
#include "views/graphiclist.h"

bool ListWindow::_FileSaveAsImage_Action() {
  if (!m_data.m_resultArray) return true;
  // From the command on the window keeps its rows and settings; what the
  // image shows is read now, as the dialogs and the export yield.
  LongJob job(*this);
  ImageSaveCommand::Run(this, GetName(), "_Map", ImageOfWindow());
  return true;
}

ImageSaveResult ListWindow::SaveImage(const rb::FolderItem& file, int32_t type, ProgressWindow& progress) {
  LongJob job(*this);
  return ImageOfWindow()(file, type, progress);
}

ImageSaveCommand::Save ListWindow::ImageOfWindow() const {
  // The map as wide as the zoom makes it, whatever part of it the window
  // scrolls to.
  const int32_t mapWidth = ZoomRules::MapWidth(MapList_->Control::Width(), ZoomPercent());
  return [results = m_data.m_resultArray, hideZero = m_data.hideZero, markers = m_data.m_marker,
          length = GetSeqLength(), circular = m_data.circular, mapWidth, title = Title(),
          info = GetInfoString()](const rb::FolderItem& file, int32_t type, ProgressWindow& progress) {
    CListWdw_Image image;
    image.SetResult(results.get(), hideZero, markers, length, circular);
    return image.SaveImage(file, type, 0, length, mapWidth, title, info, &progress);
  };
}
