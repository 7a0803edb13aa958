// What a failed system call is told as: what was tried, and the reason
// errno gives.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace testsupport {

inline std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace testsupport
