// ListWindowOwner: what the sequence and information windows ask of the
// list window that owns them. The companion windows live beside the list
// window, not above it, so they see their owner only through this
// interface; ListWindow implements it.
//
// An owner closes its companions before it goes, so a companion may keep the
// pointer it is given until its own closing, when it reports back through
// SeqWindowClosed or InfoWindowClosed and forgets the owner.
#pragma once

#include <cstdint>
#include <string>

class EnzymeArray;
namespace rb {
class Window;
}

class ListWindowOwner {
 public:
  virtual ~ListWindowOwner() = default;

  // The name of the owner's sequence.
  virtual std::string GetName() const = 0;
  // The number of bases of the sequence.
  virtual int32_t GetSeqLength() const = 0;
  // True when the sequence is treated as circular.
  virtual bool IsCircular() const = 0;
  // The catalogue of the last search (null before the first).
  virtual const EnzymeArray* Enzyme() const = 0;
  // The window number carried by the owner's enzyme drag data.
  virtual int32_t GetWindowId() const = 0;

  // Markers: base numbers, ascending and without repeats as the owner's
  // commands leave them. i in 0 .. GetMarkerCount() - 1 (the caller's limit).
  virtual int32_t GetMarkerCount() const = 0;
  virtual int32_t GetMarker(int32_t i) const = 0;
  // The map selection as a sequence range (start is 0-based, end the last
  // base); false, with start and end untouched, when there is none.
  virtual bool GetSelectRange(int32_t& start, int32_t& end) const = 0;
  // Runs the owner's marker editor; on OK the owner stores the markers and
  // has its sequence window rebuild its marker marks.
  virtual void EditMarker() = 0;

  // A companion window reports its closing; the owner forgets it when w is
  // its own companion of that kind and ignores any other window.
  virtual void SeqWindowClosed(rb::Window* w) = 0;
  virtual void InfoWindowClosed(rb::Window* w) = 0;

  // The owner as a window: the parent of dialogs run on its behalf and the
  // window to bring forward.
  virtual rb::Window* OwnerWindow() = 0;
};
