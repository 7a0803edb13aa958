// A forked child of a test program runs no event loop and paints nothing:
// Qt's threads were not copied into it, and it waits there for them (a
// yield in a child once hung the test command). One that does is stopped at
// once, saying what it did.
#pragma once

namespace testsupport {

// From now on, a process forked from this one that runs the event loop (a
// yield, processEvents) or paints a widget stops at once: it tells what it
// did to its parent (a child of InChild as its answer, any other on the
// standard error) and exits with 1. Called by the tests' main once its
// QApplication is there.
void StopForkedChildrenThatYieldOrPaint();

}  // namespace testsupport
