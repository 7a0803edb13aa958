// The preferences dialog and the open windows: OK repaints the list windows,
// which draw with the stored colours, and no other window.
#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/documentread.h"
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
  auto loader = testsupport::ReadDocument(TestData("three_records.fasta"));
  QPointer<rb::Window> listWindow = ListWindow_::Open_ListWindow(loader, 0, nullptr);
  ASSERT_FALSE(listWindow.isNull());
  QPointer<MultiSeqSelectorWdw> selector = new MultiSeqSelectorWdw();
  selector->Open(loader);
  dialog->Show();
  // Every window has painted its first frame before the count begins.
  for (rb::Window* w : std::initializer_list<rb::Window*>{listWindow, selector, dialog.get()}) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << w->Title();
    w->UpdateNow();
  }

  PaintCounter listPaints(listWindow.data());
  PaintCounter selectorPaints(selector.data());
  dialog->OKBtn()->Push();
  EXPECT_TRUE(ProcessEventsUntil([&] { return listPaints.paints > 0; }));
  // Whatever OK asked to repaint was asked at once: deliver all of it.
  EXPECT_TRUE(DeliverPostedEvents());
  EXPECT_EQ(selectorPaints.paints, 0);
  listWindow->Close();
  selector->Close();
}

}  // namespace
