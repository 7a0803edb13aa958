// The value of a table's key column: nil (no value), an integer, a real or
// a text. Converts the way the framework converts variants: a text reads as
// its leading number, a number writes as decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class RecordKey {
 public:
  enum class Kind { Nil, Integer, Double, Text };

  RecordKey() = default;  // nil: FindRecord(RecordKey()) selects every record
  RecordKey(int32_t value) : m_kind(Kind::Integer), m_integer(value) {}
  RecordKey(double value) : m_kind(Kind::Double), m_double(value) {}
  RecordKey(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
  RecordKey(const char* text) : RecordKey(std::string_view(text)) {}
  RecordKey(const std::string& text) : RecordKey(std::string_view(text)) {}

  bool IsNil() const { return m_kind == Kind::Nil; }

  int32_t ToInteger() const;
  double ToDouble() const;
  std::string ToText() const;

 private:
  Kind m_kind = Kind::Nil;
  int32_t m_integer = 0;
  double m_double = 0.0;
  std::string m_text;
};
