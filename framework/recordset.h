// The result of a selection: every row is read when the query runs, so a
// RecordSet knows its count, outlives nothing it depends on, and can be
// walked after its database has moved on to other statements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/databaserecord.h"

namespace rb {

// One column of the current row: the value as stored, and its conversions
// to text, integer and real. A NULL value reads as "", 0 and 0.0.
class DatabaseField {
 public:
  using Type = DatabaseValue::Type;

  DatabaseField() = default;
  DatabaseField(Type type, std::string bytes, int64_t integer, double real)
      : m_type(type), m_bytes(std::move(bytes)), m_integer(integer), m_real(real) {}

  // How the value is stored: an integer column may hold a text, a real or a
  // blob all the same.
  Type StoredType() const { return m_type; }
  bool IsNull() const { return m_type == Type::Null; }
  const std::string& StringValue() const { return m_bytes; }
  int32_t IntegerValue() const;  // saturated at the 32-bit limits
  // The integer in full (a stored integer has 64 bits).
  int64_t Integer64Value() const { return m_integer; }
  double DoubleValue() const { return m_real; }
  // The stored bytes, unchanged (for blob columns).
  const std::string& NativeValue() const { return m_bytes; }

 private:
  Type m_type = Type::Null;
  std::string m_bytes;
  int64_t m_integer = 0;
  double m_real = 0.0;
};

class RecordSet {
 public:
  using Row = std::vector<DatabaseField>;

  RecordSet(std::vector<std::string> columnNames, std::vector<Row> rows);

  int32_t RecordCount() const;
  // True past the last row, and after Close.
  bool IsEOF() const { return m_position >= m_rows.size(); }
  void MoveNext();
  // Releases the rows; the set then stands past its end.
  void Close();

  // The named column of the current row (names compare ignoring ASCII case);
  // nullptr when the set has no such column or no current row.
  const DatabaseField* Field(std::string_view name) const;
  // The column at a 1-based index of the current row; nullptr outside.
  const DatabaseField* IdxField(int index) const;

 private:
  std::vector<std::string> m_columnNames;
  std::vector<Row> m_rows;
  size_t m_position = 0;
};

}  // namespace rb
