// A sequence window fed as its list window feeds it, for the tests of the
// window and its commands: an owner of the test's own (name, length,
// markers, map selection, the marker editor, closing reports) and a fresh
// preferences file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/app.h"
#include "app/listwindowowner.h"
#include "core/dnasequence.h"
#include "framework/uirecorder.h"
#include "seqfixture.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw.h"

namespace seqtest {

class FakeOwner : public ListWindowOwner {
 public:
  std::string GetName() const override { return "pBR322"; }
  int32_t GetSeqLength() const override { return length; }
  bool IsCircular() const override { return circular; }
  const EnzymeArray* Enzyme() const override { return nullptr; }
  int32_t GetWindowId() const override { return 7; }
  int32_t GetMarkerCount() const override {
    if (onMarkerCount) onMarkerCount();
    return static_cast<int32_t>(markers.size());
  }
  int32_t GetMarker(int32_t i) const override { return markers[static_cast<size_t>(i)]; }
  bool GetSelectRange(int32_t& start, int32_t& end) const override {
    if (selection.empty()) return false;
    start = selection[0];
    end = selection[1];
    return true;
  }
  void EditMarker() override { ++markerEdits; }
  void SeqWindowClosed(rb::Window* w) override { closedReports.push_back(w); }
  void InfoWindowClosed(rb::Window*) override {}
  rb::Window* OwnerWindow() override { return nullptr; }

  int32_t length = 250;
  bool circular = false;
  std::vector<int32_t> markers;
  // The map selection as (start, end), none when empty.
  std::vector<int32_t> selection;
  // Runs whenever the window reads the markers (a test may throw from it).
  std::function<void()> onMarkerCount;
  int markerEdits = 0;
  std::vector<rb::Window*> closedReports;
};

class SequenceWindowTest : public SeqWindowTest {
 protected:
  void SetUp() override {
    SeqWindowTest::SetUp();
    std::filesystem::remove(app.PreferencesFile().Path());
    app.SetPreferenceClasses({std::make_shared<CSequenceWdwPref>()});
    app.registerAllClasses();
    app.loadPreferences();
  }
  void TearDown() override {
    for (rb::Window* w : rb::Window::Windows()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::shared_ptr<CSequenceWdwPref> Prefs() { return SequenceWdwPrefIn(*app.GetPreferences()); }
  // A window fed as the list window feeds it: `length` bases, EcoRI cutting
  // at 40 and 140, and the cuts of `more`.
  SequenceWdw* Open(int32_t length = 250, const std::vector<Hits>& more = {}) {
    owner.length = length;
    sequence = std::make_shared<DNASequence>(Bases(length), "pBR322");
    auto* w = new SequenceWdw();
    w->SetListWindow(&owner);
    std::vector<Hits> hits = {{MakeEnzyme(1, "EcoRI", "GAATTC", 1, 5), {40, 140}}};
    hits.insert(hits.end(), more.begin(), more.end());
    w->SetResult(sequence, CutsOf(hits, length, false));
    w->SetupMarker(false);
    w->Show();
    return w;
  }

  rb::UiRecorder ui;
  App app;
  FakeOwner owner;
  std::shared_ptr<DNASequence> sequence;
};

}  // namespace seqtest
