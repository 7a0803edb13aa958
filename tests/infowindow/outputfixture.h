// Fixtures of the information window's printing, copying and text files: a
// window fed by an owner of the test's own, with the vendors of the test's
// own, printing to a PDF through the recorded print dialog and saving
// through the recorded save dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include "app/fakevendors.h"
#include "core/enzymearray.h"
#include "core/findresultarray.h"
#include "fakeowner.h"
#include "framework/printersetup.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "infofixture.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw.h"

namespace infotest {

inline EnzymePtr Sited(int32_t id, const std::string& name, const std::string& site, const std::string& cc = "") {
  EnzymePtr e = Enz(id, name, cc);
  e->seq_text = site;
  return e;
}

// A page setup of width x height points without margins: pixels at 72 dpi.
inline std::string PageOf(double width, double height) {
  rb::PrinterSetup setup;
  setup.SetPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return setup.SetupString();
}

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InformationWdw::SetVendorCatalogue(&vendors);
    pdf = folder.filePath("info.pdf").toStdString();
    ui.printToFile = pdf;
    owner.name = "pXY";
    owner.length = 2686;
    owner.catalogue = &catalogue;
  }
  void TearDown() override {
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InformationWdw::SetVendorCatalogue(nullptr);
  }
  // A window on `results` whose groups hold these names, group by group;
  // the last group is current, on the tab given.
  InformationWdw* Open(std::shared_ptr<FindResultArray> results, const std::vector<std::vector<std::string>>& groups,
                       int tab) {
    auto* w = new InformationWdw();
    w->SetListWindow(&owner);
    w->SetResult(std::move(results), "");
    for (size_t g = 0; g < groups.size(); ++g) {
      if (g > 0) w->Groups().NewGroup();
      for (const std::string& name : groups[g]) EXPECT_TRUE(w->AppendData(name)) << name;
    }
    w->TabPanel1()->SetValue(tab);
    return w;
  }
  bool Command(InformationWdw* w, const char* item) { return w->HandleMenu(item, -1); }

  QTemporaryDir folder;
  std::string pdf;
  rb::UiRecorder ui;
  FakeOwner owner;
  testsupport::FakeVendors vendors;
  EnzymeArray catalogue;
};

}  // namespace infotest
