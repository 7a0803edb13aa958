#include "core/findresult.h"

#include <algorithm>
#include <cmath>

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

int64_t FindResult::RoundedMean() const {
  if (!std::isfinite(aveLength)) return 0;
  return static_cast<int64_t>(std::floor(std::clamp(aveLength, -9.0e18, 9.0e18) + 0.5));
}

namespace {

// Ascending sort of non-negative keys by their 12-bit digits, least
// significant first: linear in the number of keys, which matters for the
// hundreds of thousands of cuts a frequent cutter has on a genome.
void radixSort(std::vector<uint64_t>& keys) {
  constexpr int kDigitBits = 12;
  constexpr uint64_t kDigitMask = (1u << kDigitBits) - 1;
  std::vector<uint64_t> buffer(keys.size());
  const uint64_t largest = *std::max_element(keys.begin(), keys.end());
  for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += kDigitBits) {
    std::vector<size_t> next(kDigitMask + 2, 0);
    for (uint64_t k : keys) ++next[((k >> shift) & kDigitMask) + 1];
    for (size_t d = 1; d < next.size(); ++d) next[d] += next[d - 1];
    for (uint64_t k : keys) buffer[next[(k >> shift) & kDigitMask]++] = k;
    keys.swap(buffer);
    rb::YieldToScheduler();
  }
}

}  // namespace

// Each record is packed into one 64-bit key, (position - lowest position) x 2
// + flag, so one sort of integers orders positions and, at equal positions,
// the unflagged record first. 64 bits hold the distance between any two
// 32-bit positions.
void FindResult::SortPos() {
  const size_t n = m_pos.size();
  bool sorted = true;
  for (size_t i = 1; i < n && sorted; ++i) {
    sorted = m_pos[i - 1] < m_pos[i] || (m_pos[i - 1] == m_pos[i] && m_met[i - 1] <= m_met[i]);
  }
  if (sorted) return;
  const int64_t lowest = *std::min_element(m_pos.begin(), m_pos.end());
  std::vector<uint64_t> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = static_cast<uint64_t>(m_pos[i] - lowest) * 2 + (m_met[i] & 1);
  rb::YieldToScheduler();
  if (n > 1024) {
    radixSort(keys);
  } else {
    std::sort(keys.begin(), keys.end());
  }
  for (size_t i = 0; i < n; ++i) {
    m_pos[i] = static_cast<int32_t>(static_cast<int64_t>(keys[i] >> 1) + lowest);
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
