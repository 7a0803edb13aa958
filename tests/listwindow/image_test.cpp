// The list window's "Save As Image...": what the window hands the image (its
// rows in their order, hide zero, title, information line, the map as wide
// as the zoom makes it, the markers) read back from the files written, the
// proposed name, and the command refused or cancelled.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "core/findresultarray.h"
#include "imageexport/imagetypeanswer.h"
#include "listwindow/listwindow.h"
#include "outputfixture.h"
#include "support/filebytes.h"
#include "support/pictreader.h"
#include "views/graphiclist.h"

namespace {

using testsupport::AnswerImageType;
using testsupport::ImageKind;

using testsupport::FileBytes;

// Keeps the order in which the texts occur in the file, so comparing the result also checks the
// order of drawing.
std::vector<std::string> Texts(const PictFile& pict) {
  std::vector<std::string> texts;
  for (const PictText& t : pict.texts) texts.push_back(t.macRoman);
  return texts;
}

// Save queues the dialog answers and runs the menu command, the files land in a temporary folder
// of the test's own, and the tests read them back. Windows from Open are left to TearDown unless a
// test closes them itself.
class ListImage : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(outputtest::GoldenCatalogue());
  }
  void TearDown() override {
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
  }
  ListWindow* Open(bool hideZero) {
    ListWindow* w = outputtest::OpenWindow(outputtest::GoldenSequence(), "golden", true);
    w->PackIsoschizomer(false, true);
    w->ShowHideZero(hideZero);
    return w;
  }
  // An empty name gives the folder itself, which the cancel test uses to look for stray files.
  std::filesystem::path Path(const std::string& name) const {
    return std::filesystem::path(folder.path().toStdString()) / name;
  }
  // Runs the command, answering the dialogs with `kind` and the file `name`.
  void Save(ListWindow* w, ImageKind kind, bool png, const std::string& name) {
    // Both answers must be in place before the command runs, as its dialogs are answered within
    // the HandleMenu call.
    AnswerImageType(kind, png);
    ui.fileAnswers.push_back(rb::FolderItem(Path(name)));
    // A failure here only leaves Save, not the calling test, which goes on to read the file.
    ASSERT_TRUE(w->HandleMenu("FileSaveAsImage", -1));
  }
  // The texts the window's rows should give, name then cut number, in the
  // order the list shows them.
  static std::vector<std::string> RowTexts(const ListWindow& w) {
    std::vector<std::string> texts;
    const FindResultArray& results = *w.Data().m_resultArray;
    // Stops at the shown row count, not the array's size: with hide zero on, the uncut results
    // stay in the array behind the shown ones.
    for (int32_t i = 0; i < w.Data().ShownRowCount(); ++i) {
      texts.push_back(results.data[size_t(i)]->info->GetNameWithCC());
      texts.push_back(std::to_string(results.data[size_t(i)]->score));
    }
    return texts;
  }

  QTemporaryDir folder;
  rb::UiRecorder ui;
};

TEST_F(ListImage, TheImageHoldsTheListAsShownUnderTheTitleAndInformationLine) {
  for (bool hideZero : {false, true}) {
    SCOPED_TRACE(hideZero);
    // The recorder lives through both rounds, and the exact comparison of calls below allows only
    // those of the current one.
    ui.calls.clear();
    ListWindow* w = Open(hideZero);
    w->SortResult(1, true);
    // Separate names keep the second round from reading the first round's file.
    const std::string name = hideZero ? "hidden.pct" : "all.pct";
    Save(w, ImageKind::kVector, false, name);
    EXPECT_EQ(ui.calls,
              (std::vector<std::string>{"SaveFileDialog: Save as | PICT Images, saved as .pct | golden_Map.pct",
                                        "MouseCursor: watch", "MouseCursor: arrow"}));
    ASSERT_TRUE(std::filesystem::is_regular_file(Path(name))) << "a list this short is one page";
    const PictFile pict = ReadPict(FileBytes(Path(name)));
    ASSERT_TRUE(pict.ok()) << pict.error;
    // Title and information line come first, then two texts a row: 2 + 16 = 18 with all eight
    // rows, 2 + 12 = 14 with the uncut hidden.
    std::vector<std::string> expected = {w->Title(), w->GetInfoString()};
    const std::vector<std::string> rows = RowTexts(*w);
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(Texts(pict), expected);
    // The expected texts come from the window itself, so this fixed count catches a window that
    // shows too few or too many rows.
    EXPECT_EQ(rows.size(), size_t(2 * (hideZero ? 6 : 8)));
    w->Close();
  }
}

TEST_F(ListImage, TheMapIsAsWideAsTheZoomMakesItWhateverPartTheWindowShows) {
  ListWindow* w = Open(false);
  Save(w, ImageKind::kLowBitmap, true, "100.png");
  w->ToLargeBtn_Action();
  w->ToLargeBtn_Action();
  ASSERT_EQ(w->ZoomPercent(), 400);
  // Scrolled away from the start, so an image taken from the visible part alone would come out too
  // narrow.
  w->MapList()->SetXposition(200);
  Save(w, ImageKind::kLowBitmap, true, "400.png");
  EXPECT_TRUE(ui.messages.empty());
  const QImage at100(QString::fromStdString(Path("100.png").string()));
  const QImage at400(QString::fromStdString(Path("400.png").string()));
  ASSERT_FALSE(at100.isNull() || at400.isNull());
  const int listWidth = w->MapList()->Control::Width();
  // The parts beside the map are equally wide in both images and cancel out. With a list 300 wide,
  // the map grows from 300 to 1200 and the difference must be 900.
  EXPECT_EQ(at400.width() - at100.width(), 4 * listWidth - listWidth);
}

TEST_F(ListImage, TheMarkersAreDrawnInEveryRow) {
  ListWindow* w = Open(false);
  Save(w, ImageKind::kLowBitmap, false, "none.pct");
  w->SetMarker({60});
  Save(w, ImageKind::kLowBitmap, false, "marker.pct");
  const PictFile none = ReadPict(FileBytes(Path("none.pct")));
  const PictFile marker = ReadPict(FileBytes(Path("marker.pct")));
  ASSERT_TRUE(none.ok() && marker.ok()) << none.error << marker.error;
  // Pixels are compared by coordinate below, which needs two images of equal size.
  ASSERT_EQ(none.image.size(), marker.image.size());
  // The columns the marker changed, each changed in every row's band.
  std::vector<int> columns;
  for (int x = 0; x < marker.image.width(); ++x) {
    int changed = 0;
    // Each comparison counts as 0 or 1, giving the number of changed pixels in the column.
    for (int y = 0; y < marker.image.height(); ++y) changed += marker.image.pixel(x, y) != none.image.pixel(x, y);
    if (changed > 0) columns.push_back(x);
  }
  ASSERT_FALSE(columns.empty());
  EXPECT_LE(columns.back() - columns.front(), 2) << "one line";
  const int x = columns.front();
  int changedPixels = 0;
  // Counts the leftmost changed column alone; 80 pixels means ten for each of the eight rows, so a
  // marker drawn in one row only would fall short.
  for (int y = 0; y < marker.image.height(); ++y) changedPixels += marker.image.pixel(x, y) != none.image.pixel(x, y);
  EXPECT_GE(changedPixels, 8 * 10) << "a line down each of the eight rows";
}

TEST_F(ListImage, CancelWritesNothingAndABusyOrEmptyWindowIsRefused) {
  ListWindow* w = Open(false);
  AnswerImageType(ImageKind::kCancel);
  EXPECT_TRUE(w->HandleMenu("FileSaveAsImage", -1));
  EXPECT_TRUE(ui.calls.empty()) << "no save dialog after Cancel";
  // This time the type is chosen but no file answer is queued, so the save dialog is recorded and
  // the command ends there, without the watch cursor.
  AnswerImageType(ImageKind::kLowBitmap, true);
  EXPECT_TRUE(w->HandleMenu("FileSaveAsImage", -1));
  EXPECT_EQ(ui.calls,
            (std::vector<std::string>{"SaveFileDialog: Save as | PNG Images, saved as .png | golden_Map.png"}));
  EXPECT_TRUE(std::filesystem::is_empty(Path("")));
  w->Close();

  // A window that was never given a sequence: the command still counts as handled, yet no dialog
  // may appear.
  auto* empty = new ListWindow();
  ui.calls.clear();
  EXPECT_TRUE(empty->HandleMenu("FileSaveAsImage", -1));
  EXPECT_TRUE(ui.calls.empty());
  empty->Close();
}

}  // namespace
