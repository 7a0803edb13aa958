/*
 * Walks rows held in memory and reads their fields. m_position is the shared cursor: MoveNext
 * advances it, and Field resolves a name to an index for IdxField, which reads the row under the
 * cursor. The returned pointers lead into m_rows, so they must not be used after Close.
 */
#include "framework/recordset.h"

#include <limits>

#include "framework/rbstring.h"

namespace rb {

int32_t DatabaseField::IntegerValue() const {
  if (m_integer > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (m_integer < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(m_integer);
}

RecordSet::RecordSet(std::vector<std::string> columnNames, std::vector<Row> rows)
    : m_columnNames(std::move(columnNames)), m_rows(std::move(rows)) {}

int32_t RecordSet::RecordCount() const {
  constexpr size_t kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(m_rows.size() < kMax ? m_rows.size() : kMax);
}

void RecordSet::MoveNext() {
  if (m_position < m_rows.size()) ++m_position;
}

void RecordSet::Close() {
  m_rows.clear();
  m_position = 0;
}

const DatabaseField* RecordSet::Field(std::string_view name) const {
  // The first match wins when column names repeat.
  for (size_t i = 0; i < m_columnNames.size(); ++i)
    if (EqualsText(m_columnNames[i], name)) return IdxField(static_cast<int>(i) + 1);
  return nullptr;
}

const DatabaseField* RecordSet::IdxField(int index) const {
  if (IsEOF() || index < 1) return nullptr;
  const Row& row = m_rows[m_position];
  // A row may hold fewer fields than there are column names.
  if (static_cast<size_t>(index) > row.size()) return nullptr;
  return &row[index - 1];
}

}  // namespace rb
