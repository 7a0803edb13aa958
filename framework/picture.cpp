/*
 * Holds a picture as an image in one working format, with its objects kept apart and a depth that
 * takes effect only when pixels are handed out. Flattened draws the objects over a copy, while
 * FlattenObjects draws them into the image for good; both render through PainterShapeOutput, and
 * the images handed out pass through AtDepth.
 */
#include "framework/picture.h"

#include <algorithm>

#include <QPainter>

#include "framework/group2d.h"
#include "framework/paintershapeoutput.h"
#include "framework/shaperenderer.h"

namespace rb {

namespace {

// A depth not listed becomes 32, so 24 does too.
int ValidDepth(int depth) { return depth == 0 || depth == 1 || depth == 8 || depth == 16 ? depth : 32; }

}  // namespace

Picture::Picture(int width, int height, int depth)
    : depth_(ValidDepth(depth)),
      image_(std::max(1, width), std::max(1, height), ImageGraphics::kFormat),
      graphics_(&image_) {
  image_.fill(Qt::white);
}

std::unique_ptr<Picture> Picture::FromImage(const QImage& image, int depth) {
  auto picture = std::make_unique<Picture>(image.width(), image.height(), depth);
  // A null image leaves the 1 x 1 white page the constructor made.
  if (!image.isNull()) picture->image_ = image.convertToFormat(ImageGraphics::kFormat);
  return picture;
}

Picture::~Picture() = default;

void Picture::SetResolution(int horizontal, int vertical) {
  horizontalResolution_ = horizontal > 0 ? horizontal : 72;
  verticalResolution_ = vertical > 0 ? vertical : 72;
}

QImage Picture::ToImage() const { return AtDepth(image_, depth_); }

QImage Picture::Flattened() const {
  if (objects_ == nullptr) return ToImage();
  QImage pixels = image_.copy();
  {
    QPainter painter(&pixels);
    PainterShapeOutput output(painter);
    ShapeRenderer(output).Render(*objects_);
  }
  // Depth 1 would turn coloured objects black and white, so with objects it gives way to 32.
  return AtDepth(pixels, depth_ <= 1 ? 32 : depth_);
}

void Picture::FlattenObjects() {
  if (objects_ == nullptr) return;
  {
    QPainter painter(&image_);
    PainterShapeOutput output(painter);
    ShapeRenderer(output).Render(*objects_);
  }
  objects_.reset();
  // Raised for good, so that ToImage now gives what Flattened gave before.
  if (depth_ <= 1) depth_ = 32;
}

QImage Picture::AtDepth(const QImage& image, int depth) const {
  QImage result;
  switch (depth) {
    case 1:
      result = image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
      break;
    case 8:
      result = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
      break;
    case 16:
      result = image.convertToFormat(QImage::Format_RGB555);
      break;
    default:
      result = image;
      break;
  }
  const double metersPerInch = 0.0254;
  // Qt keeps dots per metre: 72 dpi is 72 / 0.0254 = 2834.6, stored as 2835.
  result.setDotsPerMeterX(int(horizontalResolution_ / metersPerInch + 0.5));
  result.setDotsPerMeterY(int(verticalResolution_ / metersPerInch + 0.5));
  return result;
}

}  // namespace rb
