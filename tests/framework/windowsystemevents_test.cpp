// The round trip through the X server that ends a job: a server that does
// not hand the program's message back is waited on for a second, no
// longer, and the log says so once in a run. The times of the server's
// clock, by which a close relayed late is told given during a job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>

#include "framework/windowsystemevents.h"
#include "framework/xclientmessages.h"
#include "support/capturedlog.h"
#include "support/xserver.h"

namespace {

// Takes the program's messages to itself before the program sees them, as
// a server that never answers would leave them.
class UnansweredRoundTrips : public QAbstractNativeEventFilter {
 public:
  UnansweredRoundTrips() : marker_(rb::XAtom(rb::XConnection(), "_ORVANE_EVENTS_SO_FAR")) {
    // The filter installed last sees an event first.
    qGuiApp->installNativeEventFilter(this);
  }
  ~UnansweredRoundTrips() override { qGuiApp->removeNativeEventFilter(this); }
  UnansweredRoundTrips(const UnansweredRoundTrips&) = delete;
  UnansweredRoundTrips& operator=(const UnansweredRoundTrips&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    return rb::ClientMessageOf(eventType, message, marker_) != nullptr;
  }

 private:
  xcb_atom_t marker_;
};

long GiveUps(const testsupport::CapturedLog& log) {
  return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
    return line.find("The X server did not hand back the program's message") != std::string::npos;
  });
}

std::string Joined(const testsupport::CapturedLog& log) {
  std::string text;
  for (const std::string& line : log.lines) text += line + "\n";
  return text;
}

// The server's clock counts milliseconds and wraps at 2^32: a time just
// after the wrap comes after one just before it.
TEST(XTime, ATimeComesBeforeAnotherAcrossTheClocksWrap) {
  const struct {
    uint32_t time;
    uint32_t than;
    bool before;
  } rows[] = {
      {5, 10, true},          {10, 5, false}, {7, 7, false}, {0xfffffff0u, 0x10, true}, {0x10, 0xfffffff0u, false},
      {0, 0x7fffffffu, true},
  };
  for (const auto& row : rows)
    EXPECT_EQ(rb::XTimeBefore(row.time, row.than), row.before) << row.time << " before " << row.than;
}

TEST(EventsSentUpToNow, AServerThatDoesNotAnswerIsGivenUpOnAndTheLogSaysSoOnce) {
  if (testsupport::RanUnderAnXServer("EventsSentUpToNow.*")) return;
  const testsupport::CapturedLog log;
  rb::DeliverEventsSentUpToNow();  // answered: the round trip is made, and nothing is said
  EXPECT_EQ(GiveUps(log), 0) << Joined(log);
  {
    const UnansweredRoundTrips unanswered;
    // Given up on after a second: not before, and not much later, however
    // loaded the machine (a wait with no end would hold the job's end). On
    // 8 cores with twenty runnable processes the waits spread over 950 to
    // 1,072 ms; a wait twice and a half the second's is one too long.
    QElapsedTimer waited;
    waited.start();
    rb::DeliverEventsSentUpToNow();
    const qint64 firstWait = waited.restart();
    rb::DeliverEventsSentUpToNow();
    const qint64 secondWait = waited.elapsed();
    for (const qint64 wait : {firstWait, secondWait}) {
      EXPECT_GE(wait, 900);  // a coarse timer may end up to 5% early
      EXPECT_LT(wait, 2500);
    }
  }
  rb::DeliverEventsSentUpToNow();  // answered again
  EXPECT_EQ(GiveUps(log), 1) << Joined(log);
}

}  // namespace
