// The companion-window structure: a held companion is forgotten once its
// window is gone, and the factories give what the program installed.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/childwindows.h"

namespace {

// A real rb::Window behind the sequence-window interface, so that closing and deletion run as for
// a true window; the interface's other calls do nothing. Show and Close forward to rb::Window by
// qualified name, since an unqualified call would recurse.
class FakeSequenceWindow : public rb::Window, public ISequenceWindow {
 public:
  FakeSequenceWindow() : rb::Window(200, 100, "Untitled") {}
  rb::Window* AsWindow() override { return this; }
  void SetListWindow(ListWindowOwner*) override {}
  void SetResult(std::shared_ptr<const DNASequence>, std::shared_ptr<const CutList>) override {}
  void SetupMarker(bool) override {}
  void ShowPosition(int32_t) override {}
  void SelectEnzymeAll(const std::string&) override {}
  void Show() override { rb::Window::Show(); }
  void Close() override { rb::Window::Close(); }
};

// Runs the event loop until done() holds, testing it before any event is handled; gives false once
// more than 10 seconds have passed.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

TEST(ChildWindowRefTest, ForgetsItsWindowOnceTheWindowIsDeletedAfterClosing) {
  auto* child = new FakeSequenceWindow();
  ChildWindowRef<ISequenceWindow> held(child);
  EXPECT_EQ(held.get(), child);
  EXPECT_TRUE(held.Is(child));

  // The window is deleted by a later event, not inside Close, hence the wait; child dangles
  // afterwards and must not be used.
  child->Close();
  EXPECT_TRUE(WaitUntil([&] { return !held; }));
  EXPECT_EQ(held.get(), nullptr);
  EXPECT_FALSE(held.Is(nullptr));
}

TEST(ChildWindowRefTest, KnowsOnlyItsOwnWindow) {
  FakeSequenceWindow mine;
  FakeSequenceWindow other;
  ChildWindowRef<ISequenceWindow> held(&mine);
  EXPECT_TRUE(held.Is(&mine));
  EXPECT_FALSE(held.Is(&other));
  EXPECT_FALSE(held.Is(nullptr));
  held.reset();
  EXPECT_FALSE(held.Is(&mine));
  EXPECT_FALSE(ChildWindowRef<ISequenceWindow>(nullptr));
}

TEST(ChildWindowFactoryTest, GivesTheInstalledWindowsAndNothingWithoutOne) {
  EXPECT_EQ(NewSequenceWindow(), nullptr);
  EXPECT_EQ(NewInformationWindow(), nullptr);

  FakeSequenceWindow made;
  SetSequenceWindowFactory([&made]() -> ISequenceWindow* { return &made; });
  EXPECT_EQ(NewSequenceWindow(), &made);
  EXPECT_EQ(NewInformationWindow(), nullptr);

  // The installed factory captures made by reference and is not tied to this test's scope, so it
  // is taken out before made is destroyed.
  SetSequenceWindowFactory(nullptr);
  EXPECT_EQ(NewSequenceWindow(), nullptr);
}

}  // namespace
