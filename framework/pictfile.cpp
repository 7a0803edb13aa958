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

void WritePixels(PictWriter& writer, const QImage& pixels) {
  if (pixels.format() == QImage::Format_RGB555)
    writer.DirectBits(pixels, 16, 0, 0);
  else
    writer.DirectBits(pixels.convertToFormat(QImage::Format_RGB32), 32, 0, 0);
}

}  // namespace

bool PictFileBytes(const Picture& picture, int format, std::string& bytes, std::string* whyNot) {
  if (format != kPictVector && format != kPictBitmap) {
    Refuse(whyNot, "A picture can be saved as PICT only as vectors or as a bitmap.");
    return false;
  }
  if (picture.Width() > PictWriter::kMaxSide || picture.Height() > PictWriter::kMaxSide) {
    Refuse(whyNot, "The picture is too large for a PICT file: it is " + Str(picture.Width()) + " x " +
                       Str(picture.Height()) + " pixels, and a PICT file holds at most 32,767 on a side.");
    return false;
  }
  PictWriter writer(picture.Width(), picture.Height());
  if (format == kPictVector && picture.Objects() != nullptr) {
    PictShapeOutput output(writer);
    ShapeRenderer(output).Render(*picture.Objects());
  } else {
    WritePixels(writer, picture.Flattened());
  }
  bytes = writer.Finish();
  return true;
}

}  // namespace rb
