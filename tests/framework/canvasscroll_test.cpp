// Scrolling a canvas: the retained image's pixels move and only what the move
// uncovered is painted again, so after any run of scrolls the image is the one
// a full repaint at the new position gives.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <QImage>

#include "framework/canvas.h"
#include "framework/graphics.h"
#include "framework/window.h"

namespace {

// A canvas showing a plane scrolled to (left, top): coloured cells, text,
// lines across them and an inverted band, all placed from the position.
class PlaneCanvas : public rb::Canvas {
 public:
  PlaneCanvas(rb::Window* window, int width, int height) : rb::Canvas(window, "Plane", 7, 5, width, height) {}

  int left = 0, top = 0;
  int paints = 0;
  int cellsDrawn = 0;

  void Event_Paint(rb::Graphics* g) override {
    ++paints;
    for (int y = -(top % 16) - 16; y < g->Height(); y += 16) {
      for (int x = -(left % 16) - 16; x < g->Width(); x += 16) {
        if (!g->Touches(x, y, 16, 16)) continue;
        ++cellsDrawn;
        const int cx = (x + left) / 16, cy = (y + top) / 16;
        g->SetForeColor(rb::RGB((cx * 37) & 255, (cy * 59) & 255, ((cx + cy) * 23) & 255));
        g->FillRect(x, y, 15, 15);
        g->SetForeColor(rb::kBlack);
        g->DrawString(std::to_string((cx + cy) & 7), x + 3, y + 12);
      }
    }
    g->DrawLine(-left, -top, 400 - left, 300 - top);
    // Inversions take window pixels.
    g->InvertRect(g->OriginLeft() + 40 - left, g->OriginTop(), 9, g->Height());
    g->HiliteRect(g->OriginLeft(), g->OriginTop() + 50 - top, g->Width(), 3);
  }
};

QImage FullPaint(int width, int height, int left, int top) {
  rb::Window window(300, 200, "Reference");
  auto* reference = new PlaneCanvas(&window, width, height);
  reference->left = left;
  reference->top = top;
  reference->RefreshNow();
  return reference->Image();
}

TEST(CanvasScroll, AnyRunOfScrollsGivesTheImageOfAFullRepaint) {
  rb::Window window(300, 200, "Scrolled");
  auto* canvas = new PlaneCanvas(&window, 120, 90);
  canvas->RefreshNow();
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> step(-40, 40);
  std::uniform_int_distribution<int> scrollsBeforePaint(1, 3);
  for (int round = 0; round < 60; ++round) {
    const int scrolls = scrollsBeforePaint(random);
    for (int i = 0; i < scrolls; ++i) {
      const int dx = round % 3 == 1 ? 0 : step(random);
      const int dy = round % 3 == 2 ? 0 : step(random);
      canvas->left -= dx;
      canvas->top -= dy;
      canvas->Scroll(dx, dy);
    }
    canvas->UpdateNow();
    ASSERT_EQ(canvas->Image(), FullPaint(120, 90, canvas->left, canvas->top))
        << "round " << round << " at " << canvas->left << "," << canvas->top;
  }
}

TEST(CanvasScroll, OnlyTheUncoveredStripIsPainted) {
  rb::Window window(300, 200, "Scrolled");
  auto* canvas = new PlaneCanvas(&window, 160, 96);
  canvas->RefreshNow();
  const int fullCells = canvas->cellsDrawn;

  struct Case {
    const char* name;
    int dx, dy;
    int paints;
  } cases[] = {
      {"one cell row up", 0, -16, 1},
      {"one cell column right", 16, 0, 1},
      {"both ways: two strips", 16, 16, 2},
  };
  for (const Case& c : cases) {
    canvas->paints = 0;
    canvas->cellsDrawn = 0;
    canvas->left -= c.dx;
    canvas->top -= c.dy;
    canvas->Scroll(c.dx, c.dy);
    canvas->UpdateNow();
    EXPECT_EQ(canvas->paints, c.paints) << c.name;
    EXPECT_LT(canvas->cellsDrawn, fullCells / 2) << c.name;
    EXPECT_EQ(canvas->Image(), FullPaint(160, 96, canvas->left, canvas->top)) << c.name;
  }

  // A refresh already due, or a move past the whole canvas, repaints it all.
  for (const auto& [refreshFirst, dx] : {std::pair{true, 16}, std::pair{false, 160}}) {
    canvas->paints = 0;
    canvas->cellsDrawn = 0;
    if (refreshFirst) canvas->Refresh();
    canvas->left -= dx;
    canvas->Scroll(dx, 0);
    canvas->UpdateNow();
    EXPECT_EQ(canvas->paints, 1);
    EXPECT_EQ(canvas->cellsDrawn, fullCells);
    EXPECT_EQ(canvas->Image(), FullPaint(160, 96, canvas->left, canvas->top));
  }
}

}  // namespace
