// listwindow-pictures: the list window of a sequence, searched with the
// catalogue beside the program, saved as PNG pictures in each state (sort
// orders, zoom, a selection, markers, a new origin, the reversed molecule)
// and with its Set Origin and marker dialogs, for a person to look at; a
// tool beside the application, not in it.
//
//   listwindow-pictures SEQUENCE-FILE OUTPUT-FOLDER
//
// scripts/listwindow_pictures.sh builds it and runs it on the plasmid of the
// list-window tests.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include "bench/benchsupport.h"
#include "core/dnaseqloader.h"
#include "core/findresultarray.h"
#include "foundation/numberedit.h"
#include "framework/folderitem.h"
#include "framework/listbox.h"
#include "framework/pushbutton.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

// The shift key as the selection reads it: held while the tool extends one.
bool shiftHeld = false;
int HeldModifiers() { return shiftHeld ? ListWindow::kShiftKey : 0; }

class Pictures {
 public:
  Pictures(ListWindow& window, std::filesystem::path folder) : window_(window), folder_(std::move(folder)) {}

  void Save(const char* name) {
    window_.EnzymeList()->RefreshNow();
    window_.MapList()->RefreshNow();
    write(window_.grab(), name);
  }

  // Saves `Dialog` once it shows, then lets `finish` end its modal run.
  template <class Dialog>
  void SaveDialogWhenShown(const char* name, std::function<void(Dialog&)> prepare,
                           std::function<void(Dialog&)> finish) {
    QTimer::singleShot(0, [=, this] {
      for (rb::Window* w : rb::Window::Windows()) {
        auto* d = dynamic_cast<Dialog*>(w);
        if (!d || !d->Visible()) continue;
        prepare(*d);
        write(d->grab(), name);
        finish(*d);
        return;
      }
    });
  }

 private:
  void write(const QPixmap& picture, const char* name) const {
    const std::filesystem::path file = folder_ / name;
    if (!picture.save(QString::fromStdString(file.string()))) throw std::runtime_error("cannot write " + file.string());
    std::cout << file.string() << "\n";
  }

  ListWindow& window_;
  std::filesystem::path folder_;
};

int RowOf(ListWindow& window, const std::string& name) {
  const auto& rows = window.Data().m_resultArray->data;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r]->info->GetName() == name) return static_cast<int>(r);
  }
  throw std::runtime_error(name + " does not cut this sequence");
}

void SortOrdersZoomAndSelection(ListWindow& window, Pictures& pictures) {
  window.HandleMenu("SortName", -1);
  pictures.Save("listwindow_sorted_by_name.png");
  window.HandleMenu("SortCount", -1);
  window.VerticalScrollbar()->SetValue(window.VerticalScrollbar()->Maximum());  // the most cuts
  pictures.Save("listwindow_sorted_by_cut_number.png");
  window.HandleMenu("SortMap", -1);
  window.VerticalScrollbar()->SetValue(0);
  pictures.Save("listwindow_map_order.png");
  window.ToLargeBtn_Action();
  window.ToLargeBtn_Action();
  window.HorizontalScrollbar()->SetValue(300);
  pictures.Save("listwindow_zoom_400.png");
  window.ToSmallBtn_Action();
  window.ToSmallBtn_Action();
  window.Event_Activate();
  window.mapListMouseMove(window.getXDrawPosition(1900), 5);
  shiftHeld = true;
  window.mapListMouseMove(window.getXDrawPosition(3100), 5);
  shiftHeld = false;
  window.EnzymeList()->SetSelectedRow(2);
  window.MapList()->SetSelectedRow(2);
  pictures.Save("listwindow_selection.png");
}

void MarkersOriginReverseAndDialogs(ListWindow& window, Pictures& pictures) {
  window.HandleMenu("SortName", -1);
  window.EnzymeList()->SetSelectedRow(RowOf(window, "EcoRI"));
  window.HandleMenu("SequenceAddMarkerbyEnzyme", -1);  // a marker at each EcoRI cut
  window.Event_Activate();
  window.mapListMouseMove(window.getXDrawPosition(1500), 5);
  window.Event_KeyDown("m");
  window.VerticalScrollbar()->SetValue(RowOf(window, "EcoRI") - 3);
  pictures.Save("listwindow_markers_before_origin.png");

  pictures.SaveDialogWhenShown<SetOriginDialog>(
      "setorigin_dialog.png", [](SetOriginDialog& d) { d.EditField1()->SetText("1000"); },
      [](SetOriginDialog& d) { d.OKButton()->Push(); });
  window.HandleMenu("SequenceSetOrigin", -1);
  window.VerticalScrollbar()->SetValue(RowOf(window, "EcoRI") - 3);
  pictures.Save("listwindow_after_set_origin_1000.png");

  window.HandleMenu("SequenceReverse", -1);
  window.VerticalScrollbar()->SetValue(RowOf(window, "EcoRI") - 3);
  pictures.Save("listwindow_after_reverse.png");

  pictures.SaveDialogWhenShown<MarkerEditor>(
      "marker_editor_dialog.png",
      [](MarkerEditor& e) {
        for (QLineEdit* cell : e.MarkerList()->viewport()->findChildren<QLineEdit*>()) {
          if (cell->isVisible()) cell->setText("2500");
        }
      },
      [](MarkerEditor& e) { e.OKBtn()->Push(); });
  window.EditMarker();
  window.VerticalScrollbar()->SetValue(RowOf(window, "EcoRI") - 3);
  pictures.Save("listwindow_after_marker_editor.png");
}

// A fresh window on the sequence, at the size the pictures show.
ListWindow* Open(const std::filesystem::path& sequenceFile) {
  auto loader = std::make_shared<DNASeqLoader>(std::make_shared<rb::FolderItem>(sequenceFile));
  ListWindow* window = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  if (!window) throw std::runtime_error("cannot open a list window on " + sequenceFile.string());
  window->SetSize(760, 420);
  return window;
}

void Close(ListWindow* window) {
  window->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: listwindow-pictures SEQUENCE-FILE OUTPUT-FOLDER\n";
    return 2;
  }
  const std::filesystem::path sequenceFile = argv[1];
  const std::filesystem::path folder = argv[2];
  try {
    std::filesystem::create_directories(folder);
    ListWindow::SetSearchCatalogue(ShippedCatalogue());
    ListWindow::SetModifierSource(&HeldModifiers);
    rb::UiRecorder ui;  // a message or beep is recorded, never waits for a click
    for (auto steps : {&SortOrdersZoomAndSelection, &MarkersOriginReverseAndDialogs}) {
      ListWindow* window = Open(sequenceFile);
      Pictures pictures(*window, folder);
      steps(*window, pictures);
      Close(window);
    }
    ListWindow::SetModifierSource(nullptr);
    ListWindow::SetSearchCatalogue(nullptr);
  } catch (const std::exception& error) {
    std::cerr << "listwindow-pictures: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
