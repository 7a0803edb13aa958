#include "foundation/autonumber.h"

int32_t AutoNumber::Step(int32_t value, int32_t add) {
  // Two's-complement wrap, without the undefined signed overflow.
  return int32_t(uint32_t(value) + uint32_t(add));
}

int32_t AutoNumber::GetNextNumber() {
  const int32_t number = m_next;
  m_next = Step(m_next, m_add);
  return number;
}

void AutoNumber::SkipNext() { m_next = Step(m_next, m_add); }
