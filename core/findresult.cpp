#include "core/findresult.h"

#include <algorithm>

#include "framework/scheduler.h"

FindResult::FindResult(EnzymePtr e) : info(std::move(e)) {}

void FindResult::Add(int32_t pos, bool met) {
  AppendPos(pos, met);
  count += 1;
  score = isDual ? 2 * count : count;
}

void FindResult::AppendPos(int32_t pos, bool met) {
  m_pos.push_back(pos);
  m_met.push_back(met ? 1 : 0);
}

FindResultPtr FindResult::Clone() const {
  auto copy = std::make_shared<FindResult>(info);
  copy->count = count;
  copy->score = score;
  copy->aveLength = aveLength;
  copy->isDual = isDual;
  copy->dualOffset = dualOffset;
  copy->m_pos = m_pos;
  copy->m_met = m_met;
  return copy;
}

// Each record is packed into one 64-bit key, position x 2 + flag, so one sort
// of integers orders positions and, at equal positions, the unflagged record
// first. 64 bits hold every 32-bit position, negative ones included.
void FindResult::SortPos() {
  const size_t n = m_pos.size();
  bool sorted = true;
  for (size_t i = 1; i < n && sorted; ++i) {
    sorted = m_pos[i - 1] < m_pos[i] || (m_pos[i - 1] == m_pos[i] && m_met[i - 1] <= m_met[i]);
  }
  if (sorted) return;
  std::vector<int64_t> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = static_cast<int64_t>(m_pos[i]) * 2 + (m_met[i] & 1);
  rb::YieldToScheduler();
  std::sort(keys.begin(), keys.end());
  for (size_t i = 0; i < n; ++i) {
    // Floor division: the flag is the low bit also for negative positions.
    m_pos[i] = static_cast<int32_t>(keys[i] >> 1);
    m_met[i] = static_cast<uint8_t>(keys[i] & 1);
  }
  rb::YieldToScheduler();
}

void FindResult::DelPos(int32_t i) {
  m_pos.erase(m_pos.begin() + i);
  m_met.erase(m_met.begin() + i);
}

int32_t FindResult::RemoveRepeatedPos() {
  if (m_pos.empty()) return 0;
  size_t kept = 1;
  for (size_t i = 1; i < m_pos.size(); ++i) {
    if (m_pos[i] == m_pos[kept - 1]) continue;
    m_pos[kept] = m_pos[i];
    m_met[kept] = m_met[i];
    ++kept;
  }
  const auto removed = static_cast<int32_t>(m_pos.size() - kept);
  m_pos.resize(kept);
  m_met.resize(kept);
  return removed;
}

void FindResult::ReservePos(int32_t n) {
  if (n <= 0) return;
  m_pos.reserve(static_cast<size_t>(n));
  m_met.reserve(static_cast<size_t>(n));
}
