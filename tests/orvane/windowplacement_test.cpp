// Where the program's windows open: a list window's sequence and information
// windows, opened by their keys, beside it and inside the available area of
// its screen, however near its edge the list window stands and however
// large the sizes the preferences give them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/childwindows.h"
#include "app/documentread.h"
#include "core/dnaseqloader.h"
#include "framework/folderitem.h"
#include "framework/uirecorder.h"
#include "framework/variant.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvane/listandsequencefixture.h"
#include "seqwindow/csequencewdwpref.h"
#include "support/textfits.h"

namespace {

class Placement : public testsupport::ListAndSequenceTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    InstallListAndSequence({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1}});
    InformationWdw_::InstallInApp();
  }
  void TearDown() override {
    testsupport::ListAndSequenceTest::TearDown();
    SetInformationWindowFactory(nullptr);
  }
  static ListWindow* OpenPlasmid() {
    return ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
  }
  // Ctrl+E and Ctrl+I typed in the list window open its companions.
  static std::vector<rb::Window*> OpenCompanions(ListWindow* list) {
    QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_I, Qt::ControlModifier);
    std::vector<rb::Window*> companions;
    if (list->SequenceWindow()) companions.push_back(list->SequenceWindow()->AsWindow());
    if (list->InformationWindow()) companions.push_back(list->InformationWindow()->AsWindow());
    return companions;
  }
  QRect Area(rb::Window* w) const { return w->screen()->availableGeometry(); }

  rb::UiRecorder ui;
};

TEST_F(Placement, CompanionsOfAListWindowNearTheCornerOpenInsideItsScreen) {
  ListWindow* list = OpenPlasmid();
  ASSERT_NE(list, nullptr);
  list->SetPosition(Area(list).right() - 150, Area(list).bottom() - 100);
  const std::vector<rb::Window*> companions = OpenCompanions(list);
  ASSERT_EQ(companions.size(), 2u);
  for (rb::Window* companion : companions) {
    SCOPED_TRACE(companion->Title());
    EXPECT_TRUE(testsupport::OnScreen(*companion));
    EXPECT_EQ(companion->screen(), list->screen());
  }
}

// Two screens side by side, as the offscreen platform reads them from a
// file; the second, larger one is the primary.
constexpr char kTwoScreens[] = R"({"screens": [
  {"name": "right", "x": 1024, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// A companion opens on its list window's screen, also while a window on the
// other screen is in front. On one screen the test runs its program again on
// two.
TEST_F(Placement, CompanionsOpenOnTheScreenOfTheirListWindow) {
  if (QGuiApplication::screens().size() < 2) {
    QTemporaryDir dir;
    QFile config(dir.filePath("twoscreens.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(kTwoScreens);
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Placement.CompanionsOpenOnTheScreenOfTheirListWindow"});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return;
  }
  QScreen* left = nullptr;
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == "left") left = screen;
  ASSERT_NE(left, nullptr);
  ListWindow* list = OpenPlasmid();
  ASSERT_NE(list, nullptr);
  list->SetPosition(left->availableGeometry().left() + 100, left->availableGeometry().bottom() - 300);
  QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
  ASSERT_NE(list->SequenceWindow(), nullptr);
  rb::Window* sequence = list->SequenceWindow()->AsWindow();
  sequence->SetPosition(1200, 100);  // moved to the other screen, and in front
  sequence->BringToFront();
  QTest::keyClick(list, Qt::Key_I, Qt::ControlModifier);
  ASSERT_NE(list->InformationWindow(), nullptr);
  rb::Window* information = list->InformationWindow()->AsWindow();
  EXPECT_EQ(list->screen(), left);
  EXPECT_EQ(information->screen(), left);
  EXPECT_TRUE(left->availableGeometry().contains(information->frameGeometry()));
}

// Sizes stored larger than the screen: every window opens inside it, moved
// and cut as it must be.
TEST_F(Placement, WindowsOfStoredSizesLargerThanTheScreenOpenInsideIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (CMultiObject* settings : std::vector<CMultiObject*>{ListWindowPrefIn(*app.GetPreferences()).get(),
                                                           SequenceWdwPrefIn(*app.GetPreferences()).get(),
                                                           InfoWdwPrefIn(*app.GetPreferences()).get()}) {
    settings->SetData("Width", rb::Variant(int32_t(area.width() + 500)));
    settings->SetData("Height", rb::Variant(int32_t(area.height() + 400)));
  }
  ListWindow* first = OpenPlasmid();
  ASSERT_NE(first, nullptr);
  ListWindow* list = OpenPlasmid();  // beside the first
  ASSERT_NE(list, nullptr);
  std::vector<rb::Window*> windows = OpenCompanions(list);
  windows.insert(windows.begin(), {first, list});
  ASSERT_EQ(windows.size(), 4u);
  for (rb::Window* w : windows) {
    SCOPED_TRACE(w->Title());
    EXPECT_TRUE(testsupport::OnScreen(*w));
    EXPECT_EQ(w->frameGeometry(), area) << "as large as the screen lets it be";
  }
}

}  // namespace
