/*
 * Opens one reusable painter on the image for each drawing call and closes it afterwards, passing
 * change reports to the callback if one was given.
 */
#include "framework/imagegraphics.h"

namespace rb {

ImageGraphics::ImageGraphics(QImage* image, ChangeNotice changed) : image_(image), changed_(std::move(changed)) {}

ImageGraphics::~ImageGraphics() = default;

int ImageGraphics::Width() const { return image_ == nullptr ? 0 : image_->width(); }

int ImageGraphics::Height() const { return image_ == nullptr ? 0 : image_->height(); }

QPainter* ImageGraphics::BeginPaint() {
  if (image_ == nullptr || image_->isNull()) return nullptr;
  if (!painter_.begin(image_)) return nullptr;
  return &painter_;
}

void ImageGraphics::EndPaint(QPainter*) { painter_.end(); }

QImage* ImageGraphics::PixelImage() {
  // ChangePixels treats rows as 32-bit pixels, so an image of another depth is withheld from it.
  if (image_ == nullptr || image_->isNull() || image_->depth() != 32) return nullptr;
  return image_;
}

void ImageGraphics::PixelsChanged(const QRect& area) {
  if (changed_) changed_(area);
}

}  // namespace rb
