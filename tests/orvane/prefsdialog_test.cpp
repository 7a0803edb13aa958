// The preferences dialog and the open windows: OK repaints the list windows,
// which draw with the stored colours, and no other window.
#include <memory>

#include <gtest/gtest.h>
#include <QEvent>
#include <QPointer>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/multiseqselectorwdw.h"
#include "app/preferencesdialog.h"
#include "core/dnaseqloader.h"
#include "framework/folderitem.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"

namespace {

class PrefsDialogWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    app.loadPreferences();
    dialog = std::make_unique<PreferencesDialog>();
  }

  rb::UiRecorder ui;
  App app;
  std::unique_ptr<PreferencesDialog> dialog;
};

// Counts the paints of every widget inside one window.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(target);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window_) ++paints;
    return false;
  }

 private:
  QWidget* window_;
};

TEST_F(PrefsDialogWindows, OKRepaintsTheListWindowsAndLeavesOtherWindowsAlone) {
  BindPluginOrFail();
  ASSERT_TRUE(app.Initialize());
  auto loader = std::make_shared<DNASeqLoader>(std::make_shared<rb::FolderItem>(TestData("three_records.fasta")));
  QPointer<rb::Window> listWindow = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  ASSERT_FALSE(listWindow.isNull());
  QPointer<MultiSeqSelectorWdw> selector = new MultiSeqSelectorWdw();
  selector->Open(loader);
  dialog->Show();
  ProcessEventsFor(50);

  PaintCounter listPaints(listWindow.data());
  PaintCounter selectorPaints(selector.data());
  dialog->OKBtn()->Push();
  ProcessEventsFor(50);
  EXPECT_GT(listPaints.paints, 0);
  EXPECT_EQ(selectorPaints.paints, 0);
  listWindow->Close();
  selector->Close();
}

}  // namespace
