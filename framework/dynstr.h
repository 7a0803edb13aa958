// Byte access to strings, for code strings and texts read position by
// position. Positions count bytes from 1; no text encoding is applied and a
// 0 byte is an ordinary byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The byte at position inIndex as an unsigned value 0..255 (so 0x81 sorts
// after every plain codon number); 0 for a position outside 1..length.
int32_t DynStr_GetByte(std::string_view inStr, int32_t inIndex);

// The one-byte text at position inIndex; "" for a position outside 1..length.
std::string DynStr_GetChar(std::string_view inStr, int32_t inIndex);

// Fields of a text split at a separator (exact bytes): the count is the
// number of separators plus 1 (1 for the empty text or an empty
// separator); field n counts from 1 and is "" outside 1..count.
int32_t DynStr_CountFields(std::string_view inSource, std::string_view inSeparator);
std::string DynStr_NthField(std::string_view inSource, std::string_view inSeparator, int32_t inFieldNumber);
