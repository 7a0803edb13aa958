// Picture: an off-screen bitmap of a given colour depth (1, 8, 16 or 32
// bits) with a Graphics to draw on it. New pictures are white.
//
// The pixels are drawn in 32 bits whatever the depth (Qt cannot paint into
// 1- and 8-bit images); ToImage gives them at the picture's depth, which is
// what image files are written from.
#pragma once

#include <memory>

#include <QImage>

#include "framework/imagegraphics.h"

namespace rb {

class Picture {
 public:
  // A width or height below 1 is taken as 1; a depth other than 1, 8, 16
  // or 32 is taken as 32.
  Picture(int width, int height, int depth = 32);
  // A picture holding `image` (converted to the drawing format).
  static std::unique_ptr<Picture> FromImage(const QImage& image, int depth = 32);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  int Depth() const { return depth_; }

  // The drawing surface of this picture.
  rb::Graphics* Graphics() { return &graphics_; }

  // Resolution in dots per inch kept with the picture for image files; 72
  // unless set.
  double HorizontalResolution() const { return horizontalResolution_; }
  double VerticalResolution() const { return verticalResolution_; }
  void SetResolution(double horizontal, double vertical);

  // The pixels as drawn (32 bits).
  const QImage& Image() const { return image_; }
  // The pixels at the picture's depth: 1 bit black and white, 8 bits
  // indexed, 16 bits RGB 5-5-5, 32 bits RGB.
  QImage ToImage() const;

 private:
  int depth_;
  double horizontalResolution_ = 72.0;
  double verticalResolution_ = 72.0;
  QImage image_;
  ImageGraphics graphics_;
};

}  // namespace rb
