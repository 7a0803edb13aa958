// The framework's exception family. RuntimeException carries an error
// number and a message; the subclasses tell kinds of failure apart by type.
#pragma once

#include <exception>
#include <string>

namespace rb {

class RuntimeException : public std::exception {
 public:
  RuntimeException() = default;
  explicit RuntimeException(std::string message, int errorNumber = 0)
      : m_message(std::move(message)), m_errorNumber(errorNumber) {}

  const std::string& Message() const { return m_message; }
  int ErrorNumber() const { return m_errorNumber; }
  const char* what() const noexcept override { return m_message.c_str(); }

 protected:
  void SetMessage(std::string message) { m_message = std::move(message); }
  void SetErrorNumber(int errorNumber) { m_errorNumber = errorNumber; }

 private:
  std::string m_message;
  int m_errorNumber = 0;
};

// A missing object was used: no database, no cursor, no such column.
class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

}  // namespace rb
