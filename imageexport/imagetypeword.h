// The image-type word: one Integer that says how an image is saved. Every
// "Save As Image..." command takes it from the image type dialog, chooses
// the save dialog's file type by it and hands it to the window's image
// builder, which reads scale, paging and file format from it.
//
//   bits 0-3  the kind: 0 a bitmap, 1 a vector picture (always PICT)
//   &h10      high resolution: everything drawn at scale 2.0
//   &h20      cut the image into pages
//   bits 6-7  the bitmap's file type: exactly &h40 is PNG, any other PICT
//   &h100     long pages (three times the page width instead of 1.5)
//   -1        the dialog was cancelled; no other word is negative
#pragma once

#include <cstdint>

inline constexpr int32_t ImageTypeKindMask = 0x0F;
inline constexpr int32_t ImageTypeBitmap = 0;
inline constexpr int32_t ImageTypeVector = 1;
inline constexpr int32_t ImageTypeHighResolution = 0x10;
inline constexpr int32_t ImageTypeMultiPage = 0x20;
inline constexpr int32_t ImageTypeBitmapTypeMask = 0xC0;
inline constexpr int32_t ImageTypePICT = 0x00;
inline constexpr int32_t ImageTypePNG = 0x40;
inline constexpr int32_t ImageTypeLongHeight = 0x100;
inline constexpr int32_t ImageTypeCanceled = -1;

namespace ImageTypeWord {

inline int32_t Kind(int32_t word) { return word & ImageTypeKindMask; }
inline bool IsBitmap(int32_t word) { return Kind(word) == ImageTypeBitmap; }
inline bool IsVector(int32_t word) { return Kind(word) == ImageTypeVector; }
// A bitmap written as PNG; every other word that writes a file writes PICT.
inline bool IsPNGBitmap(int32_t word) { return IsBitmap(word) && (word & ImageTypeBitmapTypeMask) == ImageTypePNG; }
inline bool IsHighResolution(int32_t word) { return (word & ImageTypeHighResolution) != 0; }
inline bool IsMultiPage(int32_t word) { return (word & ImageTypeMultiPage) != 0; }
inline bool IsLongHeight(int32_t word) { return (word & ImageTypeLongHeight) != 0; }

}  // namespace ImageTypeWord
