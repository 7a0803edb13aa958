// Orvane: binds the nucleotide plug-in, declares the file types, makes the
// application object with its menu bar and handlers, and runs the event
// loop. Files named on the command line are open requests.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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
  // "--" ends the options: Qt is handed only the arguments before it, from
  // which it takes its own (-style, -reverse, ...), so that every argument
  // after it names a file, one named like an option included.
  const auto optionsEnd =
      static_cast<int>(std::find_if(argv + std::min(argc, 1), argv + argc,
                                    [](const char* argument) { return std::string_view(argument) == "--"; }) -
                       argv);
  std::vector<char*> qtArgv(argv, argv + optionsEnd);
  int qtArgc = static_cast<int>(qtArgv.size());
  qtArgv.push_back(nullptr);
  QApplication qapp(qtArgc, qtArgv.data());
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

  // QApplication has taken its own options out of the arguments before
  // "--"; what it left and every argument after "--" are the files, kept as
  // the bytes given.
  std::vector<rb::FolderItem> files = rb::FolderItem::CommandLineItems(qtArgc, qtArgv.data());
  for (int i = optionsEnd + 1; i < argc; ++i) files.emplace_back(std::filesystem::path(argv[i]));
  QTimer::singleShot(0, &qapp, [&app, files] {
    app.Event_Open();
    for (const rb::FolderItem& file : files) app.OpenDocument(std::make_shared<rb::FolderItem>(file));
  });
  const int status = QApplication::exec();
  app.Event_Close();
  return status;
}
