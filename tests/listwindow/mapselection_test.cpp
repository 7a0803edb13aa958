// The map selection made and ended with real events: mouse moves over the
// map list, the leave a window opened over the map delivers (a shortcut
// typed with Shift, whose dialog the user cancels), and keys typed into the
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QTest>

#include "app/documentread.h"
#include "core/dnaseqloader.h"
#include "core/search_fixtures.h"
#include "framework/folderitem.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "listfixture.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "listwindow/mapcursormath.h"
#include "views/graphiclist.h"

namespace {

int held = 0;  // the modifier keys down, as the keyboard reports them
int HeldKeys() { return held; }

// Answers Page Setup with Cancel. While it shows, the widget under the
// pointer hears the leave that Qt delivers when a window opens over it.
class PageSetupOverThePointer : public rb::UiRecorder {
 public:
  QWidget* under = nullptr;
  bool PageSetupDialog(rb::PrinterSetup& setup, rb::Window* parent) override {
    if (under != nullptr) {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(under, &leave);
    }
    return rb::UiRecorder::PageSetupDialog(setup, parent);
  }
};

class MapSelection : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(listtest::SiteCatalogue());
    ListWindow::SetModifierSource(&HeldKeys);
    held = 0;
    ui.acceptPageSetup = false;
    w = ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
    ASSERT_NE(w, nullptr);
    map = w->MapList();
    ui.under = map;
    Activate(w);
  }
  void TearDown() override {
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
    ListWindow::SetModifierSource(nullptr);
  }
  static void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  // The base under map-list column x of the unscrolled map.
  int32_t BaseAt(int x) const { return MapCursorMath::BaseUnderMouse(x, 0, map->mWidth, 5386); }
  // The pointer moves to column x of the map: the pointer first, then the
  // move event the map list receives.
  void PointAt(int x) {
    const QPoint p(x, 15);
    QCursor::setPos(map->mapToGlobal(p));
    QTest::mouseMove(map, p);
  }
  int32_t Cursor() const { return rb::ToInteger(rb::Val(w->CursorPositionText()->Text())); }
  // The selection as a sequence range, "none" without one.
  std::string Range() const {
    int32_t start = -1;
    int32_t end = -1;
    if (!w->GetSelectRange(start, end)) return "none";
    return std::to_string(start) + "-" + std::to_string(end);
  }
  // The range a selection between columns a and b gives.
  std::string RangeOf(int a, int b) const {
    const int32_t low = std::min(BaseAt(a), BaseAt(b));
    const int32_t high = std::max(BaseAt(a), BaseAt(b));
    return std::to_string(low - 1) + "-" + std::to_string(high);
  }
  // A key typed into the window: to its focused control, else to the
  // window itself, with the modifier keys held meanwhile.
  void Type(Qt::Key key, Qt::KeyboardModifiers modifiers, int heldKeys) {
    held = heldKeys;
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(focus, key, modifiers);
    held = 0;
  }
  void PrintWithoutMapByKey() {
    Type(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, ListWindow::kShiftKey | ListWindow::kCommandKey);
  }

  PageSetupOverThePointer ui;
  ListWindow* w = nullptr;
  GraphicList* map = nullptr;
};

TEST_F(MapSelection, ShiftWithTheMouseMovingSelects) {
  PointAt(120);
  EXPECT_EQ(Cursor(), BaseAt(120));
  EXPECT_EQ(Range(), "none");
  held = ListWindow::kShiftKey;
  PointAt(80);
  EXPECT_EQ(Range(), RangeOf(80, 120));
  held = 0;
  PointAt(300);  // a finished selection stays put
  EXPECT_EQ(Range(), RangeOf(80, 120));
  held = ListWindow::kShiftKey;
  PointAt(200);  // Shift again moves the free end
  EXPECT_EQ(Range(), RangeOf(120, 200));
}

// The shortcut's dialog opens over the map while Shift is down; Cancel
// leaves the pointer where it was. A cursor left behind by moves the
// inactive window ignored, or frozen by a finished selection, stays, and so
// does the selection.
TEST_F(MapSelection, AShortcutWithShiftNeverSelects) {
  PointAt(120);
  auto other = std::make_unique<rb::Window>(200, 100, "Other");
  other->Show();
  Activate(other.get());
  PointAt(300);  // over the map of a window in the background: ignored
  EXPECT_EQ(Cursor(), BaseAt(120));
  Activate(w);
  PrintWithoutMapByKey();
  EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "PageSetupDialog"), ui.calls.end()) << "the shortcut ran";
  EXPECT_EQ(Range(), "none") << "no selection made";

  PointAt(150);
  held = ListWindow::kShiftKey;
  PointAt(200);
  held = 0;
  PointAt(350);
  PrintWithoutMapByKey();
  EXPECT_EQ(Range(), RangeOf(150, 200)) << "the selection not stretched to the pointer";
  // Leaving the map for real takes the cursor, and with Shift the free end,
  // to the base at the edge.
  held = ListWindow::kShiftKey;
  QCursor::setPos(map->mapToGlobal(QPoint(map->width() + 30, 15)));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(map, &leave);
  EXPECT_EQ(Range(), std::to_string(BaseAt(150) - 1) + "-5386");
}

// Every key that reaches the window ends the selection, the cursor line
// staying.
TEST_F(MapSelection, AnyKeyThatReachesTheWindowEndsTheSelection) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int held;
  };
  const Key keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
                      {"a letter", Qt::Key_A, Qt::NoModifier, 0},
                      {"Shift+M", Qt::Key_M, Qt::ShiftModifier, ListWindow::kShiftKey},
                      {"Return", Qt::Key_Return, Qt::NoModifier, 0},
                      {"left arrow", Qt::Key_Left, Qt::NoModifier, 0}};
  for (const Key& k : keys) {
    SCOPED_TRACE(k.name);
    PointAt(100);
    held = ListWindow::kShiftKey;
    PointAt(160);
    held = 0;
    ASSERT_EQ(Range(), RangeOf(100, 160));
    Type(k.key, k.modifiers, k.held);
    EXPECT_EQ(Range(), "none");
    EXPECT_EQ(Cursor(), BaseAt(160));
    EXPECT_EQ(w->GetMarkerCount(), 0);
  }
}

}  // namespace
