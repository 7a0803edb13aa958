// Window lifetimes under nested event loops. A long job (search, sort,
// printing, image export, the opening of a companion) yields to the event
// loop, and the user's events arrive there: they close, open and reopen the
// list window and its sequence and information windows and send their
// commands. Whatever they do, a companion never outlives its list window, a
// command never reaches a window that has closed, no window is freed while
// a job of its own still runs, and no result is freed while a command reads
// it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/app.h"
#include "app/childwindows.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "app/printsettingdialog.h"
#include "app/rangeanswer.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "framework/application.h"
#include "framework/folderitem.h"
#include "framework/scheduler.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "imageexport/cimagepref.h"
#include "imageexport/imagetypeanswer.h"
#include "imageexport/imagetypeselectdialog.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "views/graphiclist.h"

namespace {

using testsupport::AnswerImageType;
using testsupport::AnswerRange;
using testsupport::ImageKind;

// Bases drawn from a fixed seed.
std::string RandomBases(size_t length, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bases(length, 'A');
  for (char& c : bases) c = "ACGT"[random() & 3];
  return bases;
}

// Sixty enzymes of six-base sites drawn from a fixed seed: rows enough to
// sort, cuts enough for every window to show.
std::shared_ptr<EnzymeArray> SomeEnzymes() {
  std::vector<searchtest::EnzymeFields> fields;
  std::mt19937 random(29);
  for (int32_t id = 1; id <= 60; ++id) {
    std::string site(6, 'A');
    for (char& c : site) c = "ACGT"[random() & 3];
    fields.push_back({.id = id, .name = "E" + std::to_string(id), .site = site, .cutPos = 1});
  }
  return searchtest::Catalogue(fields);
}

// Plays the user inside the nested loop of a long job. At the first yield
// once armed it runs `act`, which delivers the user's events; at every
// yield from then on it does what the program's event pump does. A job
// that asks its dialogs first arms it once they are answered, so that the
// pump does not run the dialogs' answers before the dialogs show. Records
// whether a window it watches was freed while the job still ran.
class UserInNestedLoop {
 public:
  UserInNestedLoop(std::function<void()> act, const std::vector<rb::Window*>& watched, bool armed = true) {
    for (rb::Window* w : watched) watched_.emplace_back(w);
    rb::SetEventPump(
        [this, act] {
          if (!armed_) return;
          if (!acted_) {
            acted_ = true;
            act();
          }
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
          for (const QPointer<rb::Window>& w : watched_) freedUnderJob_ = freedUnderJob_ || w.isNull();
        },
        0);
    if (armed) Arm();
  }
  ~UserInNestedLoop() { rb::SetEventPump(nullptr); }
  UserInNestedLoop(const UserInNestedLoop&) = delete;
  UserInNestedLoop& operator=(const UserInNestedLoop&) = delete;

  // A yield runs the pump on every 1024th call: stop one call short, so
  // that the next yield runs it.
  void Arm() {
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
    armed_ = true;
  }
  bool Acted() const { return acted_; }
  bool FreedUnderJob() const { return freedUnderJob_; }

 private:
  std::vector<QPointer<rb::Window>> watched_;
  bool armed_ = false;
  bool acted_ = false;
  bool freedUnderJob_ = false;
};

class WindowLifetimes : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    ListWindow::SetSearchCatalogue(SomeEnzymes());
    ListWindow_::InstallInApp();
    SequenceWdw_::InstallInApp();
    InformationWdw_::InstallInApp();
    app.PreferencesFile().Delete();
    app.SetPreferenceClasses({std::make_shared<CListWindowPref>(), std::make_shared<CSequenceWdwPref>(),
                              std::make_shared<CInfoWdwPref>(), std::make_shared<CImagePref>()});
    app.registerAllClasses();
    app.loadPreferences();
    ASSERT_TRUE(app.Initialize());
    ui.printToFile = folder.filePath("printed.pdf").toStdString();
  }
  void TearDown() override {
    rb::SetEventPump(nullptr);
    for (rb::Window* window : rb::Window::Windows()) window->Close();
    Flush();
    SetSequenceWindowFactory(nullptr);
    SetInformationWindowFactory(nullptr);
    ListWindow::SetSearchCatalogue(nullptr);
  }

  static ListWindow* OpenList() {
    auto* w = new ListWindow();
    w->setSequence(std::make_shared<DNASequence>(RandomBases(12000, 5), "random"), nullptr);
    w->Show();
    return w;
  }
  // Ctrl and a key typed in window w, as the keyboard sends them.
  static void Type(rb::Window* w, Qt::Key key) { QTest::keyClick(w, key, Qt::ControlModifier); }
  // A menu item chosen in window w's menu bar.
  static void Choose(rb::Window* w, const char* item) { rb::Application::Instance()->Choose(Menu::Item(item), w); }
  // Frees the windows that have closed, as the event loop does.
  static void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Every sequence or information window still open reads only a list
  // window that is open too, and is that window's own companion.
  static void ExpectNoCompanionOutlivesItsListWindow() {
    std::vector<ListWindow*> lists;
    for (rb::Window* w : rb::Window::Windows())
      if (auto* list = dynamic_cast<ListWindow*>(w)) lists.push_back(list);
    const auto ownedBy = [&lists](ListWindowOwner* owner, rb::Window* child) {
      for (ListWindow* list : lists)
        if (owner == list)
          return (list->SequenceWindow() && list->SequenceWindow()->AsWindow() == child) ||
                 (list->InformationWindow() && list->InformationWindow()->AsWindow() == child);
      return false;
    };
    for (rb::Window* w : rb::Window::Windows()) {
      if (auto* seq = dynamic_cast<SequenceWdw*>(w))
        EXPECT_TRUE(seq->Owner() == nullptr || ownedBy(seq->Owner(), seq)) << seq->Title();
      if (auto* info = dynamic_cast<InformationWdw*>(w))
        EXPECT_TRUE(info->Owner() == nullptr || ownedBy(info->Owner(), info)) << info->Title();
    }
  }
  static int OpenCount(const char* titlePrefix) {
    int n = 0;
    for (rb::Window* w : rb::Window::Windows()) n += w->Title().rfind(titlePrefix, 0) == 0 ? 1 : 0;
    return n;
  }

  rb::UiRecorder ui;
  App app;
  QTemporaryDir folder;
};

// A file of many records: the list window of its first record, on closing,
// tells its selector, whose search through the records yields; Ctrl+I typed
// then reaches the closing window.
TEST_F(WindowLifetimes, AnInformationWindowAskedForWhileItsListWindowClosesIsNotOpened) {
  const QString path = folder.filePath("records.fasta");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int k = 0; k < 1500; ++k)
      file.write(QString(">r%1\n%2\n").arg(k).arg(QString::fromStdString(RandomBases(60, k))).toUtf8());
  }
  auto loader = std::make_shared<DNASeqLoader>(std::make_shared<rb::FolderItem>(path.toStdString()));
  ASSERT_EQ(loader->GetCount(), 1500);
  auto* selector = new MultiSeqSelectorWdw();
  selector->Open(loader);
  selector->openListWindow(0);
  QPointer<ListWindow> list = dynamic_cast<ListWindow*>(selector->ListWindowOf(0));
  ASSERT_NE(list, nullptr);
  {
    UserInNestedLoop user([&] { Type(list, Qt::Key_I); }, {});
    Type(list, Qt::Key_W);
    ASSERT_TRUE(user.Acted());
  }
  EXPECT_EQ(OpenCount("Information: "), 0);
  ExpectNoCompanionOutlivesItsListWindow();
  Flush();
  EXPECT_TRUE(list.isNull());
  EXPECT_EQ(OpenCount("Information: "), 0);
}

// "Sequence View" makes the sequence window's cuts from the last search;
// that loop yields, and the user closes the list window meanwhile, or runs
// a new search that replaces the results.
TEST_F(WindowLifetimes, OpeningTheSequenceWindowKeepsItsListWindowAndTheResultsItReads) {
  const struct Case {
    const char* name;
    std::function<void(ListWindow*)> act;
  } cases[] = {
      {"Ctrl+W", [](ListWindow* w) { Type(w, Qt::Key_W); }},
      {"Sequence > Reverse", [](ListWindow* w) { Choose(w, "SequenceReverse"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<ListWindow> list = OpenList();
    std::weak_ptr<FindResultArray> results = list->Data().m_resultArray2;
    bool resultsFreed = false;
    {
      UserInNestedLoop user(
          [&] {
            c.act(list);
            resultsFreed = results.expired();
          },
          {list});
      Choose(list, "WindowSequenceView");
      ASSERT_TRUE(user.Acted());
      EXPECT_FALSE(user.FreedUnderJob());
    }
    EXPECT_FALSE(resultsFreed);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->IsClosing()) << "the window closed under its own command";
    EXPECT_FALSE(list->Data().sequence->IsReversed()) << "a search ran under the command";
    EXPECT_EQ(OpenCount("Sequence: "), 1);
    ExpectNoCompanionOutlivesItsListWindow();
    list->Close();
    Flush();
    ExpectNoCompanionOutlivesItsListWindow();
    EXPECT_EQ(OpenCount("Sequence: "), 0);
  }
}

// A window closed while a menu of it was still open: the command chosen
// there, or its shortcut, reaches nothing.
TEST_F(WindowLifetimes, CommandsOfAClosedListWindowRunNowhere) {
  const struct Case {
    const char* name;
    std::function<void(ListWindow*)> send;
  } cases[] = {
      {"Ctrl+E", [](ListWindow* w) { Type(w, Qt::Key_E); }},
      {"Ctrl+I", [](ListWindow* w) { Type(w, Qt::Key_I); }},
      {"Window > Sequence View", [](ListWindow* w) { Choose(w, "WindowSequenceView"); }},
      {"Window > Information View", [](ListWindow* w) { Choose(w, "WindowInformation"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<ListWindow> list = OpenList();
    list->Close();
    {
      UserInNestedLoop user([] {}, {list});
      c.send(list);
      EXPECT_FALSE(user.FreedUnderJob());
    }
    EXPECT_EQ(OpenCount("Sequence: ") + OpenCount("Information: "), 0);
    ExpectNoCompanionOutlivesItsListWindow();
    Flush();
    EXPECT_TRUE(list.isNull());
  }
}

// The sweep: every long job of the three windows, and in its nested loop
// each of the user's ways to close, open and reopen windows and to send the
// list window's commands. The jobs are chosen in the menu bar: a shortcut
// runs the menu update first, which yields too, and the user would act
// there, before the job's own loop.
TEST_F(WindowLifetimes, EveryNestedLoopSurvivesWhatTheUserDoesInIt) {
  const auto openSequence = [](ListWindow* l) {
    l->openSequenceView();
    return l->SequenceWindow()->AsWindow();
  };
  // The first row has cuts: the map order puts the most cuts first.
  const auto openInformation = [](ListWindow* l) -> rb::Window* {
    l->EnzymeList()->SetSelectedRow(0);
    l->openInformationWindow();
    auto* info = dynamic_cast<InformationWdw*>(l->InformationWindow());
    info->TabPanel1()->SetValue(InformationWdw::kLengthTab);
    return info;
  };
  // Arms the user once the dialog of type Dialog shows, before it is
  // answered.
  const auto armWhenShown = []<class Dialog>(UserInNestedLoop& user, Dialog*) {
    testsupport::WhenShown<Dialog>([&user](Dialog&) { user.Arm(); });
  };
  const auto saveImage = [this, armWhenShown](rb::Window* w, UserInNestedLoop& user) {
    armWhenShown(user, static_cast<ImageTypeSelectDialog*>(nullptr));
    AnswerImageType(ImageKind::kLowBitmap, true);
    ui.fileAnswers.push_back(rb::FolderItem(folder.filePath("image.png").toStdString()));
    Choose(w, "FileSaveAsImage");
  };
  const auto print = [armWhenShown](rb::Window* w, UserInNestedLoop& user) {
    armWhenShown(user, static_cast<PrintSettingDialog*>(nullptr));
    AnswerRange(true, "1", "2000");
    Choose(w, "FilePrint");
  };
  const auto now = [](std::function<void(rb::Window*)> run) {
    return [run](rb::Window* w, UserInNestedLoop& user) {
      user.Arm();
      run(w);
    };
  };
  const auto self = [](ListWindow* l) -> rb::Window* { return l; };
  const struct Job {
    const char* name;
    // Opens what the job needs; the window that runs it.
    std::function<rb::Window*(ListWindow*)> prepare;
    // Sends the command that runs the job, answering its dialogs, and arms
    // the user once its long loop is next.
    std::function<void(rb::Window*, UserInNestedLoop&)> run;
  } jobs[] = {
      {"search (Sequence > Reverse)", self, now([](rb::Window* w) { Choose(w, "SequenceReverse"); })},
      {"sort (View > Sort)", self, now([](rb::Window* w) {
         // The order in force is stored for later windows: sort another way.
         Choose(w, dynamic_cast<ListWindow*>(w)->Data().sortType == 1 ? "SortMap" : "SortName");
       })},
      {"list print", self, print},
      {"list image", self, saveImage},
      {"sequence window opening", self, now([](rb::Window* w) { Choose(w, "WindowSequenceView"); })},
      {"information window opening",
       [](ListWindow* l) -> rb::Window* {
         l->EnzymeList()->SetSelectedRow(0);
         return l;
       },
       now([](rb::Window* w) { Choose(w, "WindowInformation"); })},
      {"sequence print", openSequence, print},
      {"sequence image", openSequence, saveImage},
      {"information print", openInformation, now([](rb::Window* w) { Choose(w, "FilePrint"); })},
      {"information image", openInformation, saveImage},
  };
  const auto companions = [](ListWindow* l) {
    std::vector<rb::Window*> open;
    if (l->SequenceWindow()) open.push_back(l->SequenceWindow()->AsWindow());
    if (l->InformationWindow()) open.push_back(l->InformationWindow()->AsWindow());
    return open;
  };
  const struct Act {
    const char* name;
    std::function<void(ListWindow*, rb::Window*)> act;
  } acts[] = {
      {"Ctrl+W in the list window", [](ListWindow* l, rb::Window*) { Type(l, Qt::Key_W); }},
      {"Ctrl+W in the job's window", [](ListWindow*, rb::Window* job) { Type(job, Qt::Key_W); }},
      {"Ctrl+E and Ctrl+I in the list window",
       [](ListWindow* l, rb::Window*) {
         Type(l, Qt::Key_E);
         Type(l, Qt::Key_I);
       }},
      {"Ctrl+W, then Ctrl+E and Ctrl+I in the list window",
       [](ListWindow* l, rb::Window*) {
         Type(l, Qt::Key_W);
         Type(l, Qt::Key_E);
         Type(l, Qt::Key_I);
       }},
      {"Ctrl+W in each companion, then Ctrl+E and Ctrl+I in the list window",
       [&](ListWindow* l, rb::Window*) {
         for (QPointer<rb::Window> w : companions(l))
           if (w) Type(w, Qt::Key_W);
         Type(l, Qt::Key_E);
         Type(l, Qt::Key_I);
       }},
      {"Sequence > Reverse and Ctrl+2 in the list window",
       [](ListWindow* l, rb::Window*) {
         Choose(l, "SequenceReverse");
         Type(l, Qt::Key_2);
       }},
  };
  for (const Job& job : jobs) {
    for (const Act& act : acts) {
      SCOPED_TRACE(std::string(job.name) + ", " + act.name);
      QPointer<ListWindow> list = OpenList();
      QPointer<rb::Window> running = job.prepare(list);
      ASSERT_TRUE(running);
      {
        UserInNestedLoop user([&] { act.act(list, running); }, {list, running}, false);
        job.run(running, user);
        ASSERT_TRUE(user.Acted()) << "the job never yielded";
        EXPECT_FALSE(user.FreedUnderJob());
      }
      ExpectNoCompanionOutlivesItsListWindow();
      Flush();
      ExpectNoCompanionOutlivesItsListWindow();
      for (rb::Window* w : rb::Window::Windows()) w->Close();
      Flush();
    }
  }
}

}  // namespace
