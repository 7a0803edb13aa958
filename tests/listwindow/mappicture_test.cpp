// The painted map of a plasmid searched with the shipped catalogue: each
// enzyme's cut stands at the pixel column of its position, where the map
// cursor on that base stands, at every zoom.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QImage>

#include "app/documentread.h"
#include "core/dnaseqloader.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "framework/folderitem.h"
#include "framework/pluginhost.h"
#include "framework/realsqldatabase.h"
#include "framework/uirecorder.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvanedbkey.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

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
    auto loader = testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb");
    window = ListWindow_::Open_ListWindow(loader, 0, nullptr);
    ASSERT_NE(window, nullptr);
    window->SetSize(760, 420);
  }
  void TearDown() override {
    if (window) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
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

}  // namespace
