#include "framework/eventpump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "framework/scheduler.h"

namespace rb {

void InstallEventPump() {
  SetEventPump([] {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

void RemoveEventPump() { SetEventPump({}); }

}  // namespace rb
