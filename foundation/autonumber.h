// AutoNumber: a running number: each call hands out the next one and steps
// by the increment. The 32-bit counter wraps without a check.
#pragma once

#include <cstdint>

class AutoNumber {
 public:
  AutoNumber() = default;

  void SetAddNumber(int32_t n) { m_add = n; }
  void SetNextNumber(int32_t n) { m_next = n; }
  int32_t GetNextNumber();
  void SkipNext();

 private:
  static int32_t Step(int32_t value, int32_t add);

  int32_t m_next = 1;
  int32_t m_add = 1;
};
