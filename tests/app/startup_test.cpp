// The start-up as the user meets it: the splash over the start-up work, its
// hiding, open requests that wait for the work, and a start-up that fails.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTest>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/cwindowmenu.h"
#include "framework/folderitem.h"
#include "framework/job.h"
#include "framework/tempfolder.h"

namespace {

// A recorder whose messages take a while to read: the event loop runs
// meanwhile, as under a real modal message box.
class ReadingUi : public rb::UiRecorder {
 public:
  std::function<void()> whileShown;
  void MsgBox(const std::string& text) override {
    rb::UiRecorder::MsgBox(text);
    if (whileShown) whileShown();
  }
};

std::shared_ptr<rb::FolderItem> Item(const std::string& name) {
  return std::make_shared<rb::FolderItem>(TestData(name));
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { BindPluginOrFail(); }

  // Runs until the start-up work is over (the clock stands still meanwhile).
  void FinishWork() {
    ASSERT_TRUE(ProcessEventsUntil([this] { return app.StartupWorkDone(); }));
  }
  // Starts from an application folder without the catalogue, asks for a
  // file meanwhile, and runs until the program asks to end.
  void FailStartUpWithAnOpenRequest() {
    noCatalogue.emplace(std::filesystem::temp_directory_path(), "NoCatalogue");
    app.SetApplicationFolder(rb::FolderItem(noCatalogue->Path()));
    app.ExitProgram = [this](int status) { exitStatuses.push_back(status); };
    app.Event_Open();
    app.OpenDocument(Item("one_record.fasta"));
    ASSERT_TRUE(ProcessEventsUntil([this] { return !exitStatuses.empty(); }));
  }
  std::vector<std::string> OpenedNames() const {
    std::vector<std::string> names;
    for (const OpenedRecord& call : opener.calls) names.push_back(call.name);
    return names;
  }

  rb::UiRecorder ui;
  ManualClock clock;
  RecordingOpener opener;
  std::vector<int> exitStatuses;
  std::optional<rb::TempFolder> noCatalogue;
  App app;
};

TEST_F(Startup, SplashHidesFiveSecondsAfterTheWorkAndTheApplicationWindowTakesOver) {
  app.ExitProgram = [this](int status) { exitStatuses.push_back(status); };
  app.Event_Open();
  ASSERT_TRUE(app.InSplashPhase());
  EXPECT_TRUE(app.StartupWindow()->Visible());
  EXPECT_EQ(app.StartupWindow()->Title(), "About Orvane");
  FinishWork();

  clock.AdvanceTicks(299);
  ASSERT_TRUE(ProcessTimerTurns());
  EXPECT_TRUE(app.InSplashPhase()) << "hidden before 300 ticks had passed";

  clock.AdvanceTicks(1);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !app.InSplashPhase(); }));
  ASSERT_NE(app.ApplicationWindow(), nullptr);
  EXPECT_TRUE(app.ApplicationWindow()->Visible());
  EXPECT_EQ(app.ApplicationWindow()->Title(), "Orvane");
  EXPECT_TRUE(opener.calls.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(exitStatuses.empty());
}

TEST_F(Startup, AKeyOrAClickHidesTheSplashAtOnceAndTheCancelledWaitTouchesNothing) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "key" : "click");
    App local;
    local.Event_Open();
    auto* splash = static_cast<rb::Window*>(local.StartupWindow());
    if (byKey)
      splash->Event_KeyDown("a");
    else
      splash->Event_MouseDown(10, 10);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !local.InSplashPhase() && local.StartupWorkDone(); }));
    ASSERT_NE(local.ApplicationWindow(), nullptr);
    clock.AdvanceTicks(400);
    ASSERT_TRUE(ProcessTimerTurns());
    EXPECT_TRUE(local.ApplicationWindow()->Visible());
  }
}

// The key or click comes through Qt while a job runs, as while the start-up
// work does: the splash, held modally, takes it and hides; nothing beeps.
TEST_F(Startup, AKeyOrAClickOnTheSplashWhileAJobRunsHidesIt) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "key" : "click");
    App local;
    local.Event_Open();
    rb::Window* splash = local.StartupWindow();
    ASSERT_NE(splash, nullptr);
    QWidget* backdrop = splash->childAt(splash->width() / 2, splash->height() / 2);
    {
      const rb::Job work(nullptr);
      if (byKey)
        QTest::keyClick(backdrop, Qt::Key_A);
      else
        QTest::mouseClick(backdrop, Qt::LeftButton);
      EXPECT_FALSE(splash->Visible());
    }
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !local.InSplashPhase() && local.StartupWorkDone(); }));
  }
}

// The close of a hidden splash waits for the next turn of the event loop;
// an application object destroyed before that turn must leave no call to
// itself behind (a sanitizer build sees the use after free).
TEST(StartupEnd, AnApplicationObjectGoneBeforeItsSplashClosesLeavesNoCallBehind) {
  BindPluginOrFail();
  rb::UiRecorder ui;
  ManualClock clock;
  {
    App early;
    early.Event_Open();
    early.StartupWindow()->Event_KeyDown(" ");
  }
  EXPECT_TRUE(DeliverPostedEvents()) << "the queued close, if any was left";
  EXPECT_EQ(TheApp(), nullptr);
}

TEST_F(Startup, OpenRequestsWaitForTheWorkAndAreServedInArrivalOrder) {
  app.Event_Open();
  // Both arrive before the work has even begun.
  app.OpenDocument(Item("one_record.fasta"));
  app.OpenDocument(Item("three_records.fasta"));
  bool workDoneAtFirstOpen = false;
  bool applicationWindowShownAtFirstOpen = false;
  opener.onOpen = [&] {
    if (opener.calls.size() != 1) return;
    workDoneAtFirstOpen = app.StartupWorkDone();
    applicationWindowShownAtFirstOpen = app.ApplicationWindow() != nullptr && app.ApplicationWindow()->Visible();
  };
  EXPECT_EQ(app.QueuedOpenCount(), 2);
  FinishWork();
  EXPECT_TRUE(app.InSplashPhase()) << "the first request's wait has not passed yet";
  EXPECT_TRUE(opener.calls.empty());

  clock.AdvanceTicks(59);
  ASSERT_TRUE(ProcessTimerTurns());
  EXPECT_TRUE(app.InSplashPhase());
  clock.AdvanceTicks(1);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !app.InSplashPhase() && app.QueuedOpenCount() == 0; }));

  ASSERT_EQ(OpenedNames(), std::vector<std::string>{"one_record.fasta"});
  EXPECT_TRUE(workDoneAtFirstOpen);
  EXPECT_FALSE(applicationWindowShownAtFirstOpen) << "documents waiting at launch open without it";
  EXPECT_EQ(app.QueuedOpenCount(), 0);
  // The second file holds three records: a selector, listed in the Window menu.
  EXPECT_EQ(app.WindowMenu()->GetCount(), 1);
  EXPECT_FALSE(app.ApplicationWindow() != nullptr && app.ApplicationWindow()->Visible());
}

// A document's window or message must not meet the splash on its way out:
// the queue is served once the splash is gone, not inside its ending.
TEST_F(Startup, QueuedRequestsAreServedOnlyOnceTheSplashIsGone) {
  app.Event_Open();
  QPointer<rb::Window> splash = app.StartupWindow();
  app.OpenDocument(Item("one_record.fasta"));
  bool splashGoneAtOpen = false;
  opener.onOpen = [&] { splashGoneAtOpen = splash.isNull() && !app.InSplashPhase(); };
  FinishWork();
  clock.AdvanceTicks(60);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !opener.calls.empty(); }));
  EXPECT_TRUE(splashGoneAtOpen);
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{"one_record.fasta"});
}

TEST_F(Startup, AnOpenRequestAfterAnEarlyDismissalStillWaitsForTheWork) {
  app.Event_Open();
  app.StartupWindow()->Event_KeyDown(" ");
  app.OpenDocument(Item("one_record.fasta"));
  opener.onOpen = [&] { EXPECT_TRUE(app.StartupWorkDone()); };
  ASSERT_TRUE(ProcessEventsUntil([this] { return !opener.calls.empty(); }));
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{"one_record.fasta"});
}

TEST_F(Startup, AFileWithNoSequenceGivesItsMessageOnceRunning) {
  app.Event_Open();
  FinishWork();
  clock.AdvanceTicks(300);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !app.InSplashPhase(); }));
  app.OpenDocument(Item("empty.txt"));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"empty.txt can not load!!\nno sequence found"});
  EXPECT_TRUE(opener.calls.empty());
}

TEST_F(Startup, AMissingCatalogueShowsItsMessageAndEndsWithStatusOne) {
  ASSERT_NO_FATAL_FAILURE(FailStartUpWithAnOpenRequest());
  EXPECT_EQ(ui.messages, std::vector<std::string>{"enzyme.dat could not found!!"});
  EXPECT_EQ(exitStatuses, std::vector<int>{1});
  EXPECT_FALSE(app.StartupWorkDone());
  clock.AdvanceTicks(400);
  ASSERT_TRUE(ProcessTimerTurns());
  EXPECT_TRUE(opener.calls.empty()) << "nothing may open after a failed start-up";
}

// The message of a failed start-up is modal: the event loop runs while the
// user reads it, and an open request's wait passes meanwhile. The splash
// must stay until the work has ended, then the program ends with status 1.
TEST_F(Startup, AFailedStartUpKeepsItsSplashWhileItsMessageIsReadEvenWithAnOpenRequest) {
  ReadingUi reading;
  bool splashShownWhileReading = false;
  reading.whileShown = [&] {
    clock.AdvanceTicks(120);
    ASSERT_TRUE(ProcessTimerTurns());
    splashShownWhileReading = app.InSplashPhase() && app.StartupWindow()->Visible();
  };
  ASSERT_NO_FATAL_FAILURE(FailStartUpWithAnOpenRequest());
  EXPECT_TRUE(splashShownWhileReading);
  EXPECT_EQ(reading.messages, std::vector<std::string>{"enzyme.dat could not found!!"});
  EXPECT_EQ(exitStatuses, std::vector<int>{1});
  clock.AdvanceTicks(400);
  ASSERT_TRUE(ProcessTimerTurns());
  EXPECT_TRUE(opener.calls.empty());
}

}  // namespace
