// The arithmetic of a list window's map overlays and information line, on
// the screen map: rows mWidth pixels wide with a 10-pixel margin at each
// end, scrolled sideways by `offset` pixels, over a sequence of `length`
// bases. Products are formed in real arithmetic, so genome lengths on wide
// zoomed maps never wrap; fractions are dropped toward zero.
#pragma once

#include <cstdint>
#include <string>

namespace MapCursorMath {

// The base under map-list pixel x, clamped to 1 .. length.
int32_t BaseUnderMouse(int x, int offset, int mWidth, int32_t length);

// The map-list pixel column of the cursor line on base p: the right edge of
// the base, where a cut after it is drawn.
int XDrawPosition(int32_t p, int mWidth, int32_t length, int offset);

// The column of the origin line: the boundary before the base that was
// base 1 when the sequence was read (origin r, the offset of today's first
// base in the sequence as read). One pixel right of the cursor's column.
int OriginLineX(int32_t length, int32_t origin, int mWidth, int offset);

// The map selection between anchor and cursor as a sequence range (bases
// before it, last base): false when there is no anchor (below 1) or no
// cursor, and then start and end are left alone.
bool SelectRange(int32_t anchor, bool hasCursor, int32_t cursor, int32_t& start, int32_t& end);

// The left column and width of the band that marks the selection (or the
// cursor line when there is no anchor): inclusive of both ends, so one base
// is one pixel wide.
void HiliteBand(int xCursor, bool hasAnchor, int xAnchor, int& left, int& width);

// The information line: length, scale size, the origin when it is not 0,
// and the topology with ", Reversed" when the sequence is reversed.
std::string InfoString(int32_t length, int32_t scaleSize, int32_t origin, bool circular, bool reversed);
// The information line of a printed page: as on screen, with the printed
// range (start + 1 - end, plain digits) in brackets after the length.
std::string PrintInfoString(int32_t length, int32_t start, int32_t end, int32_t scaleSize, int32_t origin,
                            bool circular, bool reversed);

}  // namespace MapCursorMath
