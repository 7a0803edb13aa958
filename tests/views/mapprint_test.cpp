// A map list printed to PDF over two pages, as the list window prints: the
// page count from the page height, Print for each page with a new page
// between, and the rows on the paper.
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/window.h"
#include "views/graphiclist.h"
#include "views/mapdrawer.h"

namespace {

// Every row cuts at the same two places of a 10,000-base sequence; the
// printed range is the whole sequence.
class EveryRowCuts : public MapDrawer {
 public:
  int rows = 0;
  int GetDataCount() override { return rows; }
  int GetCount(int) override { return 2; }
  int GetPosition(int, int i) override { return i == 0 ? 2500 : 7500; }
  int GetSeqLengthLocal() override { return 10000; }
  int GetPrintStart() override { return 0; }
  int GetPrintEnd() override { return 10000; }
  bool IsMethylation(int, int i) override { return i == 1; }
};

TEST(MapPrintTest, PrintsAMapListOverTwoPagesToPdf) {
  QTemporaryDir folder;
  const std::string pdf = folder.filePath("map.pdf").toStdString();
  rb::PrinterSetup setup;
  setup.SetOutputFile(pdf);

  rb::Window window(500, 300, "Map");
  auto* list = new GraphicList(&window, "MapList", 0, 0, 400, 200);
  auto drawer = std::make_shared<EveryRowCuts>();
  list->mRowHeight = 20;
  list->mWidth = 400;
  list->SetLineWidth(0.5);
  list->SetDrawer(drawer);
  {
    std::unique_ptr<rb::PrinterGraphics> g = rb::OpenPrinter(setup);
    ASSERT_NE(g, nullptr);
    const int perPage = g->Height() / 20;
    ASSERT_GT(perPage, 0);
    drawer->rows = perPage + 3;  // a full page and three rows
    list->Update(false);
    list->SetPrintScale(1.0);
    const int pages = list->GetPageCount(g->Height());
    ASSERT_EQ(pages, 2);
    for (int page = 0; page < pages; ++page) {
      if (page > 0) {
        g->NextPage();
      }
      list->Print(g.get(), page, 0, 0);
    }
  }  // the job ends and the file is written

  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 2);

  // Rendered back, the second page carries its three rows and nothing below.
  const QString rasteriser = QStandardPaths::findExecutable("pdftoppm");
  ASSERT_FALSE(rasteriser.isEmpty()) << "pdftoppm is not installed (scripts/deps.sh installs it)";
  const QString prefix = folder.filePath("page");
  ASSERT_EQ(QProcess::execute(rasteriser, {"-r", "72", "-png", QString::fromStdString(pdf), prefix}), 0);
  QImage second(prefix + "-2.png");
  ASSERT_FALSE(second.isNull());
  // 18-point margins: the rows start at pixel (18, 18); the cut at 2,500
  // stands at 18 + 10 + 95 - 1 on each row's middle line.
  auto isDark = [&](int x, int y) { return qGray(second.pixel(x, y)) < 128; };
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(isDark(18 + 10 + 95 - 1, 18 + row * 20 + 10)) << "row " << row;
  }
  EXPECT_FALSE(isDark(18 + 10 + 95 - 1, 18 + 3 * 20 + 10));
}

}  // namespace
