// ImageGraphics: a Graphics drawing into a QImage owned elsewhere (a
// canvas's retained image, a picture's pixels). The image is kept in a
// 32-bit opaque format so that inversion works on whole pixels.
#pragma once

#include <functional>

#include <QImage>
#include <QPainter>

#include "framework/graphics.h"

namespace rb {

class ImageGraphics : public Graphics {
 public:
  using ChangeNotice = std::function<void(const QRect&)>;

  // `image` must outlive this object; `changed` hears of every changed area.
  explicit ImageGraphics(QImage* image, ChangeNotice changed = {});
  ~ImageGraphics() override;

  int Width() const override;
  int Height() const override;

  // The pixel format every image behind an ImageGraphics has.
  static constexpr QImage::Format kFormat = QImage::Format_RGB32;

 protected:
  QPainter* BeginPaint() override;
  void EndPaint(QPainter* painter) override;
  QImage* PixelImage() override;
  void PixelsChanged(const QRect& area) override;

 private:
  QImage* image_;
  ChangeNotice changed_;
  QPainter painter_;
};

}  // namespace rb
