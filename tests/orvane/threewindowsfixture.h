// The program's three windows installed in an application with their
// preferences, for tests that drive them together; every window is closed
// and freed after the test.
#pragma once

#include <memory>

#include <QCoreApplication>
#include <QTest>

#include "app/app.h"
#include "app/childwindows.h"
#include "app/menu.h"
#include "core/search_fixtures.h"
#include "framework/application.h"
#include "framework/scheduler.h"
#include "imageexport/cimagepref.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow_.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw_.h"

namespace testsupport {

class ThreeWindowsTest : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow_::InstallInApp();
    SequenceWdw_::InstallInApp();
    InformationWdw_::InstallInApp();
    app.PreferencesFile().Delete();
    app.SetPreferenceClasses({std::make_shared<CListWindowPref>(), std::make_shared<CSequenceWdwPref>(),
                              std::make_shared<CInfoWdwPref>(), std::make_shared<CImagePref>()});
    app.registerAllClasses();
    app.loadPreferences();
    ASSERT_TRUE(app.Initialize());
  }
  void TearDown() override {
    rb::SetEventPump(nullptr);
    CloseAll();
    SetSequenceWindowFactory(nullptr);
    SetInformationWindowFactory(nullptr);
  }

  // Frees the windows that have closed, as the event loop does.
  static void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Closes every open window and frees it.
  static void CloseAll() {
    for (rb::Window* window : rb::Window::Windows()) window->Close();
    Flush();
  }

  App app;
};

// Ctrl and a key typed in window w, as the keyboard sends them.
inline void Type(rb::Window* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QTest::keyClick(w, key, modifiers);
}
// A menu item chosen in window w's menu bar.
inline void Choose(rb::Window* w, const char* item) { rb::Application::Instance()->Choose(Menu::Item(item), w); }

}  // namespace testsupport
