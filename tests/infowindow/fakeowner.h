// An owner list window of the test's own for information windows: a name,
// a length, a topology, a catalogue for comments, and the windows that
// reported their closing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/listwindowowner.h"

namespace infotest {

class FakeOwner : public ListWindowOwner {
 public:
  std::string name = "pBR322";
  int32_t length = 1000;
  bool circular = false;
  int32_t id = 7;
  const EnzymeArray* catalogue = nullptr;
  std::vector<rb::Window*> closed;

  std::string GetName() const override { return name; }
  int32_t GetSeqLength() const override { return length; }
  bool IsCircular() const override { return circular; }
  const EnzymeArray* Enzyme() const override { return catalogue; }
  int32_t GetWindowId() const override { return id; }
  int32_t GetMarkerCount() const override { return 0; }
  int32_t GetMarker(int32_t) const override { return 0; }
  bool GetSelectRange(int32_t&, int32_t&) const override { return false; }
  void EditMarker() override {}
  void SeqWindowClosed(rb::Window*) override {}
  void InfoWindowClosed(rb::Window* w) override { closed.push_back(w); }
  rb::Window* OwnerWindow() override { return nullptr; }
};

}  // namespace infotest
