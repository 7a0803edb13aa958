/*
 * Paints both icons with one routine; each accessor owns its picture in a local static, so callers
 * must not delete what they get.
 */
#include "listwindow/zoomicons.h"

#include <memory>

#include "framework/graphics.h"
#include "framework/picture.h"

namespace {

constexpr int kSize = 12;

std::unique_ptr<rb::Picture> Magnifier(bool plus) {
  auto picture = std::make_unique<rb::Picture>(kSize, kSize, 32);
  rb::Graphics& g = *picture->Graphics();
  g.SetForeColor(rb::RGB(255, 255, 255));
  g.FillRect(0, 0, kSize, kSize);
  g.SetForeColor(rb::RGB(0, 0, 0));
  g.DrawOval(0, 0, 9, 9);
  g.DrawLine(8, 8, 11, 11);
  // Repeats the handle one pixel to the left to thicken it.
  g.DrawLine(7, 8, 10, 11);
  g.DrawLine(2, 4, 6, 4);
  // Crosses the bar at its middle, 4, 4.
  if (plus) g.DrawLine(4, 2, 4, 6);
  return picture;
}

}  // namespace

namespace ZoomIcons {

const rb::Picture& ToSmall1() {
  static const std::unique_ptr<rb::Picture> icon = Magnifier(false);
  return *icon;
}

const rb::Picture& ToLarge() {
  static const std::unique_ptr<rb::Picture> icon = Magnifier(true);
  return *icon;
}

}  // namespace ZoomIcons
