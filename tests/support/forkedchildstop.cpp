/*
 * Remembers the id of the process that installs the guard and compares it with the current one at
 * three points: when the event dispatcher wakes, when it is about to block, and when an
 * application-wide filter sees a paint. In a process with another id, the first of these writes
 * its message and ends the process.
 */
#include "support/forkedchildstop.h"

#include <unistd.h>

#include <string>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "support/childprocess.h"

namespace testsupport {

namespace {

// fork copies this value, so a child still holds its parent's id here while getpid() gives its
// own.
pid_t testProgram = 0;

// In a forked child: says that it `did` what only the test program may,
// and exits.
void StopIfForked(const char* did) {
  if (::getpid() == testProgram) return;
  const std::string message = std::string("a forked child of the test program ") + did +
                              ", which only the test program itself may do: the child is stopped";
  const int channel = child_detail::OwnChannel();
  const std::string told = channel >= 0 ? message : message + "\n";
  // write() and _exit bypass what fork copied from the parent: its unflushed stdio buffers and its
  // atexit handlers.
  const bool sent = ::write(channel >= 0 ? channel : STDERR_FILENO, told.data(), told.size()) > 0;
  ::_exit(sent ? 1 : 2);
}

class PaintStop : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) StopIfForked("painted");
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void StopForkedChildrenThatYieldOrPaint() {
  testProgram = ::getpid();
  // The application object must exist by now: its thread gives the dispatcher, and it becomes the
  // filter's owner.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
  const auto yielded = [] { StopIfForked("ran the event loop (a yield, processEvents)"); };
  QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, yielded);
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, yielded);
  QCoreApplication::instance()->installEventFilter(new PaintStop(QCoreApplication::instance()));
}

}  // namespace testsupport
