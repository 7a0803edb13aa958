#include "framework/packbits.h"

#include <cstring>

namespace rb {

namespace {

constexpr size_t kMaxRun = 128;

bool SameUnit(const uint8_t* data, size_t a, size_t b, int unitBytes) {
  return std::memcmp(data + a * size_t(unitBytes), data + b * size_t(unitBytes), size_t(unitBytes)) == 0;
}

// Length of the run of equal units starting at `i`, at most kMaxRun.
size_t RunLength(const uint8_t* data, size_t i, size_t count, int unitBytes) {
  size_t n = 1;
  while (i + n < count && n < kMaxRun && SameUnit(data, i, i + n, unitBytes)) ++n;
  return n;
}

void PutLiteral(const uint8_t* data, size_t start, size_t units, int unitBytes, std::string& out) {
  out.push_back(char(units - 1));
  out.append(reinterpret_cast<const char*>(data + start * size_t(unitBytes)), units * size_t(unitBytes));
}

}  // namespace

void PackBits(const uint8_t* data, size_t count, int unitBytes, std::string& out) {
  size_t i = 0;
  size_t literalStart = 0;
  size_t literalUnits = 0;
  auto flushLiteral = [&]() {
    while (literalUnits > 0) {
      const size_t n = literalUnits < kMaxRun ? literalUnits : kMaxRun;
      PutLiteral(data, literalStart, n, unitBytes, out);
      literalStart += n;
      literalUnits -= n;
    }
  };
  while (i < count) {
    const size_t run = RunLength(data, i, count, unitBytes);
    // A pair of equal units inside a literal costs what it would cost on its
    // own, without ending the literal; with no literal open it is a repeat.
    if (run >= 3 || (run == 2 && literalUnits == 0)) {
      flushLiteral();
      out.push_back(char(257 - run));
      out.append(reinterpret_cast<const char*>(data + i * size_t(unitBytes)), size_t(unitBytes));
      i += run;
      literalStart = i;
      continue;
    }
    if (literalUnits == 0) literalStart = i;
    literalUnits += run;
    i += run;
  }
  flushLiteral();
}

size_t PackBitsBound(size_t bytes) { return bytes + (bytes + 126) / 127; }

}  // namespace rb
