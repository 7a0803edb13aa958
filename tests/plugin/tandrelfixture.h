// Shared set-up of the plug-in tests: the program's bindings, and a host that
// loaded the same plug-in so its registered-only methods can be called too.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/tandrel.h"
#include "framework/pluginhost.h"

namespace tandreltest {

// A byte string from byte values, for code strings and codon numbers.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The host that loaded libTandrel.so from the application folder (loaded once).
rb::PluginHost& Host();

// Calls a registered String method of the plug-in by its declaration.
std::string CallStringMethod(const char* declaration, REALstring argument);
std::string CallStringMethod(const char* declaration, const std::string& argument);

class TandrelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(BindTandrel(error)) << error;
  }
};

}  // namespace tandreltest
