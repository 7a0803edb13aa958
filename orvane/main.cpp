// Orvane: binds the nucleotide plug-in, declares the file types, makes the
// application object with its menu bar and handlers, and runs the event
// loop. Files named on the command line are open requests.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "app/app.h"
#include "foundation/tandrel.h"
#include "framework/eventpump.h"
#include "framework/folderitem.h"
#include "framework/safesave.h"
#include "framework/uiseam.h"
#include "imageexport/cimagepref.h"
#include "imageexport/initfiletypes.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow_.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw_.h"

int main(int argc, char** argv) {
  rb::LetFileSizeLimitFailWrites();
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Orvane");
  // The application window quits when it is closed; a document window
  // closing last brings it back instead.
  QApplication::setQuitOnLastWindowClosed(false);
  rb::InstallEventPump();

  std::string error;
  if (!BindTandrel(error)) {
    rb::MsgBox(error);
    return 1;
  }
  InitFileTypes();

  App app;
  ListWindow_::InstallInApp();
  InformationWdw_::InstallInApp();
  SequenceWdw_::InstallInApp();
  app.SetPreferenceClasses({std::make_shared<CListWindowPref>(), std::make_shared<CSequenceWdwPref>(),
                            std::make_shared<CInfoWdwPref>(), std::make_shared<CImagePref>()});
  app.AddMenuHandlers();

  // QApplication has taken its own options out of argv; what is left are
  // the files, kept as the bytes given.
  const std::vector<rb::FolderItem> files = rb::FolderItem::CommandLineItems(argc, argv);
  QTimer::singleShot(0, &qapp, [&app, files] {
    app.Event_Open();
    for (const rb::FolderItem& file : files) app.OpenDocument(std::make_shared<rb::FolderItem>(file));
  });
  const int status = QApplication::exec();
  app.Event_Close();
  return status;
}
