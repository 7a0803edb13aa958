// The painted map of a plasmid searched with the shipped catalogue: each
// enzyme's cut stands at the pixel column of its position, where the map
// cursor on that base stands, at every zoom. With ORVANE_SCREENSHOT_DIR set, the window is also saved
// there as PNG pictures in each state, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include "core/dnaseqloader.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "foundation/numberedit.h"
#include "framework/folderitem.h"
#include "framework/listbox.h"
#include "framework/pluginhost.h"
#include "framework/pushbutton.h"
#include "framework/realsqldatabase.h"
#include "framework/uirecorder.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "listwindow/markereditor.h"
#include "listwindow/setorigindialog.h"
#include "orvanedbkey.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

bool shiftHeld = false;
int FakeModifiers() { return shiftHeld ? ListWindow::kShiftKey : 0; }

class MapPicture : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    auto db = std::make_shared<rb::REALSQLDatabase>();
    db->SetDatabaseFile(std::filesystem::path(rb::ApplicationFolder()) / "enzyme.dat");
    db->SetEncryptionKey(ORVANE_DB_KEY_VALUE);
    auto catalogue = std::make_shared<EnzymeArray>();
    ASSERT_TRUE(db->Connect() && catalogue->Load(db)) << "the shipped enzyme.dat";
    ListWindow::SetSearchCatalogue(catalogue);
    ListWindow::SetModifierSource(&FakeModifiers);
    auto loader = std::make_shared<DNASeqLoader>(
        std::make_shared<rb::FolderItem>(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"));
    window = ListWindow_::Open_ListWindow(loader, 0, nullptr);
    ASSERT_NE(window, nullptr);
    window->SetSize(760, 420);
  }
  void TearDown() override {
    if (window) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
    ListWindow::SetModifierSource(nullptr);
  }

  int RowOf(const std::string& name) const {
    const auto& rows = window->Data().m_resultArray->data;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r]->info->GetName() == name) return static_cast<int>(r);
    }
    return -1;
  }
  // Scrolls row r to the top and repaints the map.
  void ShowRowAtTop(int r) {
    window->VerticalScrollbar()->SetValue(r);
    window->MapList()->RefreshNow();
  }
  // Pixels of one column inside the top row that differ from the row's background.
  int MarkedPixels(int column) const {
    const QImage& image = window->MapList()->Image();
    const QRgb background = image.pixel(2, 1);
    int marked = 0;
    for (int y = 0; y < 20; ++y) marked += image.pixel(column, y) != background ? 1 : 0;
    return marked;
  }
  // The column of a cut after base p: where the cursor on base p stands.
  int ColumnOf(int32_t p) const { return window->getXDrawPosition(p); }
  void Save(const char* name) {
    const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR");
    if (!folder) return;
    window->EnzymeList()->RefreshNow();
    window->MapList()->RefreshNow();
    window->grab().save(QString::fromStdString(std::string(folder) + "/" + name));
  }

  rb::UiRecorder ui;
  ListWindow* window = nullptr;
};

TEST_F(MapPicture, CutsStandAtTheColumnsOfTheirPositions) {
  struct Cut {
    const char* enzyme;
    int32_t position;
  };
  // EcoRI cuts after bases 100 and 3000, BamHI after 2000, PstI after 4504.
  const Cut cuts[] = {{"EcoRI", 100}, {"EcoRI", 3000}, {"BamHI", 2000}, {"PstI", 4504}};
  for (const char* zoom : {"100", "400"}) {
    SCOPED_TRACE(zoom);
    while (window->ZoomPercent() < std::stoi(zoom)) window->ToLargeBtn_Action();
    for (const Cut& c : cuts) {
      SCOPED_TRACE(c.enzyme);
      const int row = RowOf(c.enzyme);
      ASSERT_GE(row, 0);
      const int column = ColumnOf(c.position);
      window->HorizontalScrollbar()->SetValue(std::max(0, column + window->MapList()->GetXposition() - 100));
      ShowRowAtTop(row);
      const int x = ColumnOf(c.position);
      const int marked = MarkedPixels(x);
      EXPECT_GT(marked, MarkedPixels(x + 3)) << "a cut line at its column, none beside it";
      // Another enzyme's row shares the base line and ticks there, not the cut.
      ShowRowAtTop(RowOf(std::string(c.enzyme) == "BamHI" ? "EcoRI" : "BamHI"));
      EXPECT_LT(MarkedPixels(x), marked);
    }
  }
}

TEST_F(MapPicture, SavedInEachStateForAPerson) {
  if (!std::getenv("ORVANE_SCREENSHOT_DIR")) GTEST_SKIP() << "set ORVANE_SCREENSHOT_DIR to save the pictures";
  window->HandleMenu("SortName", -1);
  Save("listwindow_sorted_by_name.png");
  window->HandleMenu("SortCount", -1);
  window->VerticalScrollbar()->SetValue(window->VerticalScrollbar()->Maximum());  // the most cuts
  Save("listwindow_sorted_by_cut_number.png");
  window->HandleMenu("SortMap", -1);
  window->VerticalScrollbar()->SetValue(0);
  Save("listwindow_map_order.png");
  window->ToLargeBtn_Action();
  window->ToLargeBtn_Action();
  window->HorizontalScrollbar()->SetValue(300);
  Save("listwindow_zoom_400.png");
  window->ToSmallBtn_Action();
  window->ToSmallBtn_Action();
  window->Event_Activate();
  window->mapListMouseMove(ColumnOf(1900), 5);
  shiftHeld = true;
  window->mapListMouseMove(ColumnOf(3100), 5);
  shiftHeld = false;
  window->EnzymeList()->SetSelectedRow(2);
  window->MapList()->SetSelectedRow(2);
  Save("listwindow_selection.png");
}

// Saves `dialog` once it shows, then lets `finish` end its modal run.
template <class Dialog>
void SaveDialogWhenShown(const char* name, std::function<void(Dialog&)> prepare, std::function<void(Dialog&)> finish) {
  QTimer::singleShot(0, [=] {
    for (rb::Window* w : rb::Window::Windows()) {
      auto* d = dynamic_cast<Dialog*>(w);
      if (!d || !d->Visible()) continue;
      prepare(*d);
      d->grab().save(QString::fromStdString(std::string(std::getenv("ORVANE_SCREENSHOT_DIR")) + "/" + name));
      finish(*d);
      return;
    }
  });
}

TEST_F(MapPicture, OriginReverseMarkersAndDialogsSavedForAPerson) {
  if (!std::getenv("ORVANE_SCREENSHOT_DIR")) GTEST_SKIP() << "set ORVANE_SCREENSHOT_DIR to save the pictures";
  window->HandleMenu("SortName", -1);
  window->EnzymeList()->SetSelectedRow(RowOf("EcoRI"));
  window->HandleMenu("SequenceAddMarkerbyEnzyme", -1);  // markers at 100 and 3000
  window->Event_Activate();
  window->mapListMouseMove(ColumnOf(1500), 5);
  window->Event_KeyDown("m");
  window->VerticalScrollbar()->SetValue(RowOf("EcoRI") - 3);
  Save("listwindow_markers_before_origin.png");

  SaveDialogWhenShown<SetOriginDialog>(
      "setorigin_dialog.png", [](SetOriginDialog& d) { d.EditField1()->SetText("1000"); },
      [](SetOriginDialog& d) { d.OKButton()->Push(); });
  window->HandleMenu("SequenceSetOrigin", -1);
  window->VerticalScrollbar()->SetValue(RowOf("EcoRI") - 3);
  Save("listwindow_after_set_origin_1000.png");

  window->HandleMenu("SequenceReverse", -1);
  window->VerticalScrollbar()->SetValue(RowOf("EcoRI") - 3);
  Save("listwindow_after_reverse.png");

  SaveDialogWhenShown<MarkerEditor>(
      "marker_editor_dialog.png",
      [](MarkerEditor& e) {
        for (QLineEdit* cell : e.MarkerList()->viewport()->findChildren<QLineEdit*>()) {
          if (cell->isVisible()) cell->setText("2500");
        }
      },
      [](MarkerEditor& e) { e.OKBtn()->Push(); });
  window->EditMarker();
  window->VerticalScrollbar()->SetValue(RowOf("EcoRI") - 3);
  Save("listwindow_after_marker_editor.png");
}

}  // namespace
