#include "framework/eventpump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "framework/job.h"
#include "framework/scheduler.h"
#include "framework/windowsystemevents.h"

namespace rb {

void DeliverPendingEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::processEvents(Job::Depth() > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void InstallEventPump() {
  SetEventPump(DeliverPendingEvents);
  Job::SetFinalDelivery([] { DeliverEventsAsAYield(DeliverEventsSentUpToNow); });
}

void RemoveEventPump() {
  SetEventPump({});
  Job::SetFinalDelivery({});
}

}  // namespace rb
