/*
 * Turns drawing calls into QPainter work on the surface a subclass supplies, and measures text
 * with the font it draws with. A call that paints goes through StartPainting, which gets a painter
 * from BeginPaint and applies the current colour, font and clips; the call then draws, hands the
 * painter to EndPaint and reports a rectangle through PixelsChanged. Inversion and highlighting
 * take another path: ChangePixels rewrites the pixels of PixelImage directly, so it applies the
 * origin and both limiting rectangles itself. Measuring and drawing share one cached font, filled
 * by EnsureFont.
 */
#include "framework/graphics.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "framework/fonts.h"
#include "framework/group2d.h"
#include "framework/paintershapeoutput.h"
#include "framework/picture.h"
#include "framework/shaperenderer.h"

namespace rb {

namespace {

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

}  // namespace

Graphics::Graphics() = default;

Graphics::~Graphics() = default;

Color Graphics::HighlightColor() { return RGB(0xB5, 0xD5, 0xFF); }

void Graphics::SetTextFont(const std::string& name) {
  textFont_ = name;
  FontChanged();
}

void Graphics::SetTextSize(int pixels) {
  textSize_ = pixels;
  FontChanged();
}

void Graphics::SetBold(bool on) {
  bold_ = on;
  FontChanged();
}

void Graphics::SetItalic(bool on) {
  italic_ = on;
  FontChanged();
}

void Graphics::SetUnderline(bool on) {
  underline_ = on;
  FontChanged();
}

// Const measuring methods fill this cache too, hence the mutable fields. The flag is set last, so
// the cache counts as valid only once the font and both metrics agree.
void Graphics::EnsureFont() const {
  if (fontValid_) return;
  font_ = MakeFont(textFont_, textSize_, bold_, italic_, underline_);
  metrics_.emplace(font_);
  metricsF_.emplace(font_);
  fontValid_ = true;
}

const QFont& Graphics::Font() const {
  EnsureFont();
  return font_;
}

int Graphics::TextAscent() const {
  EnsureFont();
  return metrics_->ascent();
}

int Graphics::TextDescent() const {
  EnsureFont();
  return metrics_->descent();
}

int Graphics::TextHeight() const {
  EnsureFont();
  return metrics_->lineSpacing();
}

double Graphics::StringWidth(std::string_view utf8) const {
  EnsureFont();
  return metricsF_->horizontalAdvance(ToQString(utf8));
}

void Graphics::ApplyState(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(foreColor_.ToQColor(), 1));
  painter.setBrush(Qt::NoBrush);
  painter.setFont(Font());
  if (clipped_)
    painter.setClipRect(clipX_, clipY_, clipW_, clipH_);
  else
    painter.setClipping(false);
  // The repaint area narrows a caller's clip: a clip over x 0..49 and an area over x 30..79 leave
  // 30..49. Without a clip, the area alone becomes the clip.
  if (areaLimited_) painter.setClipRect(areaX_, areaY_, areaW_, areaH_, clipped_ ? Qt::IntersectClip : Qt::ReplaceClip);
}

void Graphics::PixelsChanged(const QRect&) {}

QPainter* Graphics::StartPainting() {
  QPainter* painter = BeginPaint();
  if (painter != nullptr) ApplyState(*painter);
  return painter;
}

// Negative sizes become 0, an empty clip that still counts as set until ClearClip. The repaint
// area has its own fields, so clearing the clip does not lift it.
void Graphics::SetClip(int x, int y, int width, int height) {
  clipped_ = true;
  clipX_ = x;
  clipY_ = y;
  clipW_ = std::max(0, width);
  clipH_ = std::max(0, height);
}

void Graphics::ClearClip() { clipped_ = false; }

void Graphics::SetPaintArea(int x, int y, int width, int height) {
  areaLimited_ = true;
  areaX_ = x;
  areaY_ = y;
  areaW_ = std::max(0, width);
  areaH_ = std::max(0, height);
}

void Graphics::ClearPaintArea() { areaLimited_ = false; }

bool Graphics::Touches(int x, int y, int width, int height) const {
  if (!areaLimited_) return true;
  // Sharing an edge is not touching: an area 10 wide at x 0 covers 0..9, so a rectangle starting
  // at x 10 is skipped.
  return QRect(x, y, width, height).intersects(QRect(areaX_, areaY_, areaW_, areaH_));
}

void Graphics::DrawString(std::string_view utf8, int x, int baselineY) {
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  const QString text = ToQString(utf8);
  p->drawText(QPoint(x, baselineY), text);
  EndPaint(p);
  // Reading metrics_ without EnsureFont is fine here, because StartPainting has already filled it
  // through ApplyState and Font. The rectangle starts at the ascent above the baseline, as QRect
  // takes a top edge.
  PixelsChanged(
      QRect(x, baselineY - metrics_->ascent(), metrics_->horizontalAdvance(text) + 2, metrics_->height() + 1));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  const QColor color = foreColor_.ToQColor();
  // The pen size is added to the distance between the ends: from x 2 to x 8 with a pen 1 wide
  // gives 6 + 1 = 7 pixels, 2..8.
  QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)),
             QSize(std::abs(x2 - x1) + penWidth_, std::abs(y2 - y1) + penHeight_));
  if (x1 == x2 || y1 == y2) {
    // The pen rectangle dragged along a straight line covers one rectangle.
    p->fillRect(area, color);
  } else {
    // A slanted line: a pen as wide as the larger side, its top-left corner
    // following the path as the pen rectangle's does.
    const int size = std::max(penWidth_, penHeight_);
    // QPainter centres its pen on the path, so the path moves by half the pen's extra size: a pen
    // of 3 shifts it by 1, one of 1 by nothing.
    const double shift = (size - 1) / 2.0;
    QPen pen(color, size, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    if (size == 1) pen.setWidth(0);
    p->setPen(pen);
    p->drawLine(QPointF(x1 + shift, y1 + shift), QPointF(x2 + shift, y2 + shift));
  }
  EndPaint(p);
  PixelsChanged(area);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  const QColor color = foreColor_.ToQColor();
  // Caps each side at half the rectangle, rounded up, so a thick pen fills the rectangle but never
  // leaves it: with width 5 and a pen of 4, both sides are 3 wide and meet in the middle column.
  const int pw = std::min(penWidth_, (width + 1) / 2);
  const int ph = std::min(penHeight_, (height + 1) / 2);
  p->fillRect(x, y, width, ph, color);
  p->fillRect(x, y + height - ph, width, ph, color);
  p->fillRect(x, y, pw, height, color);
  p->fillRect(x + width - pw, y, pw, height, color);
  EndPaint(p);
  PixelsChanged(QRect(x, y, width, height));
}

void Graphics::FillRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  p->fillRect(x, y, width, height, foreColor_.ToQColor());
  EndPaint(p);
  PixelsChanged(QRect(x, y, width, height));
}

void Graphics::ClearRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  p->fillRect(x, y, width, height, Qt::white);
  EndPaint(p);
  PixelsChanged(QRect(x, y, width, height));
}

void Graphics::DrawOval(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  const int size = std::max(penWidth_, penHeight_);
  p->setPen(QPen(foreColor_.ToQColor(), size));
  // The stroke straddles the ellipse's edge, so the edge moves in by half the pen: width 10 with a
  // pen of 3 puts it at 1.5..8.5, and the stroke reaches 0..10.
  const double inset = size / 2.0;
  p->drawEllipse(QRectF(x + inset, y + inset, width - size, height - size));
  EndPaint(p);
  PixelsChanged(QRect(x, y, width, height));
}

void Graphics::FillOval(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  p->setPen(Qt::NoPen);
  p->setBrush(foreColor_.ToQColor());
  p->drawEllipse(QRect(x, y, width, height));
  EndPaint(p);
  PixelsChanged(QRect(x, y, width, height));
}

// Goes through the virtual full overload, so a subclass that overrides that one receives these
// calls as well.
void Graphics::DrawPicture(const Picture& picture, int x, int y) {
  DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height, int sx, int sy, int sw,
                           int sh) {
  // The source size is settled first because the target size falls back on it: with width and sw
  // both -1, a picture 200 wide gives sw 200, then width 200. Zero sizes draw nothing, which also
  // keeps the scale below from dividing by zero.
  if (sw < 0) sw = picture.Width();
  if (sh < 0) sh = picture.Height();
  if (width < 0) width = sw;
  if (height < 0) height = sh;
  if (width == 0 || height == 0 || sw == 0 || sh == 0) return;
  QPainter* p = StartPainting();
  if (p == nullptr) return;
  if (picture.Depth() != 0) p->drawImage(QRect(x, y, width, height), picture.Image(), QRect(sx, sy, sw, sh));
  if (picture.Objects() != nullptr) {
    // One painter for the whole picture; the objects are placed on whole
    // pixels of this surface by the same rules the PICT writer follows.
    p->save();
    p->setClipRect(QRect(x, y, width, height), Qt::IntersectClip);
    // Qt applies the step added last to a point first: subtract the source corner, scale, then
    // move to the target. With x 10, width 100, sx 20 and sw 50, a picture x of 25 lands at (25 -
    // 20) * 2 + 10 = 20.
    QTransform toSurface;
    toSurface.translate(x, y);
    toSurface.scale(double(width) / sw, double(height) / sh);
    toSurface.translate(-sx, -sy);
    PainterShapeOutput output(*p);
    ShapeRenderer(output, toSurface).Render(*picture.Objects());
    p->restore();
  }
  EndPaint(p);
  PixelsChanged(QRect(x, y, width, height));
}

// Rewrites each pixel of the rectangle with op(pixel). Rows are read as QRgb, so PixelImage must
// return a 32-bit image or null; null changes nothing.
template <typename PixelOp>
void Graphics::ChangePixels(int x, int y, int width, int height, PixelOp op) {
  QImage* image = PixelImage();
  if (image == nullptr || width <= 0 || height <= 0) return;
  // Only the given rectangle is in window coordinates; the clip and repaint area are already in
  // surface pixels. With an origin of 100, window x 120 is column 20. Cutting to the image first
  // keeps the loops inside its memory.
  QRect area = QRect(x - originLeft_, y - originTop_, width, height) & image->rect();
  if (clipped_) area &= QRect(clipX_, clipY_, clipW_, clipH_);
  if (areaLimited_) area &= QRect(areaX_, areaY_, areaW_, areaH_);
  if (area.isEmpty()) return;
  // QRect's bottom and right are the last row and column inside it, hence <= in both loops.
  for (int row = area.top(); row <= area.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image->scanLine(row));
    for (int col = area.left(); col <= area.right(); ++col) line[col] = op(line[col]);
  }
  PixelsChanged(area);
}

void Graphics::InvertRect(int x, int y, int width, int height) {
  // XOR flips the three colour bytes and keeps the top one: 0xFF102030 becomes 0xFFEFDFCF, and
  // flipping again gives the first value back.
  ChangePixels(x, y, width, height, [](QRgb pixel) { return pixel ^ 0x00FFFFFFu; });
}

void Graphics::HiliteRect(int x, int y, int width, int height) {
  constexpr QRgb white = qRgb(255, 255, 255);
  const QRgb hilite = HighlightColor().ToQColor().rgb();
  ChangePixels(x, y, width, height, [hilite](QRgb pixel) {
    // The top byte is forced to 0xFF only for comparing, so its content cannot hide a match;
    // pixels of other colours are returned unchanged.
    const QRgb colour = pixel | 0xFF000000u;
    if (colour == white) return hilite;
    if (colour == hilite) return white;
    return pixel;
  });
}

}  // namespace rb
