// Dialogs lie inside the available area of their screen, their frame
// included: Qt's dialogs when they open over a window in a corner of the
// screen, the print dialog when "Options >>" grows it over a window sitting
// low, every dialog that grows, and a dialog the window manager frames only
// after it shows, once it is framed; a dialog or window the user dragged
// or resized partly off the screen stays there until the program makes it
// larger, and one the program only brings forward stays where it is. On the
// offscreen platform, whose windows have a frame from the start, and on an
// X server with a window manager, whose frame comes later and has a title
// bar.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include "framework/color.h"
#include "framework/dialogplacement.h"
#include "framework/folderitem.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/qtuiseam.h"
#include "framework/screenplacement.h"
#include "framework/window.h"
#include "framework/xclientmessages.h"
#include "support/closeddialog.h"
#include "support/eventwait.h"
#include "support/extentlesswindowmanager.h"
#include "support/printdialogexpansion.h"
#include "support/textfits.h"
#include "support/xserver.h"

namespace {

std::string Text(const QRect& rect) {
  return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Whether a dialog shows framed inside the area, on the offscreen platform.
bool FramedOnScreen(const QWidget& dialog) {
  return dialog.frameGeometry() != dialog.geometry() && testsupport::OnScreen(dialog);
}

// A window whose frame sits in the bottom-right corner of the area, as the
// user left it: a dialog opened over it centred would reach past both edges.
std::unique_ptr<rb::Window> WindowInTheCorner(const testsupport::DialogView& view = {}) {
  auto window = std::make_unique<rb::Window>(260, 120, "Information");
  window->SetDeleteOnClose(false);
  window->SetPosition(Area().right(), Area().bottom());
  window->Show();
  const std::optional<QRect> frame = testsupport::SettledFrame(*window, view);
  EXPECT_TRUE(frame && Area().contains(*frame))
      << "the frame " << Text(frame.value_or(QRect())) << " around " << Text(window->geometry());
  return window;
}

void ExpectOnScreenWhenExpanded(rb::Window& owner, const testsupport::DialogView& view = {}) {
  const testsupport::ExpandedPrintDialog seen = testsupport::ExpandThePrintDialog(
      [&owner] {
        rb::QtUiSeam seam;
        rb::PrinterSetup setup;
        setup.SetOutputFile(QDir::temp().filePath("dialogplacement.pdf").toStdString());
        rb::PageRange range;
        EXPECT_FALSE(seam.PrintDialog(setup, &owner, range));
      },
      view);
  EXPECT_TRUE(seen.openedOnScreen);
  EXPECT_TRUE(seen.grew) << "the options did not show";
  EXPECT_TRUE(seen.onScreen) << "the expanded frame " << seen.frame;
  EXPECT_TRUE(seen.printReachable);
}

// The information window's print dialog, expanded over the window sitting
// low: it reached past the bottom of the screen with its Print button.
TEST(DialogPlacement, ThePrintDialogExpandedOverAWindowSittingLowStaysOnTheScreen) {
  const std::unique_ptr<rb::Window> owner = WindowInTheCorner();
  ExpectOnScreenWhenExpanded(*owner);
}

// Qt's dialogs, as the program opens them over the window in front sitting
// in the corner: Qt centres them over it and keeps them on the screen by a
// frame it guesses, which misses the frame's bottom and right edges.
TEST(DialogPlacement, QtsDialogsOpenOnTheScreenOverAWindowInTheCorner) {
  const std::unique_ptr<rb::Window> owner = WindowInTheCorner();
  rb::QtUiSeam seam;
  rb::PrinterSetup setup;
  setup.SetOutputFile(QDir::temp().filePath("dialogplacement.pdf").toStdString());
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"message box", [&] { seam.MsgBox("enzyme.dat could not found!!"); }},
      {"open file dialog", [&] { seam.OpenFileDialog("Open", ""); }},
      {"save file dialog", [&] { seam.SaveFileDialog("Save As Text", "", "pBR322.txt", rb::FolderItem()); }},
      {"colour dialog",
       [&] {
         rb::Color color = rb::kBlack;
         seam.SelectColor(color, "Choose a colour");
       }},
      {"page setup dialog", [&] { seam.PageSetupDialog(setup, owner.get()); }},
      {"print dialog",
       [&] {
         rb::PageRange range;
         seam.PrintDialog(setup, owner.get(), range);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool shown = false, onScreen = false;
    QRect frame;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "no dialog showed";
      shown = true;
      onScreen = ProcessEventsUntil([&] { return FramedOnScreen(*dialog); });
      frame = dialog->frameGeometry();
      dialog->reject();
    });
    c.open();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(onScreen) << "frame at " << frame.left() << "," << frame.top() << " " << frame.width() << "x"
                          << frame.height() << " in " << Area().width() << "x" << Area().height();
  }
}

// A dialog that grows while it shows is moved up and left as far as it
// must be; one that grows larger than the area is cut to it when it may be
// resized, else put at the area's top-left. Qt's dialogs and the program's
// alike (the program's grow as a fixed dialog does to fit its text: made
// resizable for the change).
TEST(DialogPlacement, ADialogThatGrowsIsMovedInAndCutOrPutAtTheTopLeft) {
  rb::DialogPlacement::Install();  // as the program's first window does
  const QRect area = Area();
  enum Kind { kQts, kQtsFixed, kProgramsFixed };
  enum Fit { kMovedIn, kCut, kAtTheTopLeft };
  const struct {
    const char* name;
    Kind kind;
    QSize grown;
    Fit fit;
  } cases[] = {
      {"Qt's, past the bottom-right corner", kQts, {400, 300}, kMovedIn},
      {"Qt's of fixed size, past the bottom-right corner", kQtsFixed, {400, 300}, kMovedIn},
      {"the program's, past the bottom-right corner", kProgramsFixed, {400, 300}, kMovedIn},
      {"Qt's, higher than the area", kQts, {300, area.height() + 100}, kCut},
      {"Qt's of fixed size, larger than the area", kQtsFixed, area.size() + QSize(50, 100), kAtTheTopLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> dialog;
    if (c.kind == kProgramsFixed) {
      auto* window = new rb::Window(200, 100, "Dialog", rb::Window::kModal);
      window->SetResizable(false);
      dialog.reset(window);
    } else {
      dialog = std::make_unique<QDialog>();
      dialog->resize(200, 100);
      if (c.kind == kQtsFixed) dialog->setFixedSize(200, 100);
    }
    dialog->move(area.right() - 300, area.bottom() - 200);
    dialog->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return FramedOnScreen(*dialog); }));
    if (c.kind == kProgramsFixed) {
      auto* window = static_cast<rb::Window*>(dialog.get());
      window->SetResizable(true);
      window->SetSize(c.grown.width(), c.grown.height());
      window->SetResizable(false);
    } else if (c.kind == kQtsFixed) {
      dialog->setFixedSize(c.grown);
    } else {
      dialog->resize(c.grown);
    }
    QCoreApplication::sendPostedEvents();
    const QRect frame = dialog->frameGeometry();
    switch (c.fit) {
      case kMovedIn:
        EXPECT_TRUE(testsupport::OnScreen(*dialog));
        EXPECT_EQ(dialog->size(), c.grown);
        EXPECT_EQ(frame.bottomRight(), area.bottomRight()) << "moved no further than it must be";
        break;
      case kCut:
        EXPECT_TRUE(testsupport::OnScreen(*dialog));
        EXPECT_EQ(frame.height(), area.height());
        break;
      case kAtTheTopLeft:
        EXPECT_EQ(dialog->size(), c.grown);
        EXPECT_EQ(frame.topLeft(), area.topLeft());
        break;
    }
  }
}

// A dialog the user dragged partly off the screen stays where he put it; it
// is put back inside only when it grows.
TEST(DialogPlacement, ADialogDraggedPartlyOffTheScreenStaysThereUntilItGrows) {
  rb::DialogPlacement::Install();
  QDialog dialog;
  dialog.resize(300, 200);
  dialog.show();
  ASSERT_TRUE(ProcessEventsUntil([&] { return FramedOnScreen(dialog); }));
  const QPoint dragged(Area().right() - 100, Area().bottom() - 80);
  dialog.move(dragged);
  dialog.resize(280, 180);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(dialog.pos(), dragged) << "moved back by a move or a shrink";
  dialog.resize(300, 200);
  EXPECT_TRUE(testsupport::OnScreen(dialog));
}

// A window manager that frames a dialog only after it shows (X11's): the
// frame of the window it opens over stands for its own at first, or none
// with no framed window beside it; once framed it is fitted again, frame
// included.
TEST(DialogPlacement, ADialogFramedOnlyAfterItShowsIsFittedWithItsFrame) {
  rb::DialogPlacement::Install();
  for (const bool overAWindow : {false, true}) {
    SCOPED_TRACE(overAWindow ? "over a framed window" : "alone");
    std::unique_ptr<rb::Window> owner;
    if (overAWindow) owner = WindowInTheCorner();
    QDialog dialog(owner.get());
    dialog.setWindowFlag(Qt::FramelessWindowHint);
    dialog.resize(Area().size() + QSize(300, 200));
    dialog.show();
    ASSERT_EQ(dialog.frameGeometry(), dialog.geometry()) << "no frame yet";
    QMargins standIn;
    if (owner) {
      const QRect inner = owner->geometry(), outer = owner->frameGeometry();
      standIn = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    EXPECT_EQ(dialog.geometry(), Area().marginsRemoved(standIn)) << "inside the area by the frame it will have";
    // The window manager frames it.
    QWindow* handle = dialog.windowHandle();
    handle->setFlags(handle->flags() & ~Qt::FramelessWindowHint);
    handle->setFramePosition(handle->framePosition());
    ASSERT_TRUE(ProcessEventsUntil([&] { return rb::Framed(dialog); })) << "framed";
    EXPECT_TRUE(ProcessEventsUntil([&] { return dialog.frameGeometry() == Area(); }))
        << "as large as the screen lets it be, title bar included";
  }
}

// How a test sees the windows under `manager`, a window manager it runs:
// where the server shows them, once the window manager has caught up. Qt's
// own idea of their frames may be one it measured while the window manager
// was building them.
template <class Manager>
testsupport::DialogView ServerView(Manager& manager) {
  return {testsupport::WindowManager::FrameOf, testsupport::WindowManager::ClientOrigin,
          [&manager] { return manager.CaughtUp(); }};
}

// Under a window manager of type Manager, which the test runs: the window
// sitting low and its expanded print dialog lie on the screen, frame and
// title bar included.
template <class Manager>
void ExpectOnScreenUnder() {
  Manager manager;
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  const std::unique_ptr<rb::Window> owner = WindowInTheCorner(server);
  ExpectOnScreenWhenExpanded(*owner, server);
}

// On an X server whose window manager frames the windows once they show,
// with a title bar above them: the print dialog of a window sitting low
// opens and grows on the screen, title bar and frame included.
TEST(DialogPlacementUnderAWindowManager, ThePrintDialogExpandedOverAWindowSittingLowStaysOnTheScreen) {
  if (testsupport::RanUnderAnXServer(
          "DialogPlacementUnderAWindowManager.ThePrintDialogExpandedOverAWindowSittingLowStaysOnTheScreen"))
    return;
  ExpectOnScreenUnder<testsupport::WindowManager>();
}

// Drags the top-level `window` by its title bar, through the window
// manager, until its frame reaches past the right and bottom edges of the
// area by half its width and a third of its height; where it dropped the
// frame (none when it never framed the window or the frame never settled).
std::optional<QRect> DraggedPartlyOff(const QWidget& window, const testsupport::DialogView& server) {
  const std::optional<QRect> frame = testsupport::SettledFrame(window, server);
  if (!frame) return std::nullopt;
  const QPoint titleBar(frame->center().x(), (frame->top() + server.clientOrigin(window).y()) / 2);
  const QPoint dropped(Area().right() - frame->width() / 2, Area().bottom() - frame->height() / 3);
  if (!testsupport::XUser().Drag(titleBar, titleBar + (dropped - frame->topLeft()), server.caughtUp))
    return std::nullopt;
  return QRect(dropped, frame->size());
}

// Resizes the top-level `window`, whose frame lies at `frame`, from its
// top-left corner through the window manager as a user does (Alt and the
// right button, from 20 pixels inside the corner, up and left by 30 a step
// at a time); expects its bottom-right corner to stay where it was at every
// step, and its frame to end as large as he made it.
void ExpectResizedAsTheUserDoes(const QWidget& window, const QRect& frame, const testsupport::DialogView& server) {
  constexpr uint32_t kAlt = 0xffe9;
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey(kAlt));
  std::optional<QRect> moved;
  const auto dealtWith = [&] {
    if (!server.caughtUp()) return false;
    const std::optional<QRect> now = server.frame(window);
    if (!moved && now && now->bottomRight() != frame.bottomRight()) moved = now;
    return true;
  };
  const QPoint corner = frame.topLeft() + QPoint(20, 20);
  ASSERT_TRUE(user.Drag(corner, corner - QPoint(30, 30), dealtWith, {.button = 3, .heldKeysym = kAlt, .steps = 10}));
  EXPECT_FALSE(moved) << "moved to " << Text(moved.value_or(QRect())) << " from " << Text(frame);
  const std::optional<QRect> resized = testsupport::SettledFrame(window, server);
  EXPECT_EQ(resized, frame.adjusted(-30, -30, 0, 0)) << "left at " << Text(resized.value_or(QRect()));
}

// A window manager that lists the frame's extents among what it supports
// and never sets them: the program takes the frame the server shows, and the
// window sitting low and its expanded print dialog stay on the screen,
// title bar included (without a frame they reached past the bottom by it).
TEST(DialogPlacementUnderAWindowManager, OneThatNeverSetsTheFrameExtentsItListsStillFramesThemOnTheScreen) {
  if (testsupport::RanUnderAnXServer(
          "DialogPlacementUnderAWindowManager.OneThatNeverSetsTheFrameExtentsItListsStillFramesThemOnTheScreen"))
    return;
  ExpectOnScreenUnder<testsupport::ExtentlessWindowManager>();
}

// A window manager that has moved a dialog of its own accord and not yet
// told the program: the dialog, sitting low where Qt has it, which the
// program then makes larger, is fitted on the screen. Qt's request for the
// new size carries the place Qt has, where the window manager puts the
// dialog; a fit from where the server showed it meanwhile saw room enough
// and left it past the edges. (Under openbox on a loaded machine the print
// dialog grown by "Options >>" over a window sitting low was shown where it
// fitted while Qt still had it lower, one run in four.)
TEST(DialogPlacementUnderAWindowManager, ADialogGrownWhileTheWindowManagerShowsItElsewhereIsFittedWhereQtHasIt) {
  if (testsupport::RanUnderAnXServer("DialogPlacementUnderAWindowManager."
                                     "ADialogGrownWhileTheWindowManagerShowsItElsewhereIsFittedWhereQtHasIt"))
    return;
  testsupport::ExtentlessWindowManager manager;
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  rb::DialogPlacement::Install();
  QDialog dialog;
  dialog.resize(300, 200);
  dialog.move(Area().right() - 400, Area().bottom() - 300);
  dialog.show();
  const std::optional<QRect> frame = testsupport::SettledFrame(dialog, server);
  ASSERT_TRUE(frame && Area().contains(*frame)) << "opened at " << Text(frame.value_or(QRect()));
  ASSERT_TRUE(manager.MoveUntold(static_cast<xcb_window_t>(dialog.internalWinId()), Area().topLeft()));
  ASSERT_EQ(testsupport::WindowManager::FrameOf(dialog), QRect(Area().topLeft(), frame->size())) << "not moved";
  ASSERT_NE(server.clientOrigin(dialog), dialog.geometry().topLeft()) << "Qt has heard of the move";
  dialog.resize(600, 500);
  const std::optional<QRect> grown = testsupport::SettledFrame(dialog, server);
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->size(), QSize(600, 500).grownBy(manager.kFrame));
  EXPECT_EQ(grown->bottomRight(), Area().bottomRight()) << "grown at " << Text(*grown);
}

// The user drags a dialog by its title bar partly past the right and
// bottom edges of the screen: it stays where he dropped it, Qt's dialogs as
// the program's windows do; one he may resize he then makes larger from its
// top-left corner (Alt and the right button): it grows under the pointer,
// and stays as he left it past the edges. The print dialog that then grows
// ("Options >>") is fitted inside again. (The fit on growth took the user's
// resize for the program's and moved the dialog in at the first step, and
// the window manager put it back at the end.)
TEST(DialogPlacementUnderAWindowManager, WhatTheUserDragsOrResizesPartlyOffTheScreenStaysAsHeLeftIt) {
  if (testsupport::RanUnderAnXServer(
          "DialogPlacementUnderAWindowManager.WhatTheUserDragsOrResizesPartlyOffTheScreenStaysAsHeLeftIt"))
    return;
  testsupport::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  rb::Window owner(260, 120, "Information");
  owner.SetDeleteOnClose(false);
  owner.Show();
  ASSERT_TRUE(testsupport::SettledFrame(owner, server));
  rb::QtUiSeam seam;
  rb::PrinterSetup setup;
  setup.SetOutputFile(QDir::temp().filePath("dialogplacement.pdf").toStdString());
  const struct {
    const char* name;
    std::function<void()> open;
    bool grows;
  } cases[] = {
      {"print dialog",
       [&] {
         rb::PageRange range;
         seam.PrintDialog(setup, &owner, range);
       },
       true},
      {"page setup dialog", [&] { seam.PageSetupDialog(setup, &owner); }, false},
      {"save file dialog", [&] { seam.SaveFileDialog("Save As Text", "", "pBR322.txt", rb::FolderItem()); }, false},
      {"message box", [&] { seam.MsgBox("enzyme.dat could not found!!"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        testsupport::CloseTheModalWindowShowing();
        FAIL() << "no dialog showed";
      }
      const testsupport::RejectedAtEnd closed(dialog);
      shown = true;
      const std::optional<QRect> dropped = DraggedPartlyOff(*dialog, server);
      ASSERT_TRUE(dropped) << "never framed, or not where it was dropped";
      const std::optional<QRect> settled = testsupport::SettledFrame(*dialog, server);
      EXPECT_EQ(settled, dropped) << "put back at " << Text(settled.value_or(QRect())) << " from " << Text(*dropped);
      if (rb::Resizable(*dialog)) ExpectResizedAsTheUserDoes(*dialog, *dropped, server);
      if (!c.grows) return;
      QPushButton* options = testsupport::printdialog_detail::ButtonOf(*dialog, "&Options >>");
      ASSERT_NE(options, nullptr);
      const int height = dialog->height();
      QTest::mouseClick(options, Qt::LeftButton);
      ASSERT_TRUE(ProcessEventsUntil([&] { return dialog->height() > height; })) << "the options did not show";
      const std::optional<QRect> grown = testsupport::SettledFrame(*dialog, server);
      EXPECT_TRUE(grown && Area().contains(*grown)) << "grown at " << Text(grown.value_or(QRect()));
    });
    c.open();
    EXPECT_TRUE(shown);
  }
  const std::optional<QRect> dropped = DraggedPartlyOff(owner, server);
  ASSERT_TRUE(dropped);
  EXPECT_EQ(testsupport::SettledFrame(owner, server), dropped) << "the window put back";
}

// The user drags the right border of a window whose frame fills the area,
// as the program placed it when it opened it beside a window on the right
// at the size the user had given the first of its kind (an information
// window opened a second time): the frame stays at the area's top-left,
// title bar on the screen. The fit as it showed took Qt's guess of where
// the window was, before the window manager had told, for the window's own
// area, moved it by its title bar's height, and the window manager moved it
// up by as much at the user's resize.
TEST(DialogPlacementUnderAWindowManager, AWindowTheUserResizesByItsBorderKeepsItsTitleBarOnTheScreen) {
  if (testsupport::RanUnderAnXServer(
          "DialogPlacementUnderAWindowManager.AWindowTheUserResizesByItsBorderKeepsItsTitleBarOnTheScreen"))
    return;
  testsupport::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  rb::Window list(400, 200, "List");
  list.SetDeleteOnClose(false);
  list.SetPosition(Area().right() - 250, Area().top() + 20);
  list.Show();
  const std::optional<QRect> listFrame = testsupport::SettledFrame(list, server);
  ASSERT_TRUE(listFrame);
  const QRect listArea(server.clientOrigin(list), list.size());
  const QMargins frame(listArea.left() - listFrame->left(), listArea.top() - listFrame->top(),
                       listFrame->right() - listArea.right(), listFrame->bottom() - listArea.bottom());
  const QSize filling = Area().marginsRemoved(frame).size();
  rb::Window information(filling.width(), filling.height(), "Information");
  information.SetDeleteOnClose(false);
  information.OpenBeside(&list);
  information.Show();
  const std::optional<QRect> opened = testsupport::SettledFrame(information, server);
  ASSERT_EQ(opened, Area()) << "opened at " << Text(opened.value_or(QRect()));
  const QPoint border(opened->right(), opened->top() + 170);
  ASSERT_TRUE(testsupport::XUser().Drag(border, border + QPoint(-1040, 95), server.caughtUp, {.steps = 3}));
  const std::optional<QRect> resized = testsupport::SettledFrame(information, server);
  ASSERT_TRUE(resized);
  EXPECT_LT(resized->width(), opened->width()) << "not resized";
  EXPECT_EQ(resized->topLeft(), Area().topLeft()) << "the frame resized to " << Text(*resized);
}

// Whether the window manager stacks `window` above the other windows.
bool StackedOnTop(const QWidget& window) {
  xcb_connection_t* connection = rb::XConnection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> stacking(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, root, rb::XAtom(connection, "_NET_CLIENT_LIST_STACKING"),
                                              XCB_ATOM_WINDOW, 0, 1024),
                             nullptr),
      &std::free);
  const int count = stacking ? xcb_get_property_value_length(stacking.get()) / 4 : 0;
  return count > 0 && static_cast<const xcb_window_t*>(xcb_get_property_value(stacking.get()))[count - 1] ==
                          static_cast<xcb_window_t>(window.internalWinId());
}

// The user drags a window by its title bar until little more than its title
// bar shows at the bottom of the screen; the program brings it forward, as
// a second Ctrl+I in its list window or the Window menu does: it comes to
// the front where the user left it. A raise is a request to restack, which
// openbox takes for a move and answers by putting a tenth of the window on
// the screen.
TEST(DialogPlacementUnderAWindowManager, AWindowBroughtForwardStaysWhereTheUserLeftIt) {
  if (testsupport::RanUnderAnXServer("DialogPlacementUnderAWindowManager.AWindowBroughtForwardStaysWhereTheUserLeftIt"))
    return;
  testsupport::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  rb::Window information(400, 240, "Information"), list(400, 240, "List");
  information.SetDeleteOnClose(false);
  list.SetDeleteOnClose(false);
  information.Show();
  const std::optional<QRect> frame = testsupport::SettledFrame(information, server);
  ASSERT_TRUE(frame);
  const QPoint titleBar(frame->center().x(), (frame->top() + server.clientOrigin(information).y()) / 2);
  const QPoint low(titleBar.x(), Area().bottom() - 8);
  ASSERT_TRUE(testsupport::XUser().Drag(titleBar, low, server.caughtUp));
  const std::optional<QRect> left = testsupport::SettledFrame(information, server);
  ASSERT_TRUE(left && left->top() > Area().bottom() - frame->height() / 4)
      << "dropped at " << Text(left.value_or(QRect()));
  list.Show();
  const struct {
    const char* name;
    std::function<void()> bringForward;
  } cases[] = {
      {"shown again", [&] { information.Show(); }},
      {"brought to the front", [&] { information.BringToFront(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.BringToFront();
    ASSERT_TRUE(ProcessEventsUntil([&] { return server.caughtUp() && StackedOnTop(list); }));
    c.bringForward();
    EXPECT_TRUE(ProcessEventsUntil([&] { return server.caughtUp() && StackedOnTop(information); }))
        << "not brought forward";
    const std::optional<QRect> now = testsupport::SettledFrame(information, server);
    EXPECT_EQ(now, left) << "moved to " << Text(now.value_or(QRect())) << " from " << Text(*left);
  }
}

// Has `manager`, made to frame late, frame the top-level `window` once the
// screen shows it unframed.
::testing::AssertionResult FramedLate(testsupport::ExtentlessWindowManager& manager, const QWidget& window) {
  if (!ProcessEventsUntil([&] { return manager.CaughtUp() && window.windowHandle()->isExposed(); }))
    return ::testing::AssertionFailure() << "never mapped";
  if (testsupport::WindowManager::FrameOf(window)) return ::testing::AssertionFailure() << "framed when mapped";
  if (!manager.FrameTheWaiting()) return ::testing::AssertionFailure() << "the window manager stopped";
  return ::testing::AssertionSuccess();
}

// A window manager that maps a window unframed and frames it later, where
// it shows: the first window of a run and a dialog, each shown in the
// bottom-right corner with no framed window beside it, and a window whose
// frame reaches a little past the bottom, lie on the screen once framed,
// title bar included. The fit as the screen first showed them took them as
// framed for good, with no frame.
TEST(DialogPlacementUnderAWindowManager, OneThatFramesAWindowLateStillFramesItOnTheScreen) {
  if (testsupport::RanUnderAnXServer(
          "DialogPlacementUnderAWindowManager.OneThatFramesAWindowLateStillFramesItOnTheScreen"))
    return;
  testsupport::ExtentlessWindowManager manager(testsupport::ExtentlessWindowManager::kWhenTold);
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  const struct {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> show;
  } cases[] = {
      {"the first window",
       [] {
         auto window = std::make_unique<rb::Window>(260, 120, "Information");
         window->SetDeleteOnClose(false);
         window->SetPosition(Area().right(), Area().bottom());
         window->Show();
         return std::unique_ptr<QWidget>(std::move(window));
       }},
      {"a window whose frame will reach past the bottom by less than its title bar",
       // Once framed, where Qt has it until it reads the move, its frame
       // seems to lie inside.
       [] {
         constexpr int kPast = 10;
         const QMargins frame = testsupport::ExtentlessWindowManager::kFrame;
         auto window = std::make_unique<rb::Window>(260, 120, "Information");
         window->SetDeleteOnClose(false);
         window->SetPosition(Area().left() + 100, Area().bottom() + 1 + kPast - (120 + frame.top() + frame.bottom()));
         window->Show();
         return std::unique_ptr<QWidget>(std::move(window));
       }},
      {"a dialog of Qt's",
       [] {
         auto dialog = std::make_unique<QDialog>();
         dialog->resize(260, 120);
         dialog->move(Area().right(), Area().bottom());
         dialog->show();
         return std::unique_ptr<QWidget>(std::move(dialog));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QWidget> window = c.show();
    ASSERT_TRUE(FramedLate(manager, *window));
    const std::optional<QRect> frame = testsupport::SettledFrame(*window, server);
    EXPECT_TRUE(frame && Area().contains(*frame))
        << "the frame " << Text(frame.value_or(QRect())) << " around " << Text(window->geometry());
  }
}

// A window manager that frames a window only after the program has shown
// it (openbox on a loaded machine): a window the program opens at the left
// edge of the screen, and a dialog it opens over a window at the top of the
// screen, show where the program put them once framed. A fit as they
// showed took the frame of the window beside them around where Qt has
// them, which for a window not yet framed is where its frame goes, and
// moved them in by the frame's offset, which Qt then gave the window
// manager as where their own area goes: the window went up by its title
// bar's height, the dialog left by its border's width.
TEST(DialogPlacementUnderAWindowManager, OneThatFramesAWindowLateFramesItWhereTheProgramPutIt) {
  if (testsupport::RanUnderAnXServer(
          "DialogPlacementUnderAWindowManager.OneThatFramesAWindowLateFramesItWhereTheProgramPutIt"))
    return;
  testsupport::ExtentlessWindowManager manager(testsupport::ExtentlessWindowManager::kWhenTold);
  ASSERT_TRUE(manager.Running());
  const testsupport::DialogView server = ServerView(manager);
  rb::Window list(400, 200, "List");
  list.SetDeleteOnClose(false);
  list.SetPosition(Area().left() + 500, Area().top());
  list.Show();
  ASSERT_TRUE(FramedLate(manager, list));
  const std::optional<QRect> listFrame = testsupport::SettledFrame(list, server);
  ASSERT_EQ(listFrame, QRect(Area().topLeft() + QPoint(500, 0), list.size().grownBy(manager.kFrame)));
  const struct {
    const char* name;
    rb::Window::Frame kind;
    QPoint placed;
  } cases[] = {
      {"a window at the left edge", rb::Window::kDocument, Area().topLeft() + QPoint(0, 300)},
      // Centred over the list window, taller than it: moved down to the top.
      {"a dialog over a window at the top", rb::Window::kModal, QPoint(listFrame->center().x() - 150, Area().top())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rb::Window window(300, 400, "Window", c.kind);
    window.SetDeleteOnClose(false);
    if (c.kind == rb::Window::kModal) {
      window.SetPlacement(rb::Window::kParentPlacement);
    } else {
      window.SetPosition(c.placed.x(), c.placed.y());
    }
    window.Show();
    ASSERT_TRUE(FramedLate(manager, window));
    const std::optional<QRect> frame = testsupport::SettledFrame(window, server);
    const QRect put(c.placed, window.size().grownBy(manager.kFrame));
    EXPECT_EQ(frame, put) << "framed at " << Text(frame.value_or(QRect())) << ", put at " << Text(put);
  }
}

}  // namespace
