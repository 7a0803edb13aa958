/*
 * Encodes the picture as PNG in memory first and saves the bytes only afterwards, so a failed
 * encoding never reaches the file.
 */
#include "framework/pngu.h"

#include <QBuffer>
#include <QImageWriter>

#include "framework/folderitem.h"
#include "framework/picture.h"

namespace rb {

bool PngFileBytes(const Picture& picture, std::string& bytes) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // On failure `bytes` keeps what it held before.
  if (!writer.write(picture.Flattened())) return false;
  bytes.assign(buffer.data().constData(), size_t(buffer.data().size()));
  return true;
}

}  // namespace rb

namespace PNGu {

bool SavePicture(const rb::FolderItem& file, const rb::Picture& picture, float) {
  std::string bytes;
  if (!rb::PngFileBytes(picture, bytes)) return false;
  return file.SaveBytes(bytes);
}

}  // namespace PNGu
