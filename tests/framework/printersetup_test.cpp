// The paper of a page setup: kept through the stored setup string for every
// standard size and orientation, printed on that size (the PDF's MediaBox),
// read from strings stored before papers were named, and matched to the
// papers a printer offers.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "support/pdftext.h"
#include "support/testname.h"

namespace {

QPageLayout Layout(const QPageSize& paper, QPageLayout::Orientation orientation) {
  return QPageLayout(paper, orientation, QMarginsF(18, 24, 30, 36), QPageLayout::Point);
}

// The MediaBox pdfinfo gives for the first page, as width and height.
QSizeF MediaBoxSize(const std::string& pdf) {
  std::istringstream box(testsupport::PdfInfo(pdf)["MediaBox"]);
  double left = 0, bottom = 0, right = 0, top = 0;
  box >> left >> bottom >> right >> top;
  return QSizeF(right - left, top - bottom);
}

// Each standard paper, a test of its own, in both orientations.
class StandardPaper : public ::testing::TestWithParam<QPageSize::PageSizeId> {};

std::vector<QPageSize::PageSizeId> StandardPapers() {
  std::vector<QPageSize::PageSizeId> papers;
  for (int id = 0; id < QPageSize::LastPageSize; ++id)
    if (static_cast<QPageSize::PageSizeId>(id) != QPageSize::Custom)
      papers.push_back(static_cast<QPageSize::PageSizeId>(id));
  return papers;
}

std::string PaperName(const ::testing::TestParamInfo<QPageSize::PageSizeId>& info) {
  return testsupport::TestNameOf({QPageSize(info.param).key().toStdString()});
}

TEST_P(StandardPaper, KeepsThroughTheStoredStringAndPrintsOnItsSize) {
  const QPageSize::PageSizeId standard = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    const QPageSize paper(standard);
    SCOPED_TRACE(paper.key().toStdString() + (orientation == QPageLayout::Landscape ? " landscape" : " portrait"));
    rb::PrinterSetup setup;
    setup.SetPageLayout(Layout(paper, orientation));
    const std::string stored = setup.SetupString();

    rb::PrinterSetup restored;
    restored.SetSetupString(stored);
    const QPageLayout& layout = restored.PageLayout();
    EXPECT_EQ(layout.pageSize().id(), standard);
    EXPECT_EQ(layout.pageSize().key(), paper.key());
    EXPECT_EQ(layout.orientation(), orientation);
    EXPECT_EQ(layout.margins(QPageLayout::Point), QMarginsF(18, 24, 30, 36));
    EXPECT_EQ(restored.SetupString(), stored);

    // The printer the job is given prints on that paper.
    const std::string pdf = dir.filePath(QString("paper%1.pdf").arg(int(orientation))).toStdString();
    restored.SetOutputFile(pdf);
    {
      std::unique_ptr<rb::PrinterGraphics> job = rb::OpenPrinter(restored);
      ASSERT_NE(job, nullptr);
      job->DrawString("x", 1, 10);
    }
    const QSizeF printed = MediaBoxSize(pdf);
    const QRectF expected = Layout(paper, orientation).fullRect(QPageLayout::Point);
    EXPECT_NEAR(printed.width(), expected.width(), 1.0);
    EXPECT_NEAR(printed.height(), expected.height(), 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStandardPaper, StandardPaper, ::testing::ValuesIn(StandardPapers()), PaperName);

// Strings stored before the paper was named give the standard paper
// nearest to their size, as they always did.
TEST(PrinterPaper, AStringWithoutAPaperNameReadsAsBefore) {
  struct Case {
    const char* stored;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
  };
  const Case cases[] = {
      {"ORVPS1;size=612x792;orient=L;margins=18,18,18,18;printer=;maxres=72,72", QPageSize::Letter,
       QPageLayout::Landscape},
      {"ORVPS1;size=595.276x841.89;orient=P;margins=18,18,18,18;printer=;maxres=72,72", QPageSize::A4,
       QPageLayout::Portrait},
      {"ORVPS1;size=612x1008;orient=P;margins=10,10,10,10;printer=Office;maxres=72,72", QPageSize::Legal,
       QPageLayout::Portrait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    rb::PrinterSetup setup;
    setup.SetSetupString(c.stored);
    EXPECT_EQ(setup.PageLayout().pageSize().id(), c.paper);
    EXPECT_EQ(setup.PageLayout().orientation(), c.orientation);
  }
}

// A paper of the printer's own, which no standard names, keeps its size and
// name.
TEST(PrinterPaper, APrintersOwnPaperKeepsItsSizeAndName) {
  const QPageSize own(QSizeF(609, 864), QPageSize::Point, "RA4", QPageSize::ExactMatch);
  rb::PrinterSetup setup;
  setup.SetPageLayout(Layout(own, QPageLayout::Landscape));
  rb::PrinterSetup restored;
  restored.SetSetupString(setup.SetupString());
  EXPECT_EQ(restored.PageLayout().pageSize().size(QPageSize::Point), QSizeF(609, 864));
  EXPECT_EQ(restored.PageLayout().pageSize().name(), "RA4");
  EXPECT_EQ(restored.PageLayout().orientation(), QPageLayout::Landscape);
}

// A job goes to a printer with the printer's own paper of the setup's size:
// the one of the same key, else the first of the same size, else the
// setup's own.
TEST(PrinterPaper, APrinterIsGivenItsOwnPaperOfTheSetupsSize) {
  const QPageSize ra4(QSizeF(609, 864), QPageSize::Point, "RA4", QPageSize::ExactMatch);
  const QPageSize printersRa4(QSizeF(609, 864), QPageSize::Point, "RA4 (printer)", QPageSize::ExactMatch);
  const QList<QPageSize> offered = {QPageSize(QPageSize::A4), QPageSize(QPageSize::Note), QPageSize(QPageSize::Letter),
                                    printersRa4};
  struct Case {
    const char* label;
    QPageSize wanted;
    QList<QPageSize> offered;
    QString key;
    QString name;
  };
  const Case cases[] = {
      {"the same key before the same size", QPageSize(QPageSize::Letter), offered, "Letter",
       QPageSize(QPageSize::Letter).name()},
      {"another key of the same size", QPageSize(QPageSize::Note), offered, "Note", QPageSize(QPageSize::Note).name()},
      {"the first of the same size", ra4, offered, printersRa4.key(), "RA4 (printer)"},
      {"a paper the printer lacks stays", QPageSize(QPageSize::A3), offered, "A3", QPageSize(QPageSize::A3).name()},
      {"a printer that lists no paper", QPageSize(QPageSize::A5), {}, "A5", QPageSize(QPageSize::A5).name()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    rb::PrinterSetup setup;
    setup.SetPageLayout(Layout(c.wanted, QPageLayout::Landscape));
    const QPageLayout layout = setup.PageLayoutFor(c.offered);
    EXPECT_EQ(layout.pageSize().key(), c.key);
    EXPECT_EQ(layout.pageSize().name(), c.name);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.margins(QPageLayout::Point), QMarginsF(18, 24, 30, 36));
  }
}

}  // namespace
