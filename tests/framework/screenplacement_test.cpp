// Where windows open: inside the available area of their screen, moved in
// and, when resizable, cut to it; beside the window they open beside, on its
// screen; a hidden dialog shown again is put back inside.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "framework/screenplacement.h"
#include "framework/window.h"
#include "support/textfits.h"

namespace {

TEST(ScreenPlacement, AFrameIsMovedIntoTheAreaThenCutToIt) {
  const QRect area(1600, 30, 1280, 994);  // a second screen, under a top panel
  const struct {
    const char* name;
    QRect frame;
    QRect fitted;
  } cases[] = {
      {"inside", {1700, 100, 600, 400}, {1700, 100, 600, 400}},
      {"past the bottom", {1700, 700, 600, 400}, {1700, 624, 600, 400}},
      {"past the right and the bottom", {2800, 900, 600, 400}, {2280, 624, 600, 400}},
      {"left of the area, on the other screen", {1200, 20, 600, 400}, {1600, 30, 600, 400}},
      {"higher than the area", {1700, 500, 600, 2000}, {1700, 30, 600, 994}},
      {"larger both ways", {0, 0, 5000, 5000}, {1600, 30, 1280, 994}},
  };
  for (const auto& c : cases) EXPECT_EQ(rb::FittedFrame(c.frame, area), c.fitted) << c.name;
}

class WindowPlacement : public ::testing::Test {
 protected:
  QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowPlacement, AWindowPlacedPastTheEdgeOpensInside) {
  for (const bool resizable : {true, false}) {
    SCOPED_TRACE(resizable ? "resizable" : "fixed");
    rb::Window w(300, 200, "Window");
    w.SetResizable(resizable);
    w.SetPosition(Area().right() - 100, Area().bottom() - 50);
    w.Show();
    EXPECT_TRUE(testsupport::OnScreen(w));
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(300, 200));
    EXPECT_EQ(w.frameGeometry().bottomRight(), Area().bottomRight());
  }
}

TEST_F(WindowPlacement, AResizableWindowLargerThanTheScreenIsCutToIt) {
  rb::Window w(Area().width() + 300, Area().height() + 200, "Window");
  w.SetResizable(true);
  w.SetPosition(Area().left() + 50, Area().top() + 40);
  w.Show();
  EXPECT_TRUE(testsupport::OnScreen(w));
  EXPECT_EQ(w.frameGeometry(), Area());
  EXPECT_EQ(QSize(w.Width(), w.Height()), w.size()) << "the content follows";

  // A fixed one keeps its size, its top-left on the screen.
  rb::Window fixed(Area().width() + 300, 100, "Fixed", rb::Window::kModal);
  fixed.SetResizable(false);
  fixed.SetPosition(Area().left() + 50, Area().top() + 40);
  fixed.Show();
  EXPECT_EQ(fixed.frameGeometry().topLeft(), QPoint(Area().left(), Area().top() + 40));
  EXPECT_EQ(fixed.Width(), Area().width() + 300);
}

TEST_F(WindowPlacement, AWindowOpensAStepBesideItsAnchorOnItsScreen) {
  rb::Window owner(300, 200, "Owner");
  owner.SetPosition(Area().left() + 100, Area().top() + 80);
  owner.Show();
  rb::Window front(200, 100, "Front");  // in front, but not the one to open beside
  front.SetPosition(Area().left() + 400, Area().top() + 300);
  front.Show();
  rb::Window companion(250, 150, "Companion");
  companion.OpenBeside(&owner);
  companion.Show();
  EXPECT_EQ(companion.screen(), owner.screen());
  EXPECT_EQ(companion.frameGeometry().topLeft(), owner.frameGeometry().topLeft() + QPoint(24, 24));

  // Beside an owner near the corner, it is moved in.
  owner.SetPosition(Area().right() - 50, Area().bottom() - 50);
  rb::Window second(250, 150, "Second");
  second.OpenBeside(&owner);
  second.Show();
  EXPECT_TRUE(testsupport::OnScreen(second));

  // Without one it opens beside the front window.
  front.BringToFront();
  rb::Window next(250, 150, "Next");
  next.Show();
  EXPECT_EQ(next.frameGeometry().topLeft(), front.frameGeometry().topLeft() + QPoint(24, 24));
}

TEST_F(WindowPlacement, ADialogShownAgainIsPutBackInside) {
  rb::Window dialog(200, 100, "Dialog", rb::Window::kModal);
  dialog.Show();
  EXPECT_TRUE(testsupport::OnScreen(dialog));
  dialog.Hide();
  dialog.SetPosition(Area().right() - 20, Area().top() + 10);
  dialog.Show();
  EXPECT_TRUE(testsupport::OnScreen(dialog));
}

}  // namespace
