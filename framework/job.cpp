#include "framework/job.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "framework/eventpump.h"
#include "framework/scheduler.h"

namespace rb {
namespace {

// The jobs running, outermost first. Jobs end in any order (a print's job
// may end before a job made after it), so this is a list, not a chain.
std::vector<Job*>& Running() {
  static std::vector<Job*> running;
  return running;
}

std::function<void()>& DeliveryOfWaitingEvents() {
  static std::function<void()> deliver;
  return deliver;
}

std::vector<std::function<void()>>& Waiting() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

// Not while an exception unwinds a job: the events could throw again.
void DeliverWaitingEvents() {
  if (DeliveryOfWaitingEvents() && std::uncaught_exceptions() == 0) DeliveryOfWaitingEvents()();
}

}  // namespace

Job::Job(const Window* window) : window_(window) { Running().push_back(this); }

Job::~Job() {
  std::vector<Job*>& running = Running();
  if (running.size() == 1 && running.front() == this) DeliverWaitingEvents();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
  if (!running.empty()) return;
  // What waits may start and end jobs of its own: it runs from a list of
  // its own.
  std::vector<std::function<void()>> waiting;
  waiting.swap(Waiting());
  for (const std::function<void()>& then : waiting) then();
}

int Job::Depth() { return static_cast<int>(Running().size()); }

bool Job::RunsFor(const Window* window) {
  if (window == nullptr) return false;
  for (const Job* job : Running())
    if (job->window_ == window) return true;
  return false;
}

const Window* Job::InnermostWindow() { return Running().empty() ? nullptr : Running().back()->window_; }

Job::StopsWhenAsked::StopsWhenAsked() : job_(Running().empty() ? nullptr : Running().back()) {
  if (job_ != nullptr) job_->stoppable_ = true;
}

Job::StopsWhenAsked::~StopsWhenAsked() {
  const std::vector<Job*>& running = Running();
  if (std::find(running.begin(), running.end(), job_) != running.end()) job_->stoppable_ = false;
}

Job* Job::InnermostStoppable() {
  const std::vector<Job*>& running = Running();
  for (auto job = running.rbegin(); job != running.rend(); ++job)
    if ((*job)->stoppable_) return *job;
  return nullptr;
}

bool Job::StopAsked() {
  const Job* job = InnermostStoppable();
  return job != nullptr && job->stopAsked_;
}

bool Job::StopAskedBeforeAQuestion() {
  if (InnermostStoppable() == nullptr) return false;
  if (!StopAsked()) DeliverEventsAsAYield(DeliverPendingEvents);
  return StopAsked();
}

void Job::StopsNoMore() {
  if (Job* job = InnermostStoppable()) job->stoppable_ = false;
}

bool Job::AskEveryJobToStop() {
  bool asked = false;
  for (Job* job : Running()) {
    if (!job->stoppable_) continue;
    job->stopAsked_ = true;
    asked = true;
  }
  return asked;
}

void Job::SetDeliveryOfWaitingEvents(std::function<void()> deliver) { DeliveryOfWaitingEvents() = std::move(deliver); }

void Job::WhenNoneRuns(std::function<void()> then) {
  if (Running().empty()) {
    then();
    return;
  }
  Waiting().push_back(std::move(then));
}

}  // namespace rb
