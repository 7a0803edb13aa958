// The list window's "Save As Image...": the enzyme list beside the map, every
// shown row over the whole sequence, as one picture or a folder of pages.
// The command's dialogs, progress window and messages are the image export's;
// this file hands the builder what the window shows.
#include "imageexport/clistwdw_image.h"
#include "imageexport/imagesavecommand.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "listwindow/zoomrules.h"
#include "views/graphiclist.h"

bool ListWindow::_FileSaveAsImage_Action() {
  if (!m_data.m_resultArray || refusedWhileBusy()) return true;
  ImageSaveCommand::Run(this, GetName(), "_Map",
                        [this](const rb::FolderItem& file, int32_t type, ProgressWindow& progress) {
                          return SaveImage(file, type, progress);
                        });
  return true;
}

ImageSaveResult ListWindow::SaveImage(const rb::FolderItem& file, int32_t type, ProgressWindow& progress) {
  LongJob job(*this);
  CListWdw_Image image;
  image.SetResult(m_data.m_resultArray.get(), m_data.hideZero, m_data.m_marker, GetSeqLength(), m_data.circular);
  // The map as wide as the zoom makes it, whatever part of it the window
  // scrolls to.
  const int32_t mapWidth = ZoomRules::MapWidth(MapList_->Control::Width(), ZoomPercent());
  return image.SaveImage(file, type, 0, GetSeqLength(), mapWidth, Title(), GetInfoString(), &progress);
}
