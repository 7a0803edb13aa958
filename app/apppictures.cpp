/*
 * Draws the start-up picture in code and hands out one shared copy of it. The first call to the
 * accessor builds a 32-bit picture: black ground, light title band, then the ring map below the
 * band. The result sits in a function-local static, so later calls return the same object, and
 * callers get a reference they do not own.
 */
#include "app/apppictures.h"

#include <cmath>
#include <memory>

#include "framework/graphics.h"
#include "framework/picture.h"

namespace {

constexpr int kWidth = 356;
constexpr int kHeight = 312;

// A circular restriction map: the molecule as a ring, cut sites as ticks
// with enzyme names, drawn in light colours on the black ground.
void DrawPlasmid(rb::Graphics& g, int cx, int cy, int radius) {
  g.SetForeColor(rb::RGB(90, 200, 230));
  g.SetPenWidth(3);
  g.SetPenHeight(3);
  g.DrawOval(cx - radius, cy - radius, 2 * radius, 2 * radius);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  struct Site {
    double degrees;
    const char* name;
  };
  static const Site kSites[] = {{12, "EcoRI"}, {58, "BamHI"}, {104, "HindIII"}, {161, "PstI"},
                                {214, "SalI"}, {263, "XhoI"}, {318, "NotI"}};
  g.SetTextFont("System");
  g.SetTextSize(10);
  for (const Site& site : kSites) {
    // Angles run clockwise from twelve o'clock: y grows downward, and taking off 90 degrees moves
    // zero from the right to the top. EcoRI at 12 becomes -78 degrees, so with radius 70 its tick
    // starts 63 pixels out, at cx + 13, cy - 62.
    const double a = (site.degrees - 90.0) * M_PI / 180.0;
    const int x1 = cx + int(std::lround((radius - 7) * std::cos(a)));
    const int y1 = cy + int(std::lround((radius - 7) * std::sin(a)));
    const int x2 = cx + int(std::lround((radius + 9) * std::cos(a)));
    const int y2 = cy + int(std::lround((radius + 9) * std::sin(a)));
    g.SetForeColor(rb::RGB(255, 90, 40));
    g.DrawLine(x1, y1, x2, y2);
    const int tx = cx + int(std::lround((radius + 14) * std::cos(a)));
    const int ty = cy + int(std::lround((radius + 14) * std::sin(a)));
    const int w = g.StringWidth(site.name);
    g.SetForeColor(rb::RGB(230, 230, 230));
    // Names on the left half end at the anchor point instead of starting there, so they extend
    // away from the ring.
    g.DrawString(site.name, std::cos(a) < 0 ? tx - w : tx, ty + 4);
  }
}

std::unique_ptr<rb::Picture> DrawStartupPicture() {
  auto picture = std::make_unique<rb::Picture>(kWidth, kHeight, 32);
  rb::Graphics& g = *picture->Graphics();
  g.SetForeColor(rb::kBlack);
  g.FillRect(0, 0, kWidth, kHeight);
  // A light band at the top carries the name and the version label.
  g.SetForeColor(rb::RGB(235, 240, 245));
  g.FillRect(0, 0, kWidth, 64);
  g.SetForeColor(rb::RGB(20, 60, 120));
  g.SetTextFont("System");
  g.SetTextSize(34);
  g.SetBold(true);
  g.DrawString("Orvane", 18, 44);
  g.SetBold(false);
  // Centre 168 and radius 70 put the ring between y = 98 and y = 238, clear of the 64-pixel band.
  DrawPlasmid(g, kWidth / 2, 168, 70);
  return picture;
}

}  // namespace

const rb::Picture& OrvaneV4_StartupJ() {
  static const std::unique_ptr<rb::Picture> picture = DrawStartupPicture();
  return *picture;
}
