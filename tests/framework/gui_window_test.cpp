// Windows: lock flags, the open and resize events, modal runs and sheets
// that end when the dialog hides, and canvases with their retained image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "framework/canvas.h"
#include "framework/dyndraw.h"
#include "framework/pushbutton.h"
#include "framework/window.h"
#include "support/eventwait.h"
#include "support/textfits.h"

namespace {

// Every case starts from the same canvas, 30 x 40 at (10, 20) in a 200 x 100 window, so the
// expected numbers differ by the locks alone.
struct LockCase {
  const char* name;
  bool left, top, right, bottom;
  int expectLeft, expectTop, expectWidth, expectHeight;  // after +100 x +50
};

TEST(GuiWindow, LockFlagsFollowAResize) {
  // An axis with both edges locked stretches, one with only the far edge locked moves, and
  // otherwise the canvas stays put. When the window grows by 100 x 50, "all four" goes from 30 x
  // 40 to 130 x 90, while "right only" keeps its width and its left goes from 10 to 110.
  const LockCase cases[] = {
      {"left top", true, true, false, false, 10, 20, 30, 40},
      {"left top right", true, true, true, false, 10, 20, 130, 40},
      {"all four", true, true, true, true, 10, 20, 130, 90},
      {"right only", false, true, true, false, 110, 20, 30, 40},
      {"left bottom", true, false, false, true, 10, 70, 30, 40},
      {"top right bottom", false, true, true, true, 110, 20, 30, 90},
      {"none", false, false, false, false, 10, 20, 30, 40},
  };
  rb::Window window(200, 100, "Locks");
  std::vector<rb::Canvas*> canvases;
  for (const LockCase& c : cases) {
    auto* canvas = new rb::Canvas(&window, c.name, 10, 20, 30, 40);
    canvas->SetLocks(c.left, c.top, c.right, c.bottom);
    canvases.push_back(canvas);
  }
  window.RaiseOpen();
  window.SetSize(300, 150);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LockCase& c = cases[i];
    rb::Canvas* canvas = canvases[i];
    EXPECT_EQ(canvas->Left(), c.expectLeft) << c.name;
    EXPECT_EQ(canvas->Top(), c.expectTop) << c.name;
    EXPECT_EQ(canvas->Width(), c.expectWidth) << c.name;
    EXPECT_EQ(canvas->Height(), c.expectHeight) << c.name;
    // Qt's own geometry has to agree with the four getters, so a resize that updated only the
    // stored numbers would fail here.
    EXPECT_EQ(canvas->geometry(), QRect(c.expectLeft, c.expectTop, c.expectWidth, c.expectHeight)) << c.name;
  }
  // Shrinking below a stretched control's size and back restores it.
  window.SetSize(64, 64);
  // Index 2 is the "all four" case. In the 64-wide window its width works out as 30 - 136 = -106.
  // If that were cut to 0 and kept, growing back by 136 would give 136 instead of 30.
  window.SetSize(200, 100);
  EXPECT_EQ(canvases[2]->Width(), 30);
  EXPECT_EQ(canvases[2]->Height(), 40);
}

class CountingWindow : public rb::Window {
 public:
  CountingWindow() : rb::Window(100, 80, "Counting") {}
  void Event_Open() override { ++opens; }
  void Event_Resized() override { ++resizes; }
  void Event_Close() override { ++*closes; }
  int opens = 0, resizes = 0;
  // The count lives outside the window because closing deletes the window. It must be set before
  // Close(), since Event_Close writes through it.
  int* closes = nullptr;
};

TEST(GuiWindow, OpenRunsOnceControlsFirstAndResizeOnlyAfterOpen) {
  int closes = 0;
  // Made with new because Close() leads to the window's deletion, which an object on the stack
  // would not survive.
  auto* window = new CountingWindow;
  window->closes = &closes;
  std::vector<std::string> order;
  auto* canvas = new rb::Canvas(window, "C", 0, 0, 10, 10);
  // The text records how many times the window's own Event_Open had run by then: "control0" shows
  // the control opened first, and "control1" would mean the window did.
  canvas->Open = [&] { order.push_back("control" + std::to_string(window->opens)); };
  window->SetSize(120, 90);  // before Open: no Resized
  window->RaiseOpen();
  window->RaiseOpen();
  EXPECT_EQ(window->opens, 1);
  EXPECT_EQ(order, std::vector<std::string>{"control0"});
  EXPECT_EQ(window->resizes, 0);
  window->SetSize(130, 90);
  EXPECT_EQ(window->resizes, 1);
  window->SetSize(10, 10);  // clamped at the minimum size
  EXPECT_EQ(window->Width(), 64);
  EXPECT_EQ(window->Height(), 64);
  // A QPointer turns null when its object is destroyed, so the deletion can be checked without
  // touching freed memory.
  QPointer<CountingWindow> guard(window);
  window->Close();
  EXPECT_EQ(closes, 1);
  // No event loop runs in this test, so the deferred deletion is carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

// The window and the canvas handlers write to one log, so a single comparison checks both who got
// each event and in what order.
class MouseWindow : public rb::Window {
 public:
  MouseWindow() : rb::Window(200, 100, "Mouse") {}
  bool Event_MouseDown(int x, int y) override {
    log.push_back("window down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  void Event_MouseUp(int x, int y) override {
    log.push_back("window up " + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string> log;
};

TEST(GuiWindow, MouseGoesToTheCanvasAndWhatItRefusesToTheWindow) {
  MouseWindow window;
  auto* canvas = new rb::Canvas(&window, "Pane", 50, 20, 100, 50);
  // The canvas's answer to a press. The handler captures it by reference, so changing it later
  // changes the next answer.
  bool take = true;
  canvas->MouseDown = [&](int x, int y) {
    window.log.push_back("canvas down " + std::to_string(x) + "," + std::to_string(y));
    return take;
  };
  canvas->MouseDrag = [&](int x, int y) {
    window.log.push_back("canvas drag " + std::to_string(x) + "," + std::to_string(y));
  };
  canvas->MouseUp = [&](int x, int y) {
    window.log.push_back("canvas up " + std::to_string(x) + "," + std::to_string(y));
  };
  window.RaiseOpen();
  window.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 6));
  // This comes between a taken press and its release, so it is expected as a drag.
  QTest::mouseMove(canvas, QPoint(9, 10));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(9, 10));
  take = false;
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(5, 6));
  // After a refused press the canvas gets no release either: both go to the window, in window
  // coordinates. The canvas stands at (50, 20), so its (5, 6) becomes (55, 26).
  EXPECT_EQ(window.log, (std::vector<std::string>{"canvas down 5,6", "canvas drag 9,10", "canvas up 9,10",
                                                  "canvas down 5,6", "window down 55,26", "window up 55,26"}));
}

TEST(GuiWindow, ModalRunsAndSheetsReturnOnceTheDialogHides) {
  rb::Window parent(300, 200, "Parent");
  parent.Show();
  for (bool sheet : {false, true}) {
    rb::Window dialog(100, 50, "Dialog", rb::Window::kModal);
    bool hiddenByTimer = false;
    // The timer has to be set first, because the modal call below does not return until the dialog
    // hides.
    QTimer::singleShot(10, &dialog, [&] {
      EXPECT_TRUE(dialog.InModalRun());
      hiddenByTimer = true;
      dialog.Hide();
    });
    if (sheet)
      dialog.ShowModalWithin(&parent);
    else
      dialog.ShowModal();
    // True only if the call waited for the timer; one that returned at once would leave it false.
    EXPECT_TRUE(hiddenByTimer) << sheet;
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.InModalRun());
    if (sheet) dialog.setParent(nullptr);  // the test owns it, not the parent
  }
}

TEST(GuiWindow, DialogFramesHaveNoMinimiseOrMaximiseButton) {
  const struct {
    const char* name;
    rb::Window::Frame frame;
    bool dialog;
  } cases[] = {
      {"modal", rb::Window::kModal, true},
      {"movable modal", rb::Window::kMovableModal, true},
      {"document", rb::Window::kDocument, false},
      {"floating", rb::Window::kFloating, false},
  };
  for (const auto& c : cases) {
    rb::Window window(100, 50, c.name, c.frame);
    EXPECT_EQ(window.IsDialog(), c.dialog) << c.name;
    if (!c.dialog) continue;
    const Qt::WindowFlags flags = window.windowFlags();
    // The window type is a value spread over several bits that types share, so it is masked out
    // and compared whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << c.name;
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.name;
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << c.name;
    // Without the close hint Qt leaves the decorations to the window
    // manager, which then adds minimise and maximise.
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << c.name;
  }
}

// The window manager's close (close(), as its close button sends it) of a
// dialog in its modal run is Cancel; the program's own Close() still closes.
TEST(GuiWindow, AWindowManagerCloseOfARunningDialogAnswersAsCancel) {
  for (bool withCancelButton : {true, false}) {
    rb::Window dialog(100, 50, "Dialog", rb::Window::kMovableModal);
    // The dialog is on the stack, so closing it must not delete it.
    dialog.SetDeleteOnClose(false);
    int cancels = 0;
    if (withCancelButton) {
      auto* cancel = new rb::PushButton(&dialog, "Cancel", 10, 10, 60, 20, "Cancel");
      cancel->SetCancel(true);
      cancel->Action = [&] {
        ++cancels;
        dialog.Hide();
      };
    }
    // It fires once the modal run handles events, so close() arrives while the dialog is running.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.InModalRun()) << withCancelButton;
    EXPECT_FALSE(dialog.Visible()) << withCancelButton;
    EXPECT_FALSE(dialog.IsClosing()) << "the code that ran the dialog closes it";
    // With a Cancel button, its Action runs once and does the hiding. Without one, the run has to
    // end all the same.
    EXPECT_EQ(cancels, withCancelButton ? 1 : 0);
    dialog.Close();
    EXPECT_TRUE(dialog.IsClosing()) << withCancelButton;
  }
}

TEST(GuiWindow, CanvasKeepsItsImageSoInvertingTwiceRestoresIt) {
  rb::Window window(200, 100, "Canvas");
  auto* canvas = new rb::Canvas(&window, "Pane", 40, 30, 50, 20);
  int paints = 0;
  canvas->Paint = [&](rb::Graphics* g) {
    ++paints;
    g->SetForeColor(rb::RGB(200, 10, 10));
    g->FillRect(0, 0, 25, 20);
  };
  window.RaiseOpen();
  canvas->RefreshNow();
  EXPECT_EQ(paints, 1);
  // QImage shares its pixels until one side is written to, so this copy keeps the picture as it is
  // now, for the comparisons below.
  const QImage painted = canvas->Image();
  EXPECT_EQ(painted.pixel(0, 0), qRgb(200, 10, 10));
  EXPECT_EQ(painted.pixel(30, 0), qRgb(255, 255, 255));

  // Window coordinates: the canvas's pixel (5, 5) is window pixel (45, 35).
  DynInvertRect(canvas->Graphics(), 45, 35, 30, 10);
  // Each channel becomes 255 minus itself: 200, 10, 10 gives 55, 245, 245. Pixel (4, 5), just left
  // of the rectangle, keeps its colour.
  EXPECT_EQ(canvas->Image().pixel(5, 5), qRgb(55, 245, 245));
  EXPECT_EQ(canvas->Image().pixel(4, 5), qRgb(200, 10, 10));
  DynInvertRect(canvas->Graphics(), 45, 35, 30, 10);
  EXPECT_EQ(canvas->Image(), painted);
  EXPECT_EQ(paints, 1);  // inversion does not repaint
  window.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Showing the window may paint the canvas too, so the count starts afresh here.
  const int shownPaints = paints;
  window.Refresh();
  window.UpdateNow();
  EXPECT_EQ(paints, shownPaints + 1);  // a window refresh repaints its canvases
  EXPECT_EQ(canvas->Image(), painted);

  // The window offset follows the canvas when a resize moves it.
  canvas->SetLocks(false, false, true, true);
  // Locked right and bottom only, the canvas moves by the growth of 20 x 10, from (40, 30) to (60,
  // 40).
  window.SetSize(220, 110);
  EXPECT_EQ(canvas->Graphics()->OriginLeft(), 60);
  EXPECT_EQ(canvas->Graphics()->OriginTop(), 40);
  canvas->Graphics()->SetForeColor(rb::kBlack);
  DynStr_ClassicDrawString(canvas->Graphics(), "I", 62, 55);
  bool inked = false;
  // Window point (62, 55) is now canvas point (2, 15), so the letter's ink is looked for just
  // above and right of it. With the old offset it would land at (22, 25), below the 20-pixel-high
  // canvas.
  for (int y = 0; y < 15; ++y)
    for (int x = 2; x < 8; ++x) inked = inked || canvas->Image().pixel(x, y) != painted.pixel(x, y);
  EXPECT_TRUE(inked);
}

// A window manager that frames a window only after it shows (X11's, once
// it has reparented the window) leaves the first window of a run, beside
// which no framed window stands, unfitted at its show: it is fitted again,
// frame included, once the frame is known.
TEST(GuiWindow, TheFirstWindowFramedOnlyAfterItShowsIsFittedWithItsFrame) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Larger than the screen both ways, so the window has to be fitted.
  rb::Window w(area.width() + 300, area.height() + 200, "First");
  w.SetDeleteOnClose(false);
  w.setWindowFlag(Qt::FramelessWindowHint);
  w.Show();
  ASSERT_EQ(w.frameGeometry(), w.geometry()) << "no frame yet";
  EXPECT_TRUE(testsupport::OnScreen(w));
  // The window manager frames it.
  QWindow* handle = w.windowHandle();
  // Set on the QWindow, since changing the flag through the widget would hide it.
  handle->setFlags(handle->flags() & ~Qt::FramelessWindowHint);
  handle->setFramePosition(handle->framePosition());
  // The frame arrives through later events, so both it and the second fitting are waited for.
  ASSERT_TRUE(ProcessEventsUntil([&] { return w.frameGeometry() != w.geometry(); })) << "framed";
  EXPECT_TRUE(ProcessEventsUntil([&] { return testsupport::OnScreen(w); }));
  EXPECT_EQ(w.frameGeometry(), area) << "as large as the screen lets it be";
}

}  // namespace
