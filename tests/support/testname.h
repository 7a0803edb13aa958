// A parameterised test's name from the words of its row: letters and digits
// kept, every other run of characters one underscore between them.
#pragma once

#include <cctype>
#include <initializer_list>
#include <string>

namespace testsupport {

inline std::string TestNameOf(std::initializer_list<std::string> parts) {
  std::string name;
  for (const std::string& part : parts) {
    for (char c : part) {
      if (std::isalnum(static_cast<unsigned char>(c)) != 0)
        name += c;
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
    if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

}  // namespace testsupport
