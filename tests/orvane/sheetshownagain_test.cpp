// A sheet whose window the user minimized takes the keyboard once it shows
// again, however the window comes back: at a real X server under a window
// manager (openbox) the user minimizes the window of a sheet (the sheet goes
// with it), works in another window, brings the window back from there or
// from its taskbar entry, and presses Escape in the sheet, which the server
// shows on top and active and gives the keyboard: the sheet closes. A
// window with no sheet that the user brings back so shows again, active.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/childwindows.h"
#include "app/documentread.h"
#include "app/menu.h"
#include "framework/application.h"
#include "framework/eventpump.h"
#include "framework/menuitem.h"
#include "framework/uirecorder.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvane/threewindowsfixture.h"
#include "support/closeddialog.h"
#include "support/eventwait.h"
#include "support/xserver.h"
#include "views/graphiclist.h"

namespace {

using testsupport::Answerable;
using testsupport::Unanswerable;
using testsupport::WindowManager;

constexpr uint32_t kEscape = 0xff1b;
constexpr uint32_t kControl = 0xffe3;
// How long the server and the window manager may take over a step.
constexpr int kBoundMs = 10000;

// A plasmid's list window with its sequence and information windows, opened
// as the user opens them (Ctrl+E, Ctrl+I).
struct Windows {
  QPointer<ListWindow> list;
  QPointer<rb::Window> sequence;

  rb::Window& List() const { return *list; }
  // The window the user minimizes and brings back, and the one he works in
  // meanwhile.
  rb::Window& BroughtBack(bool theList) const { return theList ? List() : *sequence; }
  rb::Window& Other(bool theList) const { return theList ? *sequence : List(); }
};

// Chooses, in `in`'s menu bar, the Window menu's entry that names `named`.
// False when the menu lists no such window.
bool ChooseInTheWindowMenu(rb::Window& in, const rb::Window& named) {
  for (rb::MenuItem* member : Menu::ListMembers("WindowMenu")) {
    if (!member->Visible() || member->Text() != named.Title()) continue;
    rb::Application::Instance()->Choose(member, &in);
    return true;
  }
  return false;
}

// A way the user brings back the window of a sheet: which window holds the
// sheet, the window the user works in meanwhile, and what he does there.
struct WayBack {
  const char* name;
  bool sheetOfTheList;  // Set Origin of the list window, else the sequence window's Font
  std::function<void(const Windows&, testsupport::XUser&)> bringBack;
};

const WayBack kWaysBack[] = {
    {"Ctrl+E typed in the list window", false,
     [](const Windows&, testsupport::XUser& user) { user.Type('e', kControl); }},
    {"the sequence window's entry of the Window menu, chosen in the list window", false,
     [](const Windows& w, testsupport::XUser&) {
       EXPECT_TRUE(ChooseInTheWindowMenu(*w.list, *w.sequence)) << "the Window menu lists the sequence window";
     }},
    {"a double-click on the first row of the list window's map", false,
     [](const Windows& w, testsupport::XUser&) {
       GraphicList& map = *w.list->MapList();
       const QPoint firstRow(map.width() / 2, map.mRowHeight / 2);
       QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, firstRow);
       QTest::mouseDClick(&map, Qt::LeftButton, Qt::NoModifier, firstRow);
     }},
    {"the sequence window's taskbar entry", false,
     [](const Windows& w, testsupport::XUser&) { WindowManager::Activate(*w.sequence); }},
    {"the list window's entry of the Window menu, chosen in the sequence window", true,
     [](const Windows& w, testsupport::XUser&) {
       EXPECT_TRUE(ChooseInTheWindowMenu(*w.sequence, *w.list)) << "the Window menu lists the list window";
     }},
};

class SheetShownAgain : public testsupport::ThreeWindowsTest {
 protected:
  void SetUp() override {
    testsupport::ThreeWindowsTest::SetUp();
    app.AddMenuHandlers();
    rb::InstallEventPump();
  }
  void TearDown() override {
    testsupport::ThreeWindowsTest::TearDown();
    rb::RemoveEventPump();
  }

  static Windows Open() {
    Windows w;
    w.list = ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
    if (!w.list) return w;
    testsupport::Type(w.list, Qt::Key_I);
    testsupport::Type(w.list, Qt::Key_E);
    if (w.list->SequenceWindow() != nullptr) w.sequence = w.list->SequenceWindow()->AsWindow();
    return w;
  }

  // Runs the command `item` of `owner`, which shows a sheet of it, and
  // `answer` on the sheet inside the sheet's modal run. A sheet still
  // showing after `answer` is hidden, which ends the run.
  static void WithSheet(rb::Window& owner, const char* item, const std::function<void(rb::Window&)>& answer) {
    QTimer::singleShot(0, [&owner, &answer] {
      auto* sheet = qobject_cast<rb::Window*>(QApplication::activeModalWidget());
      if (sheet == nullptr || sheet->parentWidget() != &owner) {
        testsupport::CloseTheModalWindowShowing();
        ADD_FAILURE() << "no sheet of " << owner.Title() << " showed";
        return;
      }
      const QPointer<rb::Window> shown(sheet);
      answer(*sheet);
      if (shown && shown->isVisible()) shown->hide();
    });
    testsupport::Choose(&owner, item);
  }

  rb::UiRecorder ui;
};

// Each way back: the command given in another window shows the window and
// its sheet again, on top and active; shown from its taskbar entries too,
// the sheet takes Escape at once and closes.
TEST_F(SheetShownAgain, TheSheetOfAWindowBroughtBackTakesTheKeyboard) {
  if (testsupport::RanUnderAnXServer("SheetShownAgain.TheSheetOfAWindowBroughtBackTakesTheKeyboard")) return;
  WindowManager wm;
  testsupport::XUser user;
  ASSERT_TRUE(wm.Running());
  ASSERT_TRUE(user.HasKey('e') && user.HasKey(kEscape) && user.HasKey(kControl));
  for (const WayBack& way : kWaysBack) {
    SCOPED_TRACE(way.name);
    const Windows w = Open();
    ASSERT_TRUE(w.list && w.sequence) << "the windows opened";
    rb::Window& owner = w.BroughtBack(way.sheetOfTheList);
    rb::Window& other = w.Other(way.sheetOfTheList);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return WindowManager::Shown(owner) && WindowManager::Shown(other); }, kBoundMs));
    bool closedByEscape = false;
    WithSheet(owner, way.sheetOfTheList ? "SequenceSetOrigin" : "ViewFont", [&](rb::Window& sheet) {
      const QPointer<rb::Window> shown(&sheet);
      // Qt hands on to the sheet the activation of its window, which the
      // window manager may still carry out: a minimize before then would be
      // undone.
      const auto sheetHasTheKeyboard = [&] {
        return Answerable(sheet) && QGuiApplication::focusWindow() == sheet.windowHandle();
      };
      ASSERT_TRUE(
          ProcessEventsUntil([&] { return sheetHasTheKeyboard() && wm.CaughtUp() && sheetHasTheKeyboard(); }, kBoundMs))
          << "the sheet" << Unanswerable(sheet);
      WindowManager::Minimize(owner);
      ASSERT_TRUE(
          ProcessEventsUntil([&] { return !WindowManager::Shown(owner) && !WindowManager::Shown(sheet); }, kBoundMs))
          << "the window minimized with its sheet";
      WindowManager::Activate(other);
      ASSERT_TRUE(ProcessEventsUntil(
          [&] {
            return WindowManager::Active(other) && testsupport::HasTheKeyboard(other) &&
                   QGuiApplication::focusWindow() == other.windowHandle();
          },
          kBoundMs))
          << "the user at the other window";
      way.bringBack(w, user);
      EXPECT_TRUE(
          ProcessEventsUntil([&] { return shown && WindowManager::Shown(owner) && Answerable(sheet); }, kBoundMs))
          << "the window and its sheet shown again:" << (shown ? Unanswerable(sheet) : " the sheet closed");
      ASSERT_TRUE(shown) << "the sheet closed";
      // The user shows them again from their taskbar entries, which a
      // window manager may show apart.
      ASSERT_TRUE(wm.CaughtUp());
      WindowManager::Activate(owner);
      WindowManager::Activate(sheet);
      ASSERT_TRUE(ProcessEventsUntil([&] { return Answerable(sheet); }, kBoundMs))
          << "the sheet shown again" << Unanswerable(sheet);
      user.Type(kEscape);
      closedByEscape = ProcessEventsUntil([&] { return !shown || !shown->isVisible(); }, kBoundMs);
    });
    EXPECT_TRUE(closedByEscape) << "Escape left the sheet open";
    EXPECT_EQ(ui.beeps, 0);
    CloseAll();
  }
}

// Each way back with no sheet up: the window the user minimized shows
// again, the active window.
TEST_F(SheetShownAgain, AWindowBroughtBackByTheUserShowsAgainActive) {
  if (testsupport::RanUnderAnXServer("SheetShownAgain.AWindowBroughtBackByTheUserShowsAgainActive")) return;
  WindowManager wm;
  testsupport::XUser user;
  ASSERT_TRUE(wm.Running());
  ASSERT_TRUE(user.HasKey('e') && user.HasKey(kControl));
  for (const WayBack& way : kWaysBack) {
    SCOPED_TRACE(way.name);
    const Windows w = Open();
    ASSERT_TRUE(w.list && w.sequence) << "the windows opened";
    rb::Window& minimized = w.BroughtBack(way.sheetOfTheList);
    rb::Window& other = w.Other(way.sheetOfTheList);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return WindowManager::Shown(minimized) && WindowManager::Shown(other) && wm.CaughtUp(); }, kBoundMs));
    WindowManager::Minimize(minimized);
    // The user's command comes once the program has read the minimize too.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return !WindowManager::Shown(minimized) && minimized.isMinimized(); }, kBoundMs))
        << "minimized";
    WindowManager::Activate(other);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return WindowManager::Active(other) && QGuiApplication::focusWindow() == other.windowHandle(); },
        kBoundMs))
        << "the user at the other window";
    way.bringBack(w, user);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
          return WindowManager::Shown(minimized) && WindowManager::Active(minimized) &&
                 testsupport::HasTheKeyboard(minimized) && QGuiApplication::focusWindow() == minimized.windowHandle();
        },
        kBoundMs))
        << "shown again: " << WindowManager::Shown(minimized) << ", active: " << WindowManager::Active(minimized);
    EXPECT_EQ(ui.beeps, 0);
    CloseAll();
  }
}

}  // namespace
