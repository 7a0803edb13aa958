// Where the enzyme information places its texts, in columns of a
// fixed-pitch font from the left edge of an enzyme's block: the "Enzyme
// Information" tab, its printout and its image lay the block out alike.
// Each label of a vendor's block starts two columns after the one before
// it ends.
#pragma once

namespace EnzymeInfoColumns {

inline constexpr int kVendorBlockRows = 6;
inline constexpr int kVendorName = 2;        // the vendor's short name, underlined
inline constexpr int kSuppliedBuffer = 13;   // "Supplied Buffer"
inline constexpr int kReactionTemp = 30;     // "Reaction Temp."
inline constexpr int kActivity = 46;         // "% Activity in ", then the buffers
inline constexpr int kBufferTitle = 60;      // the name of the buffer set
inline constexpr int kBufferStep = 5;        // from one buffer's column to the next
inline constexpr int kMethylation = 74;      // the Dam, Dcm and star activity column
inline constexpr int kCommentColumns = 100;  // a key isoschizomer's comment wraps here

}  // namespace EnzymeInfoColumns
