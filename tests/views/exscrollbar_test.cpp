// Scrollbars in step with their views: the range from the first view, and
// every view moved on its own axis.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window.h"
#include "views/exscrollbar.h"

namespace {

// Stands in for a scrolled view: the getters return what the test put in the fields, and each
// setter stores the position and logs the call.
class FakeView : public XYScrollInterface {
 public:
  FakeView(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  int xSize = 0, ySize = 0, xView = 0, yView = 0, x = 0, y = 0;
  void SetXposition(int pos) override {
    log->push_back(name + " x " + std::to_string(pos));
    x = pos;
  }
  void SetYposition(int pos) override {
    log->push_back(name + " y " + std::to_string(pos));
    y = pos;
  }
  int GetXposition() override { return x; }
  int GetYposition() override { return y; }
  int GetXsize() override { return xSize; }
  int GetYsize() override { return ySize; }
  int GetViewXsize() override { return xView; }
  int GetViewYsize() override { return yView; }

 private:
  std::string name;
  // Not owned. The views of a test share one log, so it also shows the order in which they were
  // moved.
  std::vector<std::string>* log;
};

class ScrollbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<rb::Window>(400, 300, "bars");
    h = new HScrollbar(window.get(), "H", 0, 285, 385, 15);
    v = new VScrollbar(window.get(), "V", 385, 0, 15, 285);
    // The line step enters the page step, which is the view size less one line: 300 - 20 = 280
    // across and 30 - 1 = 29 down.
    h->SetLineStep(20);
    v->SetLineStep(1);
  }
  std::unique_ptr<rb::Window> window;
  HScrollbar* h = nullptr;
  VScrollbar* v = nullptr;
  std::vector<std::string> log;
};

TEST_F(ScrollbarTest, BarWithoutViewsHasAnEmptyRange) {
  v->Sync();
  EXPECT_EQ(v->Minimum(), 0);
  EXPECT_EQ(v->Maximum(), 0);
  EXPECT_EQ(v->GetValue(), 0);
  // The page step stays at 1 even when there is nothing to scroll.
  EXPECT_EQ(v->PageStep(), 1);
  v->SetValue(0);
  EXPECT_TRUE(log.empty());
}

TEST_F(ScrollbarTest, FirstViewSuppliesTheRangeAndEveryViewMoves) {
  FakeView map("map", &log), names("names", &log);
  map.ySize = 120;
  map.yView = 30;
  map.y = 100;
  names.ySize = 7;  // the second view's sizes do not count
  v->AddTargetView(&map);
  v->AddTargetView(&names);
  v->Sync();
  // The maximum is size less visible part, 120 - 30 = 90, and the view's position of 100 is held
  // to it.
  EXPECT_EQ(v->Maximum(), 90);
  EXPECT_EQ(v->PageStep(), 29);
  EXPECT_EQ(v->GetValue(), 90);
  // Emptied so that only the moves made by SetValue are compared, not what Sync may have logged.
  log.clear();
  v->SetValue(40);
  EXPECT_EQ(log, (std::vector<std::string>{"map y 40", "names y 40"}));
}

TEST_F(ScrollbarTest, HorizontalAndVerticalBarsOnOneViewKeepToTheirAxes) {
  FakeView map("map", &log);
  map.xSize = 1000;
  map.xView = 300;
  map.ySize = 50;
  map.yView = 10;
  h->AddTargetView(&map);
  v->AddTargetView(&map);
  h->Sync();
  v->Sync();
  EXPECT_EQ(h->Maximum(), 700);
  EXPECT_EQ(h->PageStep(), 280);
  EXPECT_EQ(v->Maximum(), 40);
  log.clear();
  h->SetValue(120);
  v->SetValue(3);
  // Each bar moves the shared view on its own axis only, with one call per change.
  EXPECT_EQ(log, (std::vector<std::string>{"map x 120", "map y 3"}));
}

}  // namespace
