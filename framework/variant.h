// Variant: one value of any kind the framework passes around untyped (nil,
// Integer, Int64, Double, String with its text encoding, Boolean, Color, or a
// reference to an object). The type codes are the framework's VarType numbers,
// which the preferences stream writes before each value.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "framework/color.h"
#include "framework/textencoding.h"

namespace rb {

// The root of every object a Variant can hold; shared by reference.
class Object {
 public:
  virtual ~Object() = default;
};

class Variant {
 public:
  enum Type : int {
    TypeNil = 0,
    TypeInteger = 2,
    TypeInt64 = 3,
    TypeDouble = 5,
    TypeString = 8,
    TypeObject = 9,
    TypeBoolean = 11,
    TypeColor = 16,
  };

  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(int32_t v) : m_value(v) {}
  Variant(int64_t v) : m_value(v) {}
  Variant(double v) : m_value(v) {}
  Variant(bool v) : m_value(v) {}
  Variant(Color v) : m_value(v) {}
  // Text written in the program is UTF-8, so a String made from it carries
  // UTF-8; Bytes() makes a String that carries no encoding (what a stream read
  // gives).
  Variant(const char* text) : m_value(StringValue_{text, TextEncoding::UTF8()}) {}
  Variant(std::string text) : m_value(StringValue_{std::move(text), TextEncoding::UTF8()}) {}
  Variant(std::string bytes, TextEncoding encoding) : m_value(StringValue_{std::move(bytes), encoding}) {}
  static Variant Bytes(std::string bytes) { return Variant(std::move(bytes), TextEncoding()); }
  // A null reference is nil.
  template <std::derived_from<Object> T>
  Variant(std::shared_ptr<T> object) : m_value(objectOrNil(std::move(object))) {}

  int GetType() const;
  bool IsNil() const { return GetType() == TypeNil; }

  // Each gives the value as that kind, converting where the framework does
  // (numbers between each other, saturating; numbers to and from text); a
  // kind that has no conversion gives 0, "", False, black or nullptr.
  int32_t IntegerValue() const;
  int64_t Int64Value() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  std::string StringValue() const;
  Color ColorValue() const;
  std::shared_ptr<Object> ObjectValue() const;
  template <class T>
  std::shared_ptr<T> ObjectAs() const {
    return std::dynamic_pointer_cast<T>(ObjectValue());
  }
  // The encoding a String carries; none for every other kind.
  TextEncoding Encoding() const;

  // Same kind and equal value; objects are equal only when they are the same
  // instance; Strings compare bytes and encoding.
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  struct StringValue_ {
    std::string bytes;
    TextEncoding encoding;
    friend bool operator==(const StringValue_&, const StringValue_&) = default;
  };
  using Storage =
      std::variant<std::monostate, int32_t, int64_t, double, StringValue_, std::shared_ptr<Object>, bool, Color>;

  static Storage objectOrNil(std::shared_ptr<Object> object) {
    if (!object) return Storage();
    return Storage(std::move(object));
  }

  Storage m_value;
};

}  // namespace rb
