/*
 * Quotes names for SQL and keeps the error state that connections report.
 */
#include "framework/database.h"

namespace rb {

std::string Database::QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // An inner quote is doubled, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void Database::ClearError() {
  m_errorCode = 0;
  m_errorMessage.clear();
}

void Database::SetError(int code, std::string message) {
  m_errorCode = code == 0 ? 1 : code;  // an error always has a non-zero number
  m_errorMessage = std::move(message);
}

}  // namespace rb
