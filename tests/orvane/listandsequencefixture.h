// A list window with its sequence window installed, over a small catalogue
// chosen by the test; every window is closed and freed after the test.
#pragma once

#include <memory>
#include <vector>

#include <QCoreApplication>

#include "app/app.h"
#include "app/childwindows.h"
#include "core/search_fixtures.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw_.h"

namespace testsupport {

class ListAndSequenceTest : public searchtest::SearchTest {
 protected:
  void InstallListAndSequence(const std::vector<searchtest::EnzymeFields>& enzymes) {
    ListWindow::SetSearchCatalogue(searchtest::Catalogue(enzymes));
    SequenceWdw_::InstallInApp();
    app.PreferencesFile().Delete();
    app.SetPreferenceClasses({std::make_shared<CListWindowPref>(), std::make_shared<CSequenceWdwPref>()});
    app.registerAllClasses();
    app.loadPreferences();
    ASSERT_TRUE(app.Initialize());
  }
  void TearDown() override {
    for (rb::Window* window : rb::Window::Windows()) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetSequenceWindowFactory(nullptr);
    ListWindow::SetSearchCatalogue(nullptr);
  }

  App app;
};

}  // namespace testsupport
