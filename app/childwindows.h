// The companion windows of a list window, as the list window drives them: its
// sequence window (the sequence with the enzymes' names over their cuts) and
// its information window (enzyme groups, details and fragment lengths).
//
// Window libraries never include one another: the list window holds its
// companions through these interfaces, creates them through the factories
// below, which the program installs at start-up, and the companions call
// back through ListWindowOwner (app/listwindowowner.h).
//
// A companion is a window that deletes itself when it closes, whoever closes
// it; hold it with a ChildWindowRef, which forgets it then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "framework/window.h"

class CutList;
class DNASequence;
class FindResultArray;
class ListWindowOwner;

// The sequence window as its list window drives it. The list window opens it
// in this order: SetListWindow, SetResult, the Window menu entry,
// SetupMarker(false), Show; then ShowPosition when its map cursor shows a
// base.
class ISequenceWindow {
 public:
  virtual ~ISequenceWindow() = default;

  // The companion as a window (the Window menu entry, liveness).
  virtual rb::Window* AsWindow() = 0;
  // Keeps the owner; the title becomes "Sequence: " and the owner's name.
  virtual void SetListWindow(ListWindowOwner* owner) = 0;
  // The sequence shown (the owner's own object) and its cuts, one entry per
  // cut in position order; lays every row out again.
  virtual void SetResult(std::shared_ptr<const DNASequence> sequence, std::shared_ptr<const CutList> cuts) = 0;
  // Rebuilds the marker marks from the owner's markers; refresh repaints.
  virtual void SetupMarker(bool refresh) = 0;
  // Scrolls so that base pos (1-based) stands in the middle of the view.
  virtual void ShowPosition(int32_t pos) = 0;
  // Highlights every label of the enzyme called name (letter case ignored).
  virtual void SelectEnzymeAll(const std::string& name) = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
};

// The information window as its list window drives it. The list window opens
// it in this order: SetListWindow, SetResult, the Window menu entry, Show;
// enzymes then arrive by AppendData (double-click, "Add to Information") and
// by drag.
class IInformationWindow {
 public:
  virtual ~IInformationWindow() = default;

  virtual rb::Window* AsWindow() = 0;
  // Keeps the owner; the title becomes "Information: " and the owner's name.
  virtual void SetListWindow(ListWindowOwner* owner) = 0;
  // The owner's shown results, the source of every enzyme added later; a
  // name that is not empty is added at once (AppendData).
  virtual void SetResult(std::shared_ptr<const FindResultArray> results, const std::string& name) = 0;
  // Adds the enzyme called name to the current group; false when the
  // results hold no such enzyme or the group has it already.
  virtual bool AppendData(const std::string& name) = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
};

// A companion window held by its list window: empty again as soon as the
// window is deleted, so a closed companion is never reached.
template <class Child>
class ChildWindowRef {
 public:
  ChildWindowRef() = default;
  explicit ChildWindowRef(Child* child) : window_(child ? child->AsWindow() : nullptr), child_(child) {}

  Child* get() const { return window_ ? child_ : nullptr; }
  Child* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Whether w is this companion's window.
  bool Is(const rb::Window* w) const { return w != nullptr && window_ == w; }
  void reset() { *this = ChildWindowRef(); }

 private:
  QPointer<rb::Window> window_;
  Child* child_ = nullptr;
};

// The factories the program installs at start-up. Each makes a new, hidden,
// opened window of its kind; with none installed the list window cannot
// open that companion (New... gives null).
using SequenceWindowFactory = std::function<ISequenceWindow*()>;
using InformationWindowFactory = std::function<IInformationWindow*()>;

void SetSequenceWindowFactory(SequenceWindowFactory factory);
void SetInformationWindowFactory(InformationWindowFactory factory);
ISequenceWindow* NewSequenceWindow();
IInformationWindow* NewInformationWindow();
