#include "framework/eventpump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "framework/busypointer.h"
#include "framework/job.h"
#include "framework/scheduler.h"
#include "framework/windowsystemevents.h"

namespace rb {

void DeliverPendingEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  if (Job::Depth() == 0) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  // From its first yield on, the user sees that the job holds the windows
  // whose input the yields are about to refuse.
  ShowBusyPointerAtAJobsYield();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void InstallEventPump() {
  SetEventPump(DeliverPendingEvents);
  SetAtAJobsFirstYield([] {
    ShowBusyPointerAtAJobsYield();
    // What yields before the job left waiting comes at its first turns.
    DeliverInputLeftWaitingSoon();
  });
  Job::SetDeliveryOfWaitingEvents([] { DeliverEventsAsAYield(DeliverEventsGivenDuringTheJobs); });
}

void RemoveEventPump() {
  SetEventPump({});
  SetAtAJobsFirstYield({});
  Job::SetDeliveryOfWaitingEvents({});
}

}  // namespace rb
