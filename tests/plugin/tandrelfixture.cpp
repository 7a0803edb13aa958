/*
 * Gives the plug-in tests one shared host and a short way to call string methods. Host loads the
 * library on first use, and both CallStringMethod overloads bind through it. A missing method or a
 * nil result fails the test and yields an empty string.
 */
#include "tandrelfixture.h"

namespace tandreltest {

rb::PluginHost& Host() {
  static rb::PluginHost host;
  // The initialiser runs once, so a failed load is reported here and not tried again.
  static const bool loaded = [] {
    std::string error;
    const bool ok = host.Load(rb::ApplicationFolder() + "/libTandrel.so", error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }();
  (void)loaded;
  return host;
}

std::string CallStringMethod(const char* declaration, REALstring argument) {
  const auto method = Host().Bind<REALstring (*)(REALstring)>(declaration);
  if (method == nullptr) {
    ADD_FAILURE() << "not registered: " << declaration;
    return {};
  }
  const rb::PluginString result = rb::PluginString::Adopt(method(argument));
  EXPECT_FALSE(result.IsNil()) << declaration;
  return result.ToStdString();
}

std::string CallStringMethod(const char* declaration, const std::string& argument) {
  const rb::PluginString in(argument);
  return CallStringMethod(declaration, in.get());
}

}  // namespace tandreltest
