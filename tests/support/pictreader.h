// A small, strict PICT version 2 reader for the tests: it walks every
// opcode the program writes, checks the file's layout on the way (header,
// frame, version, even opcode offsets, lengths, nothing after OpEndPic), and
// draws what it reads onto a white picture of the frame's size the way a
// QuickDraw player would: direct pixels, solid rectangles, frames and lines
// with a pen hanging below and right of its path. Texts, fonts and the
// shapes it does not draw are listed as read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

struct PictOp {
  uint16_t opcode = 0;
  size_t offset = 0;  // of the opcode word, from the start of the file
};

struct PictText {
  int x = 0;
  int y = 0;  // baseline
  std::string macRoman;
  std::string fontName;
  int fontId = 0;
  int size = 0;
  int face = 0;  // 1 bold, 2 italic, 4 underline
  QColor color;
};

struct PictPixmap {
  int rowBytes = 0;
  int packType = 0;
  int pixelSize = 0;
  int cmpCount = 0;
  int width = 0;
  int height = 0;
  int left = 0;  // of the destination
  int top = 0;
};

struct PictFile {
  std::string error;  // empty when the file read cleanly
  int picSize = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  double hRes = 0;
  double vRes = 0;
  std::vector<PictOp> ops;
  std::vector<PictText> texts;
  std::vector<PictPixmap> pixmaps;
  QImage image;  // what the file draws, on white

  bool ok() const { return error.empty(); }
  int Count(uint16_t opcode) const;
};

PictFile ReadPict(const std::string& bytes);

// Reverses PackBits for `count` units of `unitBytes` bytes; false on a
// stream that overruns its data or its row.
bool UnpackBits(const std::string& packed, size_t count, int unitBytes, std::string& out);

// "" when the two images hold the same pixels; else where they first differ.
std::string ImageDifference(const QImage& actual, const QImage& expected);
