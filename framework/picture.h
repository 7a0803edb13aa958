// Picture: an off-screen bitmap of a given colour depth (1, 8, 16 or 32
// bits) with a Graphics to draw on it, or (depth 0) a page of vector
// objects. New pictures are white.
//
// The pixels are drawn in 32 bits whatever the depth (Qt cannot paint into
// 1- and 8-bit images); ToImage gives them at the picture's depth, which is
// what image files are written from.
#pragma once

#include <memory>

#include <QImage>

#include "framework/imagegraphics.h"

namespace rb {

class Group2D;

class Picture {
 public:
  // A width or height below 1 is taken as 1; depth 0 makes a page of
  // objects, whose pixels are never drawn elsewhere; a depth other than 0,
  // 1, 8, 16 or 32 is taken as 32.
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

  // The group of vector objects (null when none), in the picture's pixels.
  // Drawing the picture draws them over its pixels; a depth-0 picture draws
  // its objects alone. Setting a group shares it: the picture draws whatever
  // the group holds when it is drawn or saved.
  const std::shared_ptr<Group2D>& Objects() const { return objects_; }
  void SetObjects(std::shared_ptr<Group2D> objects) { objects_ = std::move(objects); }

  // Resolution in dots per inch kept with the picture for image files; 72
  // unless set.
  int HorizontalResolution() const { return horizontalResolution_; }
  int VerticalResolution() const { return verticalResolution_; }
  void SetResolution(int horizontal, int vertical);

  // The pixels as drawn (32 bits).
  const QImage& Image() const { return image_; }
  // The pixels at the picture's depth: 1 bit black and white, 8 bits
  // indexed, 16 bits RGB 5-5-5, 32 bits RGB.
  QImage ToImage() const;
  // What a bitmap file of the picture holds: its pixels with its objects
  // drawn over them, at its depth; a picture of depth 0 or 1 that holds
  // objects (a page, a picture kept as vectors) comes out in 32 bits.
  QImage Flattened() const;
  // Draws the objects into the pixels and lets go of them, so that a picture
  // made only to be written once is flattened without a copy of its pixels;
  // Flattened() gives what it gave before.
  void FlattenObjects();

 private:
  // `image` at `depth`, with the picture's resolution.
  QImage AtDepth(const QImage& image, int depth) const;

  int depth_;
  int horizontalResolution_ = 72;
  int verticalResolution_ = 72;
  std::shared_ptr<Group2D> objects_;
  QImage image_;
  ImageGraphics graphics_;
};

}  // namespace rb
