// The user at a real X server while the program's own jobs run: a click on
// the map, the down arrow and the list window's close box, given while the
// list window lays out its sequence window (Ctrl+E) or while the sequence
// window prints, reach nothing and are never carried out after the job,
// whether the job yields while they arrive or not; each press beeps once.
// Escape or the close box of a save's progress window, given as the save
// yields, stop it between its pages. A close of the saved window or of
// another, given as the save builds its picture or writes its pages, beeps
// and the save goes on to its end. A stop given to a search's progress
// window as the search ends beeps too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/progresswindow.h"
#include "app/rangeanswer.h"
#include "core/dnasequence.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/scheduler.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "framework/windowsystemevents.h"
#include "imageexport/imagetypeanswer.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/windowfacts.h"
#include "seqwindow/sequencewdw.h"
#include "support/eventwait.h"
#include "support/runningclock.h"
#include "support/whenshown.h"
#include "support/xserver.h"
#include "views/graphiclist.h"

namespace {

using testsupport::Choose;
using testsupport::Type;

constexpr uint32_t kDownArrow = 0xff54;
constexpr uint32_t kEscape = 0xff1b;
constexpr uint32_t kControl = 0xffe3;
// A sequence whose image is a few pages (ten).
constexpr size_t kSavedBases = 2000;
// A sequence searched in many stretches.
constexpr size_t kSearchedBases = 200000;

std::string RandomBases(size_t length, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bases(length, 'A');
  for (char& c : bases) c = "ACGT"[random() & 3];
  return bases;
}

// The names of the items in `folder`, hidden ones among them (the folder a
// save stages its pages in).
std::vector<std::string> ItemsIn(const std::filesystem::path& folder) {
  std::vector<std::string> items;
  for (const auto& item : std::filesystem::directory_iterator(folder)) items.push_back(item.path().filename().string());
  std::sort(items.begin(), items.end());
  return items;
}

// Whether the top-level `window` has the keyboard once the window manager
// has dealt with every request made before: the server gives it the
// keyboard, which is where a typed key goes, and Qt has heard so. Qt went on
// taking the window for active while the window manager, in its own time,
// gave the keyboard to a dialog that had already gone and then to a window
// of its own, where Ctrl+W was lost. Asks for the keyboard while the window
// lacks it.
bool GivenTheKeyboard(testsupport::WindowManager& wm, QWidget& window) {
  const auto has = [&] { return testsupport::HasTheKeyboard(window) && window.isActiveWindow(); };
  if (!has()) window.activateWindow();
  return wm.CaughtUp() && has();
}

// A list window, at the screen's corner, of a sequence whose image is a few
// pages, and its sequence window.
ListWindow* OpenSequenceOfAFewPages() {
  auto* list = new ListWindow();
  list->setSequence(std::make_shared<DNASequence>(RandomBases(kSavedBases, 5), "random"), nullptr);
  list->SetPosition(0, 0);
  list->Show();
  list->openSequenceView();
  return list;
}

class UserInputInJobs : public testsupport::ThreeWindowsTest {
 protected:
  void TearDown() override {
    testsupport::ThreeWindowsTest::TearDown();
    rb::RemoveEventPump();
  }

  // Saves `window`'s image as `image`, a bitmap, the job's yields
  // delivering as the program's pump does; at the first yield where `ready`
  // holds for the save's progress window, shown, runs `act` once. False when
  // no such yield came.
  bool SaveImageActingOnce(rb::Window* window, const std::filesystem::path& image,
                           const std::function<bool(ProgressWindow&)>& ready,
                           const std::function<void(ProgressWindow&)>& act) {
    testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
    ui.fileAnswers.push_back(rb::FolderItem(image.string()));
    bool acted = false;
    rb::InstallEventPump();
    rb::SetEventPump(
        [&] {
          auto* progress = qobject_cast<ProgressWindow*>(QApplication::activeModalWidget());
          if (!acted && progress != nullptr && progress->Visible() && ready(*progress)) {
            acted = true;
            act(*progress);
          }
          rb::DeliverPendingEvents();
        },
        0);
    Choose(window, "FileSaveAsImage");
    rb::RemoveEventPump();
    return acted;
  }

  // What became of a stop given as a job's progress ended.
  struct StopAtTheEnd {
    bool given = false;   // the job yielded once its bar was at its end
    bool active = false;  // the progress window had the keyboard then
    bool told = false;    // the stop's bell came at that yield
    QPointer<ProgressWindow> progress;
  };
  // Runs `command`, whose job shows a progress window, under an event pump
  // that delivers as the program's does until the bar reaches its end (a
  // save's last page written, a search's last stretch searched). At the next
  // yield it gives `stop` to the progress window once that has the keyboard
  // and, when `deliveredThere`, waits for the bell there; from then on it
  // delivers nothing, so what is left waits for the job's end.
  StopAtTheEnd StopGivenAtTheEnd(const std::function<void(ProgressWindow&)>& stop, bool deliveredThere,
                                 const std::function<void()>& command) {
    StopAtTheEnd result;
    QMetaObject::Connection barAtItsEnd;
    bool barFull = false;
    std::function<void()> pump = [&] {
      if (result.progress.isNull()) {
        result.progress = testsupport::ShownDialog<ProgressWindow>();
        if (result.progress) {
          barAtItsEnd = QObject::connect(result.progress->Progress(), &QProgressBar::valueChanged, [&](int value) {
            if (value < 100 || barFull) return;
            barFull = true;
            // The job's next yield runs the pump.
            rb::SetEventPump(pump, 0);
            for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
          });
        }
      }
      if (barFull && !result.given && result.progress) {
        result.given = true;
        // Escape goes where the keyboard is: the window manager gives it
        // to the progress window in its own time.
        result.active = ProcessEventsUntil([&] { return result.progress->isActiveWindow(); }, 10000);
        stop(*result.progress);
        if (deliveredThere) result.told = ProcessEventsUntil([&] { return ui.beeps > 0; }, 5000);
      }
      if (!barFull) rb::DeliverPendingEvents();
    };
    rb::InstallEventPump();
    rb::SetEventPump(pump, 0);
    command();
    rb::RemoveEventPump();
    QObject::disconnect(barAtItsEnd);
    return result;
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
      ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server's time";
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
// sequence window's image save of a few pages between two of them, and
// nothing is saved, not even the folder the pages were staged in. Were the
// input left waiting until the job's end, the save would run to its last
// page.
TEST_F(UserInputInJobs, EscapeOrTheCloseBoxOfTheProgressWindowStopsASaveAsItYields) {
  if (testsupport::RanUnderAnXServer("UserInputInJobs.EscapeOrTheCloseBoxOfTheProgressWindowStopsASaveAsItYields"))
    return;
  const testsupport::RunningClock clock;  // the progress window shows at the first page
  QPointer<ListWindow> list = OpenSequenceOfAFewPages();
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
    // At the first yield with the progress window up counting the pages,
    // the user stops the save once the window has the keyboard, and the yields go on
    // delivering as the program's pump does until the stop has come.
    bool active = false;
    bool asked = false;
    const bool given = SaveImageActingOnce(
        sequence, image,
        [](ProgressWindow& progress) { return progress.Message()->Text().find(" of ") != std::string::npos; },
        [&](ProgressWindow& progress) {
          active = ProcessEventsUntil([&] { return progress.windowHandle()->isExposed() && progress.isActiveWindow(); },
                                      10000);
          stop.give(user, progress);
          asked = TurnUntil([] { return rb::Job::StopAsked(); }, 10000, [] { rb::DeliverPendingEvents(); });
        });
    ASSERT_TRUE(given) << "the progress window never showed";
    EXPECT_TRUE(active) << "the progress window never had the keyboard";
    EXPECT_TRUE(asked) << "the stop never reached the save as it yielded";
    EXPECT_FALSE(std::filesystem::exists(image)) << "the save ran to its end";
    EXPECT_EQ(ItemsIn(folder.path().toStdString()), std::vector<std::string>{}) << "the stopped save left these";
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
  }
}

// The user asks a save of a few pages to stop once its last page is written:
// Escape typed in its progress window, the progress window's close box or
// that of the saved window, given at the yield after the last page (found
// as the bar reaches its end). The save is done then: the image is kept and
// the stop is refused with one bell, whether the yield delivers it or it
// waits for the job's end, when the progress window has closed.
TEST_F(UserInputInJobs, AStopGivenOnceTheLastPageIsWrittenIsRefusedWithABellAndTheImageKept) {
  if (testsupport::RanUnderAnXServer(
          "UserInputInJobs.AStopGivenOnceTheLastPageIsWrittenIsRefusedWithABellAndTheImageKept"))
    return;
  const testsupport::RunningClock clock;  // the progress window shows at the first page
  QPointer<ListWindow> list = OpenSequenceOfAFewPages();
  ASSERT_NE(list->SequenceWindow(), nullptr);
  QPointer<rb::Window> sequence = list->SequenceWindow()->AsWindow();
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey(kEscape));
  const struct Stop {
    const char* name;
    std::function<void(testsupport::XUser&, ProgressWindow&, rb::Window&)> give;
    // A close box's message goes through the server in order with the
    // program's own, so the job's end reads it for certain; a typed key
    // comes through the server's input queue and may arrive after it.
    bool readAtTheEndForCertain;
  } stops[] = {
      {"Escape", [](testsupport::XUser& u, ProgressWindow&, rb::Window&) { u.Type(kEscape); }, false},
      {"the progress window's close box",
       [](testsupport::XUser& u, ProgressWindow& progress, rb::Window&) { u.CloseBox(progress); }, true},
      {"the saved window's close box",
       [](testsupport::XUser& u, ProgressWindow&, rb::Window& saved) { u.CloseBox(saved); }, true},
  };
  int n = 0;
  for (const Stop& stop : stops) {
    for (const bool deliveredThere : {true, false}) {
      if (!deliveredThere && !stop.readAtTheEndForCertain) continue;
      SCOPED_TRACE(std::string(stop.name) + (deliveredThere ? ", delivered at that yield" : ", read at the job's end"));
      const std::filesystem::path image = folder.filePath(QString("image%1.png").arg(++n)).toStdString();
      testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
      ui.fileAnswers.push_back(rb::FolderItem(image.string()));
      ui.beeps = 0;
      ui.messages.clear();
      const StopAtTheEnd atTheEnd =
          StopGivenAtTheEnd([&](ProgressWindow& progress) { stop.give(user, progress, *sequence); }, deliveredThere,
                            [&] { Choose(sequence, "FileSaveAsImage"); });
      ASSERT_TRUE(atTheEnd.given) << "the save never yielded after its last page";
      EXPECT_TRUE(atTheEnd.active) << "the progress window never had the keyboard";
      EXPECT_TRUE(atTheEnd.told || !deliveredThere) << "the stop never reached the program at that yield";
      EXPECT_EQ(ui.beeps, 1) << "a bell for the stop refused";
      EXPECT_TRUE(std::filesystem::is_directory(image)) << "the finished pages were thrown away";
      EXPECT_EQ(ui.messages, std::vector<std::string>{});
      ASSERT_TRUE(sequence);
      EXPECT_FALSE(sequence->IsClosing());
    }
  }
}

// The user asks the list window's search to stop as it ends: Escape typed in
// its progress window or the progress window's close box, given at the yield
// after the last stretch of the sequence is searched (found as the bar
// reaches its end). A search cannot stop: the stop is refused with one bell,
// whether the yield delivers it or it waits for the job's end, when the
// search has put its progress window away, and the window goes once the job
// has ended.
TEST_F(UserInputInJobs, AStopGivenToTheSearchsProgressWindowAsTheSearchEndsIsRefusedWithABell) {
  if (testsupport::RanUnderAnXServer(
          "UserInputInJobs.AStopGivenToTheSearchsProgressWindowAsTheSearchEndsIsRefusedWithABell"))
    return;
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey(kEscape));
  const struct Stop {
    const char* name;
    std::function<void(testsupport::XUser&, ProgressWindow&)> give;
    // As for a save's: only the close box's message surely waits for the
    // job's end at the server.
    bool readAtTheEndForCertain;
  } stops[] = {
      {"Escape", [](testsupport::XUser& u, ProgressWindow&) { u.Type(kEscape); }, false},
      {"the progress window's close box", [](testsupport::XUser& u, ProgressWindow& p) { u.CloseBox(p); }, true},
  };
  const testsupport::RunningClock clock;  // the progress window shows at the bar's first change
  for (const Stop& stop : stops) {
    for (const bool deliveredThere : {true, false}) {
      if (!deliveredThere && !stop.readAtTheEndForCertain) continue;
      SCOPED_TRACE(std::string(stop.name) + (deliveredThere ? ", delivered at that yield" : ", read at the job's end"));
      QPointer<ListWindow> list = new ListWindow();
      list->setSequence(std::make_shared<DNASequence>(RandomBases(kSearchedBases, 7), "random"), nullptr);
      list->SetPosition(0, 0);
      list->Show();
      ASSERT_TRUE(ProcessEventsUntil([&] { return list->windowHandle()->isExposed(); }));
      ui.beeps = 0;
      const StopAtTheEnd atTheEnd = StopGivenAtTheEnd([&](ProgressWindow& progress) { stop.give(user, progress); },
                                                      deliveredThere, [&] { Choose(list, "SequenceReverse"); });
      ASSERT_TRUE(atTheEnd.given) << "the search never yielded after its last stretch";
      EXPECT_TRUE(atTheEnd.active) << "the progress window never had the keyboard";
      EXPECT_TRUE(atTheEnd.told || !deliveredThere) << "the stop never reached the program at that yield";
      EXPECT_EQ(ui.beeps, 1) << "a bell for the stop refused";
      ASSERT_TRUE(list);
      EXPECT_FALSE(list->IsClosing());
      EXPECT_FALSE(atTheEnd.progress && !atTheEnd.progress->IsClosing()) << "the progress window outlived the job";
      CloseAll();
    }
  }
}

// The user closes a window whose image is being saved, at the X server:
// its close box through the window manager, or Ctrl+W typed there, as the
// save builds its picture, before its pages: the close is refused with a
// bell, the window stays open and the save goes on to its end. So too when
// the program reads the close only later, as the pages are written. The
// saves of the three windows.
TEST_F(UserInputInJobs, ACloseGivenAsAnImageIsBuiltIsRefusedWithABell) {
  if (testsupport::RanUnderAnXServer("UserInputInJobs.ACloseGivenAsAnImageIsBuiltIsRefusedWithABell")) return;
  testsupport::WindowManager wm;
  ASSERT_TRUE(wm.Running());
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey('w'));
  ASSERT_TRUE(user.HasKey(kControl));
  // The shipped catalogue: pictures long enough to build that the event
  // pump runs (every 1024 yields) several times before their pages, of a
  // sequence of `bases`; no longer, as the pages are written after.
  const struct Saved {
    const char* name;
    size_t bases;
    std::function<rb::Window*(ListWindow*)> open;
  } windows[] = {
      {"the list window", 30000, [](ListWindow* l) -> rb::Window* { return l; }},
      {"the sequence window", 15000,
       [](ListWindow* l) {
         l->openSequenceView();
         return l->SequenceWindow()->AsWindow();
       }},
      {"the information window", 30000,
       [](ListWindow* l) -> rb::Window* {
         l->openInformationWindow();
         auto* info = dynamic_cast<InformationWdw*>(l->InformationWindow()->AsWindow());
         // Every third enzyme found: its picture takes thousands of yields.
         const auto& found = l->Data().m_resultArray->data;
         for (size_t i = 0; i < found.size(); i += 3) EXPECT_TRUE(info->AppendData(found[i]->info->GetName()));
         info->TabPanel1()->SetValue(InformationWdw::kEnzymeTab);
         return info;
       }},
  };
  const struct Close {
    const char* name;
    std::function<void(testsupport::XUser&, rb::Window&)> give;
    bool typed;  // goes where the keyboard is
    // Left waiting at the server until the save reads events itself, once
    // its pages are being written and its progress window shows. Only a
    // message sent through the server straight to the window is surely
    // there by then (a window manager relays a close in its own time).
    bool readLater;
  } closes[] = {
      {"its close box, through the window manager",
       [](testsupport::XUser&, rb::Window& w) { testsupport::WindowManager::Close(w); }, false, false},
      {"Ctrl+W", [](testsupport::XUser& u, rb::Window&) { u.Type('w', kControl); }, true, false},
      {"its close box, read only as the pages are written", [](testsupport::XUser& u, rb::Window& w) { u.CloseBox(w); },
       false, true},
  };
  int n = 0;
  for (const Saved& saved : windows) {
    for (const Close& close : closes) {
      SCOPED_TRACE(std::string(saved.name) + ", " + close.name);
      QPointer<ListWindow> list = new ListWindow();
      list->setSequence(std::make_shared<DNASequence>(RandomBases(saved.bases, 7), "random"), nullptr);
      list->SetPosition(0, 0);
      list->Show();
      QPointer<rb::Window> w = saved.open(list);
      ASSERT_TRUE(w);
      // Framed, with the keyboard (Ctrl+W goes where the keyboard is).
      ASSERT_TRUE(ProcessEventsUntil(
          [&] { return GivenTheKeyboard(wm, *w) && testsupport::WindowManager::FrameOf(*w); }, 10000))
          << "framed and active";
      // PICT bitmap pages: drawn and written as PNG pages are, but packed
      // at a small part of the cost of compressing them.
      const std::filesystem::path image = folder.filePath(QString("image%1.pct").arg(++n)).toStdString();
      testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, false);
      ui.fileAnswers.push_back(rb::FolderItem(image.string()));
      ui.beeps = 0;
      // At the save's first yield once its dialogs are gone, as it builds
      // the picture, the user closes, and the close is waited for there.
      bool given = false;
      bool told = false;
      bool active = false;
      // The program's clock stands still until the close is given, so that
      // the progress window, which takes the keyboard as it shows, stays
      // hidden as the picture is built; from then on it gains a second at
      // every reading, and the window shows at the first page.
      std::optional<testsupport::RunningClock> clock;
      rb::SetClockSource([standing = rb::Microseconds()] { return standing; });
      rb::InstallEventPump();
      rb::SetEventPump(
          [&] {
            if (!given && w && rb::Job::RunsFor(w) && QApplication::activeModalWidget() == nullptr) {
              given = true;
              // The window manager gives the keyboard back once the save's
              // dialog has gone, in its own time.
              active = !close.typed || ProcessEventsUntil([&] { return GivenTheKeyboard(wm, *w); }, 10000);
              close.give(user, *w);
              const auto arrived = [&] { return ui.beeps > 0; };
              // openbox may hold the close until another event reaches it.
              told = close.readLater || ProcessEventsUntil(arrived, 2000) ||
                     (wm.CaughtUp() && ProcessEventsUntil(arrived, 10000));
              clock.emplace();
            }
            if (!given || !close.readLater) rb::DeliverPendingEvents();
          },
          0);
      Choose(w, "FileSaveAsImage");
      rb::RemoveEventPump();
      clock.reset();
      rb::SetClockSource({});
      ASSERT_TRUE(given) << "the save never yielded";
      EXPECT_TRUE(active) << "the window never had the keyboard back from the save's dialog";
      EXPECT_TRUE(told) << "the close never reached the program as the picture was built";
      EXPECT_EQ(ui.beeps, 1) << "a bell for the close";
      ASSERT_TRUE(w);
      EXPECT_FALSE(w->IsClosing());
      EXPECT_TRUE(std::filesystem::exists(image)) << "the save stopped";
      EXPECT_EQ(ui.messages, std::vector<std::string>{});
      CloseAll();
    }
  }
}

// The names of the page files in the folder a save of two or more pages wrote,
// each with its size, in order; none where no folder was written.
std::vector<std::string> PagesIn(const std::filesystem::path& folder) {
  std::vector<std::string> pages;
  if (!std::filesystem::is_directory(folder)) return pages;
  for (const auto& page : std::filesystem::directory_iterator(folder))
    pages.push_back(page.path().filename().string() + (page.file_size() > 0 ? "" : " (empty)"));
  std::sort(pages.begin(), pages.end());
  return pages;
}

// Between the pages of the sequence window's image save, with its progress
// window up and modal over every window, the user closes a window through
// the window manager (its close box, a pager, `wmctrl -c`): the information
// window, which the progress window blocks, or the saved window itself. The
// close is refused with one bell, the window stays open and the save goes
// on: the image is written whole, every page that a save left alone writes.
TEST_F(UserInputInJobs, AWindowManagersCloseBetweenThePagesOfASaveBellsAndEveryPageIsWritten) {
  if (testsupport::RanUnderAnXServer(
          "UserInputInJobs.AWindowManagersCloseBetweenThePagesOfASaveBellsAndEveryPageIsWritten"))
    return;
  testsupport::WindowManager wm;
  ASSERT_TRUE(wm.Running());
  const testsupport::RunningClock clock;  // the progress window shows at the first page
  // A few pages: the close is waited for between two of them.
  QPointer<ListWindow> list = OpenSequenceOfAFewPages();
  ASSERT_NE(list->SequenceWindow(), nullptr);
  list->openInformationWindow();
  ASSERT_NE(list->InformationWindow(), nullptr);
  QPointer<rb::Window> sequence = list->SequenceWindow()->AsWindow();
  QPointer<rb::Window> information = list->InformationWindow()->AsWindow();
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        return wm.CaughtUp() && testsupport::WindowManager::FrameOf(*sequence) &&
               testsupport::WindowManager::FrameOf(*information);
      },
      10000))
      << "the windows framed";
  // Saves the sequence window's image as `image`, running `betweenPages`
  // once at a yield after the first page and before the last, with the
  // progress window up; false when no such yield came.
  const auto save = [&](const std::filesystem::path& image, const std::function<void()>& betweenPages) {
    return SaveImageActingOnce(
        sequence, image,
        [](ProgressWindow& progress) {
          const int done = progress.Progress()->Value();
          return done > 0 && done < 100;
        },
        [&](ProgressWindow&) { betweenPages(); });
  };
  const std::filesystem::path alone = folder.filePath("alone.png").toStdString();
  ASSERT_TRUE(save(alone, [] {})) << "the save never yielded between its pages";
  const std::vector<std::string> everyPage = PagesIn(alone);
  ASSERT_GE(everyPage.size(), 3u);

  const struct Closed {
    const char* name;
    QPointer<rb::Window> window;
  } closes[] = {
      {"the information window, which the progress window blocks", information},
      {"the saved window", sequence},
  };
  int n = 0;
  for (const Closed& closed : closes) {
    SCOPED_TRACE(closed.name);
    ASSERT_TRUE(closed.window);
    const std::filesystem::path image = folder.filePath(QString("image%1.png").arg(++n)).toStdString();
    ui.beeps = 0;
    bool blocked = false;
    bool told = false;
    const bool given = save(image, [&] {
      blocked = closed.window->BlockedByModal();
      testsupport::WindowManager::Close(*closed.window);
      // openbox may hold the close until another event reaches it.
      const auto belled = [&] { return ui.beeps > 0; };
      told = ProcessEventsUntil(belled, 2000) || (wm.CaughtUp() && ProcessEventsUntil(belled, 10000));
    });
    ASSERT_TRUE(given) << "the save never yielded between its pages";
    EXPECT_TRUE(blocked) << "the progress window did not block the window closed";
    EXPECT_TRUE(told) << "no bell for the close between the pages";
    // Whatever the close brought has come by now.
    ASSERT_NE(rb::DeliverEventsSentUpToNow(), 0u) << "the server's time";
    EXPECT_EQ(ui.beeps, 1);
    ASSERT_TRUE(closed.window);
    EXPECT_FALSE(closed.window->IsClosing());
    EXPECT_EQ(PagesIn(image), everyPage) << "the save stopped";
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
  }
}

}  // namespace
