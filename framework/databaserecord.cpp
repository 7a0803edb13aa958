/*
 * Builds typed SQL values and collects them into a record, where the typed column setters all end
 * in one Set that replaces or appends.
 */
#include "framework/databaserecord.h"

#include "framework/rbstring.h"

namespace rb {

DatabaseValue DatabaseValue::Integer(int64_t value) {
  // Starts as Null with its other fields empty, so only the type and the one matching field need
  // setting.
  DatabaseValue v;
  v.m_type = Type::Integer;
  v.m_integer = value;
  return v;
}

DatabaseValue DatabaseValue::Real(double value) {
  DatabaseValue v;
  v.m_type = Type::Real;
  v.m_real = value;
  return v;
}

DatabaseValue DatabaseValue::Text(std::string value) {
  DatabaseValue v;
  v.m_type = Type::Text;
  v.m_bytes = std::move(value);
  return v;
}

DatabaseValue DatabaseValue::Blob(std::string bytes) {
  DatabaseValue v;
  v.m_type = Type::Blob;
  v.m_bytes = std::move(bytes);
  return v;
}

void DatabaseRecord::Column(std::string_view name, std::string_view text) {
  Set(name, DatabaseValue::Text(std::string(text)));
}

void DatabaseRecord::IntegerColumn(std::string_view name, int32_t value) { Set(name, DatabaseValue::Integer(value)); }

void DatabaseRecord::DoubleColumn(std::string_view name, double value) { Set(name, DatabaseValue::Real(value)); }

// The bytes are copied by length, so zero bytes inside them are kept.
void DatabaseRecord::BlobColumn(std::string_view name, std::string_view bytes) {
  Set(name, DatabaseValue::Blob(std::string(bytes)));
}

// Column names compare as SQL compares them: ignoring ASCII case.
void DatabaseRecord::Set(std::string_view name, DatabaseValue value) {
  // A match keeps its position and the spelling first given: setting Name, Age and then NAME
  // leaves Name, Age, with the new value under Name.
  for (auto& column : m_columns) {
    if (EqualsText(column.name, name)) {
      column.value = std::move(value);
      return;
    }
  }
  m_columns.push_back({std::string(name), std::move(value)});
}

}  // namespace rb
