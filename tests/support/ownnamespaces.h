// Putting a process into namespaces of its own, for what must not reach the
// rest of the machine: runapart's run, and a test's child that stands a
// folder in for another.
#pragma once

#include <string>

namespace testsupport {

// Puts this process into a user namespace of its own that maps its user and
// group to themselves, and no other (root to root alone, as a container's
// may). Answers why it could not, "" when it did.
std::string EnterOwnUserNamespace();

// Puts this process into the namespaces of `flags` (CLONE_NEWNS and others,
// as unshare(2) takes them), in a user namespace of its own that maps its
// user to himself when it is not root, and makes / private there, so that
// what it mounts stays in its own namespace; a network namespace's loopback
// interface is brought up, as it is outside. Answers why it could not, ""
// when it did.
std::string EnterOwnNamespaces(int flags);

}  // namespace testsupport
