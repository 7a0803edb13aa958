// The user at a real X server while the program's own jobs run: a click on
// the map, the down arrow and the list window's close box, given while the
// list window lays out its sequence window (Ctrl+E) or while the sequence
// window prints, reach nothing and are never carried out after the job,
// whether the job yields while they arrive or not; each press beeps once.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/rangeanswer.h"
#include "core/dnasequence.h"
#include "framework/eventpump.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "framework/windowsystemevents.h"
#include "framework/xserver.h"
#include "listwindow/listwindow.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/windowfacts.h"
#include "seqwindow/sequencewdw.h"
#include "support/eventwait.h"
#include "views/graphiclist.h"

namespace {

using testsupport::Choose;
using testsupport::Type;

constexpr uint32_t kDownArrow = 0xff54;

std::string RandomBases(size_t length, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bases(length, 'A');
  for (char& c : bases) c = "ACGT"[random() & 3];
  return bases;
}

class UserInputInJobs : public testsupport::ThreeWindowsTest {
 protected:
  void TearDown() override {
    testsupport::ThreeWindowsTest::TearDown();
    rb::RemoveEventPump();
  }

  rb::UiRecorder ui;
  QTemporaryDir folder;
};

TEST_F(UserInputInJobs, ARealUsersInputDuringAJobIsRefusedNeverCarriedOutAfterIt) {
  if (testsupport::RanUnderAnXServer("UserInputInJobs.*")) return;
  ListWindow::SetSearchCatalogue(searchtest::Catalogue({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                                                        {.id = 2, .name = "TaqI", .site = "TCGA", .cutPos = 1}}));
  const struct Job {
    const char* name;
    // Makes the job's window ready; the job is run by `run`.
    bool opensSequenceWindowFirst;
    std::function<void(ListWindow*)> run;
  } jobs[] = {
      {"Ctrl+E: the sequence window's layout", false, [](ListWindow* l) { Type(l, Qt::Key_E); }},
      {"the sequence window's print", true,
       [](ListWindow* l) {
         testsupport::AnswerRange(true, "1", "9000");
         Choose(l->SequenceWindow()->AsWindow(), "FilePrint");
       }},
  };
  for (const Job& job : jobs) {
    for (const bool yields : {true, false}) {
      SCOPED_TRACE(std::string(job.name) + (yields ? ", yielding" : ", not yielding while the input arrives"));
      ui.beeps = 0;
      ui.printToFile = folder.filePath("printed.pdf").toStdString();
      QPointer<ListWindow> list = new ListWindow();
      list->setSequence(std::make_shared<DNASequence>(RandomBases(60000, 3), "random"), nullptr);
      list->SetPosition(0, 0);
      list->Show();
      if (job.opensSequenceWindowFirst) list->openSequenceView();
      ASSERT_TRUE(ProcessEventsUntil([&] { return list->windowHandle()->isExposed(); }));
      const std::string before = testsupport::WindowFacts(list);
      testsupport::XUser user;
      ASSERT_TRUE(user.HasKey(kDownArrow));
      // At the job's first yield outside its dialogs the user clicks, types
      // and closes; then the job yields as the program's pump does, or not
      // at all until its end.
      bool acted = false;
      rb::InstallEventPump();
      rb::SetEventPump(
          [&] {
            if (!acted && QApplication::activeModalWidget() == nullptr && list) {
              acted = true;
              user.Click(*list->MapList(), QPoint(40, 2 * list->MapList()->mRowHeight + 5));
              user.Type(kDownArrow);
              user.CloseBox(*list);
            }
            if (yields) rb::DeliverPendingEvents();
          },
          0);
      job.run(list);
      rb::RemoveEventPump();
      ASSERT_TRUE(acted) << "the job never yielded";
      EXPECT_EQ(ui.beeps, 3) << "when the job ended";
      // Whatever the server sent is delivered now, outside the job.
      rb::DeliverEventsSentUpToNow();
      ASSERT_TRUE(list);
      EXPECT_FALSE(list->IsClosing());
      EXPECT_EQ(testsupport::WindowFacts(list), before);
      EXPECT_EQ(ui.beeps, 3);
      CloseAll();
    }
  }
  ListWindow::SetSearchCatalogue(nullptr);
}

}  // namespace
