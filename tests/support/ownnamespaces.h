// Putting a process into namespaces of its own, for what must not reach the
// rest of the machine: runapart's run, and a test's child that stands a
// folder in for another.
#pragma once

#include <string>

namespace testsupport {

// Puts this process into the namespaces of `flags` (CLONE_NEWNS and others,
// as unshare(2) takes them), in a user namespace of its own that maps its
// user to himself when it is not root, and makes / private there, so that
// what it mounts stays in its own namespace. Answers why it could not, ""
// when it did.
std::string EnterOwnNamespaces(int flags);

}  // namespace testsupport
