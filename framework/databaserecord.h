// One value as it travels to and from SQL, and a record built column by
// column for Database::InsertRecord. Values are always bound to statements
// as parameters, never written into the statement text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class DatabaseValue {
 public:
  enum class Type { Null, Integer, Real, Text, Blob };

  DatabaseValue() = default;
  static DatabaseValue Integer(int64_t value);
  static DatabaseValue Real(double value);
  static DatabaseValue Text(std::string value);
  static DatabaseValue Blob(std::string bytes);

  Type GetType() const { return m_type; }
  int64_t IntegerValue() const { return m_integer; }
  double RealValue() const { return m_real; }
  // The text or the bytes of a Text or Blob value.
  const std::string& Bytes() const { return m_bytes; }

 private:
  Type m_type = Type::Null;
  int64_t m_integer = 0;
  double m_real = 0.0;
  std::string m_bytes;
};

// A new record: named columns with their values, in the order first set.
// Setting a column again replaces its value in place.
class DatabaseRecord {
 public:
  struct ColumnValue {
    std::string name;
    DatabaseValue value;
  };

  void Column(std::string_view name, std::string_view text);
  void IntegerColumn(std::string_view name, int32_t value);
  void DoubleColumn(std::string_view name, double value);
  void BlobColumn(std::string_view name, std::string_view bytes);

  const std::vector<ColumnValue>& Columns() const { return m_columns; }

 private:
  void Set(std::string_view name, DatabaseValue value);

  std::vector<ColumnValue> m_columns;
};

}  // namespace rb
