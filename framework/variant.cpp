/*
 * Reads and converts the one value a Variant holds. The getters test which kind is stored, convert
 * where they can, partly by way of Int64Value, and give a neutral value instead of failing where
 * no conversion exists.
 */
#include "framework/variant.h"

#include <cmath>
#include <limits>

#include "framework/rbstring.h"

namespace rb {
namespace {

int32_t saturate32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

int Variant::GetType() const {
  // The index is the position in Storage, not the type code: a Boolean is alternative 6 and gives
  // TypeBoolean, 11. Reordering Storage means changing these cases too.
  switch (m_value.index()) {
    case 1:
      return TypeInteger;
    case 2:
      return TypeInt64;
    case 3:
      return TypeDouble;
    case 4:
      return TypeString;
    case 5:
      return TypeObject;
    case 6:
      return TypeBoolean;
    case 7:
      return TypeColor;
    default:
      return TypeNil;
  }
}

int64_t Variant::Int64Value() const {
  if (auto p = std::get_if<int32_t>(&m_value)) return *p;
  if (auto p = std::get_if<int64_t>(&m_value)) return *p;
  if (auto p = std::get_if<double>(&m_value)) return ToInt64(*p);
  if (auto p = std::get_if<bool>(&m_value)) return *p ? 1 : 0;
  if (auto p = std::get_if<StringValue_>(&m_value)) return ToInt64(Val(p->bytes));
  if (auto p = std::get_if<Color>(&m_value)) return p->ToInteger();
  return 0;
}

int32_t Variant::IntegerValue() const {
  // A Double goes straight to ToInteger; other kinds pass through Int64Value, where an Int64 of
  // 3000000000 is then clamped to 2147483647.
  if (auto p = std::get_if<double>(&m_value)) return ToInteger(*p);
  return saturate32(Int64Value());
}

double Variant::DoubleValue() const {
  if (auto p = std::get_if<double>(&m_value)) return *p;
  if (auto p = std::get_if<StringValue_>(&m_value)) return Val(p->bytes);
  return static_cast<double>(Int64Value());
}

bool Variant::BooleanValue() const {
  if (auto p = std::get_if<bool>(&m_value)) return *p;
  // Text is matched against the word and not read as a number, so "1" gives False.
  if (auto p = std::get_if<StringValue_>(&m_value)) return EqualsText(p->bytes, "True");
  if (auto p = std::get_if<double>(&m_value)) return *p != 0.0;
  if (std::holds_alternative<int32_t>(m_value) || std::holds_alternative<int64_t>(m_value)) return Int64Value() != 0;
  return false;
}

std::string Variant::StringValue() const {
  if (auto p = std::get_if<StringValue_>(&m_value)) return p->bytes;
  if (auto p = std::get_if<int32_t>(&m_value)) return Str(*p);
  if (auto p = std::get_if<int64_t>(&m_value)) return Str(*p);
  if (auto p = std::get_if<double>(&m_value)) return Str(*p);
  if (auto p = std::get_if<bool>(&m_value)) return *p ? "True" : "False";
  return std::string();
}

Color Variant::ColorValue() const {
  if (auto p = std::get_if<Color>(&m_value)) return *p;
  // Only the low 32 bits count: an Int64 of 4294967297 becomes 1.
  if (std::holds_alternative<int32_t>(m_value) || std::holds_alternative<int64_t>(m_value))
    return Color::FromInteger(static_cast<uint32_t>(Int64Value()));
  return Color();
}

std::shared_ptr<Object> Variant::ObjectValue() const {
  if (auto p = std::get_if<std::shared_ptr<Object>>(&m_value)) return *p;
  return nullptr;
}

TextEncoding Variant::Encoding() const {
  if (auto p = std::get_if<StringValue_>(&m_value)) return p->encoding;
  return TextEncoding();
}

// The kind is compared first, so Integer 1 and Int64 1 differ; a Double holding NaN is not equal
// even to itself.
bool operator==(const Variant& a, const Variant& b) { return a.m_value == b.m_value; }

}  // namespace rb
