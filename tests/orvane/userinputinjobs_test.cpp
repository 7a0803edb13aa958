// The user at a real X server while the program's own jobs run: a click on
// the map, the down arrow and the list window's close box, given while the
// list window lays out its sequence window (Ctrl+E) or while the sequence
// window prints, reach nothing and are never carried out after the job,
// whether the job yields while they arrive or not; each press beeps once.
// Escape or the close box of a save's progress window, given as the save
// yields, stop it between its pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/progresswindow.h"
#include "app/rangeanswer.h"
#include "core/dnasequence.h"
#include "framework/eventpump.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "framework/windowsystemevents.h"
#include "imageexport/imagetypeanswer.h"
#include "listwindow/listwindow.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/windowfacts.h"
#include "seqwindow/sequencewdw.h"
#include "support/eventwait.h"
#include "support/xserver.h"
#include "views/graphiclist.h"

namespace {

using testsupport::Choose;
using testsupport::Type;

constexpr uint32_t kDownArrow = 0xff54;
constexpr uint32_t kEscape = 0xff1b;
// A sequence whose image is many pages.
constexpr size_t kSavedBases = 200000;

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
  if (testsupport::RanUnderAnXServer("UserInputInJobs.ARealUsersInputDuringAJobIsRefusedNeverCarriedOutAfterIt"))
    return;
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

// The progress window takes the user's input while the job yields: Escape
// typed, or its close box used, at the server once it shows stops the
// sequence window's image save of many pages between two of them, and
// nothing is saved. Were the input left waiting until the job's end, the
// save would run to its last page.
TEST_F(UserInputInJobs, EscapeOrTheCloseBoxOfTheProgressWindowStopsASaveAsItYields) {
  if (testsupport::RanUnderAnXServer("UserInputInJobs.EscapeOrTheCloseBoxOfTheProgressWindowStopsASaveAsItYields"))
    return;
  QPointer<ListWindow> list = new ListWindow();
  list->setSequence(std::make_shared<DNASequence>(RandomBases(kSavedBases, 5), "random"), nullptr);
  list->SetPosition(0, 0);
  list->Show();
  list->openSequenceView();
  ASSERT_NE(list->SequenceWindow(), nullptr);
  rb::Window* sequence = list->SequenceWindow()->AsWindow();
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey(kEscape));
  const struct Stop {
    const char* name;
    std::function<void(testsupport::XUser&, ProgressWindow&)> give;
  } stops[] = {
      {"Escape", [](testsupport::XUser& u, ProgressWindow&) { u.Type(kEscape); }},
      {"its close box", [](testsupport::XUser& u, ProgressWindow& progress) { u.CloseBox(progress); }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    const std::filesystem::path image = folder.filePath(QString("image %1.png").arg(stop.name)).toStdString();
    testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
    ui.fileAnswers.push_back(rb::FolderItem(image.string()));
    // Once the progress window shows with the keyboard, the user stops the
    // save; the job's yields deliver as the program's pump does.
    bool given = false;
    rb::InstallEventPump();
    rb::SetEventPump(
        [&] {
          auto* progress = qobject_cast<ProgressWindow*>(QApplication::activeModalWidget());
          if (!given && progress != nullptr && progress->windowHandle()->isExposed() && progress->isActiveWindow()) {
            given = true;
            stop.give(user, *progress);
          }
          rb::DeliverPendingEvents();
        },
        0);
    Choose(sequence, "FileSaveAsImage");
    rb::RemoveEventPump();
    ASSERT_TRUE(given) << "the progress window never showed with the keyboard";
    EXPECT_FALSE(std::filesystem::exists(image)) << "the save ran to its end";
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
  }
}

}  // namespace
