#include "framework/picture.h"

#include <algorithm>

namespace rb {

namespace {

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
  if (!image.isNull()) picture->image_ = image.convertToFormat(ImageGraphics::kFormat);
  return picture;
}

Picture::~Picture() = default;

PictureObjects::~PictureObjects() = default;

void Picture::SetResolution(int horizontal, int vertical) {
  horizontalResolution_ = horizontal > 0 ? horizontal : 72;
  verticalResolution_ = vertical > 0 ? vertical : 72;
}

QImage Picture::ToImage() const {
  QImage result;
  switch (depth_) {
    case 1:
      result = image_.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
      break;
    case 8:
      result = image_.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
      break;
    case 16:
      result = image_.convertToFormat(QImage::Format_RGB555);
      break;
    default:
      result = image_;
      break;
  }
  const double metersPerInch = 0.0254;
  result.setDotsPerMeterX(int(horizontalResolution_ / metersPerInch + 0.5));
  result.setDotsPerMeterY(int(verticalResolution_ / metersPerInch + 0.5));
  return result;
}

}  // namespace rb
