// What the list-window benchmarks share: the Qt application on the offscreen
// platform, a random 5 Mb genome (fixed seed) written once as a GenBank
// file, and list windows opened on it with the shipped catalogue.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QCoreApplication>

#include "app/app.h"
#include "bench/benchfolder.h"
#include "bench/benchsupport.h"
#include "core/dnaseqloader.h"
#include "framework/folderitem.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "views/graphiclist.h"

constexpr int64_t kGenomeLength = 5000000;

// The application lives until the process ends: destroying it among the
// other statics at exit would outlive Qt's own.
inline void StartGui() {
  static QApplication* app = nullptr;
  if (app) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
}

// The genome as a GenBank file of 60 bases a line, written once.
inline std::string GenomeFile() {
  static std::string path;
  if (!path.empty()) return path;
  path = (BenchFolder() / "genome_5mb.gb").string();
  std::mt19937_64 random(20261214);
  std::ofstream out(path);
  out << "LOCUS       random5mb   " << kGenomeLength << " bp    DNA     linear   SYN\nORIGIN\n";
  std::string line;
  for (int64_t at = 0; at < kGenomeLength; at += 60) {
    line = std::to_string(at + 1);
    line.insert(0, 9 - line.size(), ' ');
    for (int64_t k = at; k < std::min(at + 60, kGenomeLength); ++k) {
      if ((k - at) % 10 == 0) line += ' ';
      line += "acgt"[random() & 3];
    }
    out << line << '\n';
  }
  out << "//\n";
  return path;
}

inline void Prepare() {
  StartGui();
  ListWindow::SetSearchCatalogue(ShippedCatalogue());
}

// The window at its stored size (the design size here), or at a size a
// user gives a genome: 1200 x 900 pixels, 41 rows of map 1,059 wide.
inline ListWindow* OpenGenome(bool large = false) {
  auto loader = std::make_shared<DNASeqLoader>(std::make_shared<rb::FolderItem>(GenomeFile()));
  ListWindow* w = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  if (!w) throw std::runtime_error("no window");
  if (large) w->SetSize(1200, 900);
  w->EnzymeList()->RefreshNow();
  w->MapList()->RefreshNow();
  return w;
}

// The application object, as the program runs: the vendor data is open, and
// printing asks for the printer's maximum resolution (300 dpi for a PDF
// file). Its preferences live in a folder of the benchmark's own.
inline void StartApplication() {
  static App* app = nullptr;
  if (app) return;
  const std::filesystem::path config = BenchFolder() / "config";
  std::filesystem::create_directories(config);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
  app = new App();
  app->SetPreferenceClasses({std::make_shared<CListWindowPref>()});
  app->registerAllClasses();
  app->loadPreferences();
  if (!app->Initialize()) throw std::runtime_error("the application did not start");
}

inline void CloseWindow(ListWindow* w) {
  w->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
