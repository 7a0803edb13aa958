/*
 * Turns a picture into the bytes of a PICT file. PictFileBytes chooses the way: the vector format
 * replays the objects through ShapeRenderer and PictShapeOutput into a PictWriter, while a bitmap,
 * or a picture without objects, hands the writer its flattened pixels. Both ways check the sides
 * first, and the bytes are set only on success.
 */
#include "framework/pictfile.h"

#include "framework/group2d.h"
#include "framework/pictshapeoutput.h"
#include "framework/picture.h"
#include "framework/pictwriter.h"
#include "framework/rbstring.h"
#include "framework/shaperenderer.h"

namespace rb {

namespace {

void Refuse(std::string* whyNot, std::string reason) {
  if (whyNot != nullptr) *whyNot = std::move(reason);
}

// Only the 16-bit format goes out unconverted; the rest become RGB32, so the depth passed matches
// the pixels.
void WritePixels(PictWriter& writer, const QImage& pixels) {
  if (pixels.format() == QImage::Format_RGB555)
    writer.DirectBits(pixels, 16, 0, 0);
  else
    writer.DirectBits(pixels.convertToFormat(QImage::Format_RGB32), 32, 0, 0);
}

bool FitsPict(int width, int height, std::string* whyNot) {
  if (width <= PictWriter::kMaxSide && height <= PictWriter::kMaxSide) return true;
  Refuse(whyNot, "The picture is too large for a PICT file: it is " + Str(width) + " x " + Str(height) +
                     " pixels, and a PICT file holds at most 32,767 on a side.");
  return false;
}

}  // namespace

bool PictFileBytes(const Picture& picture, int format, std::string& bytes, std::string* whyNot) {
  if (format != kPictVector && format != kPictBitmap) {
    Refuse(whyNot, "A picture can be saved as PICT only as vectors or as a bitmap.");
    return false;
  }
  if (format == kPictVector && picture.Objects() != nullptr) {
    return PictVectorBytes(picture.Width(), picture.Height(), *picture.Objects(), bytes, whyNot);
  }
  // Asked before Flattened, so that a refused picture costs no copy of its pixels.
  if (!FitsPict(picture.Width(), picture.Height(), whyNot)) return false;
  PictWriter writer(picture.Width(), picture.Height());
  WritePixels(writer, picture.Flattened());
  bytes = writer.Finish();
  return true;
}

bool PictVectorBytes(int width, int height, const Group2D& objects, std::string& bytes, std::string* whyNot) {
  if (!FitsPict(width, height, whyNot)) return false;
  PictWriter writer(width, height);
  PictShapeOutput output(writer);
  ShapeRenderer(output).Render(objects);
  // The output writes into this writer, so Finish must wait until the render is done.
  bytes = writer.Finish();
  return true;
}

}  // namespace rb
