/*
 * Converts a key to the type the caller asks for by switching on the kind it was built with, since
 * only the member matching m_kind carries the value.
 */
#include "enzymedb/recordkey.h"

#include "framework/rbstring.h"

int32_t RecordKey::ToInteger() const {
  switch (m_kind) {
    case Kind::Integer:
      return m_integer;
    case Kind::Double:
      return rb::ToInteger(m_double);
    case Kind::Text:
      return rb::ToInteger(rb::Val(m_text));
    case Kind::Nil:
      break;
  }
  // Nil gives the same 0 as a key of 0; IsNil tells them apart.
  return 0;
}

double RecordKey::ToDouble() const {
  switch (m_kind) {
    case Kind::Integer:
      return m_integer;
    case Kind::Double:
      return m_double;
    case Kind::Text:
      return rb::Val(m_text);
    case Kind::Nil:
      break;
  }
  return 0.0;
}

std::string RecordKey::ToText() const {
  switch (m_kind) {
    case Kind::Integer:
      return rb::Str(m_integer);
    case Kind::Double:
      return rb::Str(m_double);
    case Kind::Text:
      return m_text;
    case Kind::Nil:
      break;
  }
  return "";
}
