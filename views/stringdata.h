// StringData: one positioned text item of the sequence view's page: the
// bases of a line, a base number, a strand or frame text, or the name of an
// enzyme over one of its cuts.
//
// Columns count grid cells of the fixed-pitch view from the left edge of
// the paper; an item covers one cell per byte of its text from its column.
// The packed word keeps the column in its low 16 bits (a signed 16-bit
// value) and the item's flags in its high 16 bits.
#pragma once

#include <cstdint>
#include <string>

class Enzyme;

// What an item is (flags; several may be set together).
constexpr int32_t StrFlagSequence = 1;     // the bases of one line
constexpr int32_t StrFlagLabel = 2;        // an enzyme's name at one of its cuts
constexpr int32_t StrFlagSecondCut = 4;    // with StrFlagLabel: the second cut of a dual cutter
constexpr int32_t StrFlagComplement = 8;   // the complementary strand of one line
constexpr int32_t StrFlagPosition = 0x10;  // a base number at either end of a line
constexpr int32_t StrFlagLongCC = 0x20;    // with StrFlagLabel: a CC text longer than one byte

class StringData {
 public:
  StringData() = default;
  StringData(int32_t xLoc, const Enzyme* info, std::string text) : xLoc_(xLoc), info_(info), text_(std::move(text)) {}

  // Sets the text and the whole packed word to x (column x, flags 0) and
  // forgets the enzyme. A label is SetData("", x), SetFlags, then SetInfo.
  void SetData(std::string text, int32_t x);
  // The column: the low 16 bits read as a signed value.
  int32_t GetX() const { return static_cast<int16_t>(xLoc_ & 0xFFFF); }
  // A label's text is its enzyme's display name, asked for at each call.
  const std::string& GetText() const;
  // The packed word divided by 65536, truncated toward zero.
  int32_t GetFlags() const { return xLoc_ / 65536; }
  // Replaces the flags and keeps the column's 16-bit pattern.
  void SetFlags(int32_t flags) {
    xLoc_ = static_cast<int32_t>((static_cast<uint32_t>(xLoc_) & 0xFFFFu) + static_cast<uint32_t>(flags) * 65536u);
  }
  void SetInfo(const Enzyme* e) { info_ = e; }
  const Enzyme* GetInfo() const { return info_; }
  // Forgets the enzyme and the text; the packed word stays.
  void Cleanup();

  int32_t PackedWord() const { return xLoc_; }

 private:
  int32_t xLoc_ = 0;
  const Enzyme* info_ = nullptr;
  std::string text_;
};
