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

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "app/childwindows.h"
#include "app/confirmdialog.h"
#include "app/documentread.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "app/printsettingdialog.h"
#include "app/progresswindow.h"
#include "app/rangeanswer.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "framework/application.h"
#include "framework/bevelbutton.h"
#include "framework/eventpump.h"
#include "framework/folderitem.h"
#include "framework/job.h"
#include "framework/pushbutton.h"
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
#include "orvane/closingwindows.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/whenshownatlast.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "support/runningclock.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace {

using testsupport::AnswerImageType;
using testsupport::AnswerRange;
using testsupport::ImageKind;
using testsupport::WhenShownAtLast;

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
    pump_ = [this, act] {
      if (!armed_) return;
      if (!acted_ && (!ready_ || ready_())) {
        acted_ = true;
        act();
      } else if (acted_ && ready_ && !ready_()) {
        yieldedOutsideJob_ = true;
      }
      rb::DeliverPendingEvents();
      for (const QPointer<rb::Window>& w : watched_) freedUnderJob_ = freedUnderJob_ || w.isNull();
    };
    rb::SetEventPump(pump_, 0);
    if (armed) Arm();
  }
  ~UserInNestedLoop() { rb::SetEventPump(nullptr); }
  UserInNestedLoop(const UserInNestedLoop&) = delete;
  UserInNestedLoop& operator=(const UserInNestedLoop&) = delete;

  // A yield runs the pump on every 1024th call since it was installed:
  // install it again and stop one call short, so that the next yield runs
  // it.
  void Arm() {
    rb::SetEventPump(pump_, 0);
    const rb::YieldOutsideJobAllowed counting;
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
    armed_ = true;
  }
  // Acts only at a yield where `ready` holds (the job's own loop runs).
  void WaitFor(std::function<bool()> ready) { ready_ = std::move(ready); }
  bool Acted() const { return acted_; }
  bool FreedUnderJob() const { return freedUnderJob_; }
  // Whether a yield after the act ran where `ready` no longer held.
  bool YieldedOutsideJob() const { return yieldedOutsideJob_; }

 private:
  std::function<void()> pump_;
  std::function<bool()> ready_;
  std::vector<QPointer<rb::Window>> watched_;
  bool armed_ = false;
  bool acted_ = false;
  bool freedUnderJob_ = false;
  bool yieldedOutsideJob_ = false;
};

using testsupport::Choose;
using testsupport::Type;

class WindowLifetimes : public testsupport::ThreeWindowsTest {
 protected:
  void SetUp() override {
    testsupport::ThreeWindowsTest::SetUp();
    ListWindow::SetSearchCatalogue(SomeEnzymes());
    ui.printToFile = folder.filePath("printed.pdf").toStdString();
  }
  void TearDown() override {
    testsupport::ThreeWindowsTest::TearDown();
    ListWindow::SetSearchCatalogue(nullptr);
  }

  static ListWindow* OpenList() {
    auto* w = new ListWindow();
    w->setSequence(std::make_shared<DNASequence>(RandomBases(12000, 5), "random"), nullptr);
    w->Show();
    return w;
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
      if (auto* seq = dynamic_cast<SequenceWdw*>(w)) {
        EXPECT_TRUE(seq->Owner() == nullptr || ownedBy(seq->Owner(), seq)) << seq->Title();
      }
      if (auto* info = dynamic_cast<InformationWdw*>(w)) {
        EXPECT_TRUE(info->Owner() == nullptr || ownedBy(info->Owner(), info)) << info->Title();
      }
    }
  }
  static int OpenCount(const char* titlePrefix) {
    int n = 0;
    for (rb::Window* w : rb::Window::Windows()) n += w->Title().rfind(titlePrefix, 0) == 0 ? 1 : 0;
    return n;
  }

  // The recorder, which also tells the test when the watch cursor shows.
  class Ui : public rb::UiRecorder {
   public:
    void SetMouseCursor(rb::MouseCursor cursor) override {
      rb::UiRecorder::SetMouseCursor(cursor);
      if (cursor == rb::MouseCursor::kWatch && onWatchCursor) onWatchCursor();
      if (onCursorChange) onCursorChange();
    }
    std::function<void()> onWatchCursor;
    std::function<void()> onCursorChange;
  } ui;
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
  auto loader = testsupport::ReadDocument(path.toStdString());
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

// The user closes a list window with Ctrl+W while a click is still on its
// way to one of its controls (both waited in the queue while a job ran).
// The click reaches a closing window: it runs nothing there, and the
// window, whose delete is asked for, is not freed under what the click
// would start (a sort, a zoom, a selection, a scroll, each of which yields).
TEST_F(WindowLifetimes, AClickOnAClosedListWindowsControlRunsNothing) {
  const auto row = [](GraphicList* list, int r) { return QPoint(list->width() / 2, r * list->mRowHeight + 5); };
  const struct Case {
    const char* name;
    std::function<QWidget*(ListWindow*)> control;
    std::function<QPoint(ListWindow*)> at;
  } cases[] = {
      {"the Enzyme column title", [](ListWindow* l) { return l->EnzymeCTitle(); }, {}},
      {"the CutNo column title", [](ListWindow* l) { return l->CountCTitle(); }, {}},
      {"the zoom-in button", [](ListWindow* l) { return l->ToLargeBtn(); }, {}},
      {"the zoom-out button", [](ListWindow* l) { return l->ToSmallBtn(); }, {}},
      {"a row of the enzyme list", [](ListWindow* l) { return l->EnzymeList(); },
       [&row](ListWindow* l) { return row(l->EnzymeList(), 2); }},
      {"a row of the map", [](ListWindow* l) { return l->MapList(); },
       [&row](ListWindow* l) { return row(l->MapList(), 1); }},
      {"the vertical scroll bar", [](ListWindow* l) { return l->VerticalScrollbar(); },
       [](ListWindow* l) { return QPoint(8, l->VerticalScrollbar()->height() - 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<ListWindow> list = OpenList();
    list->SortResult(2, true);
    const int zoom = list->ZoomPercent();
    const int selected = list->EnzymeList()->GetSelectedRow();
    const int scrolled = list->VerticalScrollbar()->Value();
    QWidget* control = c.control(list);
    const QPoint at = c.at ? c.at(list) : control->rect().center();
    Type(list, Qt::Key_W);
    ASSERT_TRUE(list && list->IsClosing());
    {
      // The click's first yield runs the event pump.
      UserInNestedLoop pump([] {}, {list});
      QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
      EXPECT_FALSE(pump.FreedUnderJob());
    }
    ASSERT_TRUE(list) << "freed under the click's yields";
    EXPECT_EQ(list->Data().sortType, 2);
    EXPECT_EQ(list->ZoomPercent(), zoom);
    EXPECT_EQ(list->EnzymeList()->GetSelectedRow(), selected);
    EXPECT_EQ(list->VerticalScrollbar()->Value(), scrolled);
    Flush();
    EXPECT_TRUE(list.isNull());
  }
}

// The window whose image is saved, and when the user closes it: as the
// save builds its picture, or between its pages. Each is a test of its own,
// so that the shards of the program share them.
struct SavedAndWhen {
  bool sequenceWindow;
  bool betweenPages;
};

class ACloseAskedWhileAnImageIsSaved : public WindowLifetimes, public ::testing::WithParamInterface<SavedAndWhen> {};

std::string NameOf(const ::testing::TestParamInfo<SavedAndWhen>& info) {
  return std::string(info.param.sequenceWindow ? "SequenceWindow" : "ListWindow") +
         (info.param.betweenPages ? "BetweenThePages" : "AsThePictureIsBuilt");
}

// The user closes the window whose image is being saved page by page (Ctrl+W
// or the window manager's close box), as it builds its picture or between
// its pages: the close beeps once, the window stays open and the save goes
// on, and writes every page the undisturbed save writes.
TEST_P(ACloseAskedWhileAnImageIsSaved, BeepsAndTheSaveGoesOn) {
  const bool betweenPages = GetParam().betweenPages;
  const std::function<rb::Window*(ListWindow*)> savedWindow = [sequence = GetParam().sequenceWindow](ListWindow* l) {
    if (!sequence) return static_cast<rb::Window*>(l);
    // Long enough that the event pump runs (every 1024 yields) as the
    // picture is built.
    l->setSequence(std::make_shared<DNASequence>(RandomBases(60000, 5), "random"), nullptr);
    l->openSequenceView();
    return l->SequenceWindow()->AsWindow();
  };
  const struct Close {
    const char* name;
    std::function<void(rb::Window*)> close;  // none: the undisturbed save
  } closes[] = {
      {"undisturbed", {}},
      {"Ctrl+W", [](rb::Window* w) { Type(w, Qt::Key_W); }},
      {"the window manager's close", [](rb::Window* w) { w->close(); }},
  };
  int n = 0;
  qsizetype everyPage = 0;
  for (const Close& c : closes) {
    SCOPED_TRACE(c.name);
    QPointer<ListWindow> list = OpenList();
    QPointer<rb::Window> w = savedWindow(list);
    // A folder of its own, where the save's pages show as they are
    // written, before they take the image's name.
    const QString saveFolder = folder.filePath(QString("save%1").arg(++n));
    ASSERT_TRUE(QDir().mkpath(saveFolder));
    const QString target = saveFolder + "/image.png";
    const auto pagesBegun = [&] {
      return !QDir(saveFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    };
    // The user acts at the first yield of the save itself (the dialogs
    // before it yield too; the image type is stored), or at the first
    // once it has written a page.
    bool acted = false;
    bool builtYet = false;
    rb::SetEventPump(
        [&] {
          if (!acted && w && rb::Job::RunsFor(w) && !QApplication::activeModalWidget() &&
              pagesBegun() == betweenPages) {
            acted = true;
            builtYet = pagesBegun();
            if (c.close) c.close(w);
          }
          rb::DeliverPendingEvents();
        },
        0);
    AnswerImageType(ImageKind::kLowBitmap, true);
    ui.fileAnswers.push_back(rb::FolderItem(target.toStdString()));
    const int beeps = ui.beeps;
    Choose(w, "FileSaveAsImage");
    rb::SetEventPump(nullptr);
    ASSERT_TRUE(acted) << "the save never yielded there";
    ASSERT_EQ(builtYet, betweenPages);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->IsClosing());
    EXPECT_EQ(ui.beeps, beeps + (c.close ? 1 : 0)) << "a close during the save was not told with one bell";
    const qsizetype pages = QDir(target).entryList(QDir::Files).size();
    if (!c.close) {
      EXPECT_GE(pages, 2) << "the save is of one page: it has no pages to close between";
      everyPage = pages;
    }
    EXPECT_EQ(pages, everyPage) << "the save stopped";
    list->Close();
    Flush();
  }
}

INSTANTIATE_TEST_SUITE_P(EachWindowAndMoment, ACloseAskedWhileAnImageIsSaved,
                         ::testing::Values(SavedAndWhen{false, false}, SavedAndWhen{false, true},
                                           SavedAndWhen{true, false}, SavedAndWhen{true, true}),
                         NameOf);

// From the start of an image save of many pages to its end the pointer is
// the wait cursor over every window shown: the save's watch, over its
// progress window too, and the busy pointer over the windows the job holds
// once the watch has ended. Read at every yield and at every change of the
// cursor.
TEST_F(WindowLifetimes, ThePointerShowsTheWaitCursorFromAnImageSavesStartToItsEnd) {
  const testsupport::RunningClock clock;  // the progress window shows at the first page
  QPointer<ListWindow> list = OpenList();
  list->openSequenceView();
  const QString target = folder.filePath("pointer.png");
  class ShownProgress : public QObject {
   public:
    bool shown = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      shown = shown || (event->type() == QEvent::Show && qobject_cast<ProgressWindow*>(watched) != nullptr);
      return false;
    }
  } progress;
  qApp->installEventFilter(&progress);
  bool saving = false;
  std::vector<std::string> notWaiting;
  const auto read = [&](const std::string& when) {
    if (!saving) return;
    for (rb::Window* w : rb::Window::Windows()) {
      if (!w->isVisible() || w->windowHandle() == nullptr) continue;
      const bool waits = ui.cursor == rb::MouseCursor::kWatch || w->windowHandle()->cursor().shape() == Qt::WaitCursor;
      if (!waits) notWaiting.push_back(w->Title() + ", " + when);
    }
  };
  // The save starts with its watch, once its dialogs are answered.
  ui.onWatchCursor = [&saving] { saving = true; };
  ui.onCursorChange = [&] { read("as the cursor changed"); };
  rb::InstallEventPump();
  rb::SetEventPump(
      [&] {
        rb::DeliverPendingEvents();
        read("at a yield");
      },
      0);
  AnswerImageType(ImageKind::kLowBitmap, true);
  ui.fileAnswers.push_back(rb::FolderItem(target.toStdString()));
  Choose(list, "FileSaveAsImage");
  saving = false;
  ui.onWatchCursor = nullptr;
  ui.onCursorChange = nullptr;
  rb::RemoveEventPump();
  EXPECT_TRUE(progress.shown) << "the progress window never showed";
  EXPECT_GE(QDir(target).entryList(QDir::Files).size(), 2) << "the save is not of many pages";
  EXPECT_EQ(notWaiting, std::vector<std::string>{});
}

// A job asks the user between its yields (whether a folder of pages may
// replace the file of its name): the question's loop runs inside the job.
// The program closes the list window there (the user, who waits on the
// job, cannot), which closes the sequence window whose image is being
// saved: that window is freed only after the save.
TEST_F(WindowLifetimes, AWindowClosedInAQuestionOfAJobIsFreedAfterTheJob) {
  QPointer<ListWindow> list = OpenList();
  list->openSequenceView();
  QPointer<rb::Window> sequence = list->SequenceWindow()->AsWindow();
  const QString target = folder.filePath("taken.png");
  {
    QFile taken(target);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("an earlier file");
  }
  bool asked = false;
  bool freedInQuestion = false;
  auto looking = std::make_shared<bool>(true);
  UserInNestedLoop user([] {}, {list, sequence}, false);
  testsupport::WhenShown<ImageTypeSelectDialog>([&user](ImageTypeSelectDialog&) { user.Arm(); });
  WhenShownAtLast<ConfirmDialog>(
      [&](ConfirmDialog& question) {
        asked = true;
        list->Close();
        QCoreApplication::processEvents();
        freedInQuestion = sequence.isNull();
        question.OKBtn()->Push();
      },
      looking);
  AnswerImageType(ImageKind::kLowBitmap, true);
  ui.fileAnswers.push_back(rb::FolderItem(target.toStdString()));
  Choose(sequence, "FileSaveAsImage");
  *looking = false;
  EXPECT_TRUE(asked);
  EXPECT_FALSE(freedInQuestion);
  EXPECT_FALSE(user.FreedUnderJob());
  EXPECT_TRUE(list.isNull() || list->IsClosing());
  Flush();
  EXPECT_TRUE(sequence.isNull());
  EXPECT_TRUE(list.isNull());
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
  // An image save arms the user once it runs: it shows the watch cursor
  // first (the dialogs before it yield as they store their settings).
  int images = 0;
  const auto saveImage = [this, &images](rb::Window* w, UserInNestedLoop& user) {
    ui.onWatchCursor = [&user] { user.Arm(); };
    AnswerImageType(ImageKind::kLowBitmap, true);
    ui.fileAnswers.push_back(rb::FolderItem(folder.filePath(QString("image%1.png").arg(++images)).toStdString()));
    Choose(w, "FileSaveAsImage");
    ui.onWatchCursor = nullptr;
  };
  const auto print = [armWhenShown](rb::Window* w, UserInNestedLoop& user) {
    armWhenShown(user, static_cast<PrintSettingDialog*>(nullptr));
    AnswerRange(true, "1", "9999");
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
      {"Ctrl+W in the job's window",
       [](ListWindow*, rb::Window* job) {
         Type(job, Qt::Key_W);
         EXPECT_FALSE(job->IsClosing()) << "the job's window closed under its job";
       }},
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
         // While a job of the list window runs its companions take nothing
         // of the user's either.
         const bool listInJob = l->InJob();
         for (QPointer<rb::Window> w : companions(l)) {
           if (w) Type(w, Qt::Key_W);
           if (w && listInJob) {
             EXPECT_FALSE(w->IsClosing()) << w->Title() << " closed in its list window's job";
           }
         }
         Type(l, Qt::Key_E);
         Type(l, Qt::Key_I);
       }},
      {"Sequence > Reverse and Ctrl+2 in the list window",
       [](ListWindow* l, rb::Window*) {
         Choose(l, "SequenceReverse");
         Type(l, Qt::Key_2);
       }},
      {"clicks on the list window's column title, zoom buttons, lists and scroll bar",
       [](ListWindow* l, rb::Window*) {
         // While a job of the list window runs they reach nothing.
         const bool listInJob = l->InJob();
         const int zoom = l->ZoomPercent();
         const int sort = l->Data().sortType;
         const int selected = l->EnzymeList()->GetSelectedRow();
         const int scrolled = l->VerticalScrollbar()->Value();
         QTest::mouseClick(sort == 1 ? l->CountCTitle() : l->EnzymeCTitle(), Qt::LeftButton);
         QTest::mouseClick(l->ToLargeBtn(), Qt::LeftButton);
         QTest::mouseClick(l->EnzymeList(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(20, 3 * l->EnzymeList()->mRowHeight + 5));
         QTest::mouseClick(l->MapList(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 2 * l->MapList()->mRowHeight + 5));
         QTest::mouseClick(l->VerticalScrollbar(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(8, l->VerticalScrollbar()->height() - 20));
         if (!listInJob) return;
         EXPECT_EQ(l->ZoomPercent(), zoom) << "a zoom button reached the list window in its job";
         EXPECT_EQ(l->Data().sortType, sort) << "a column title reached the list window in its job";
         EXPECT_EQ(l->EnzymeList()->GetSelectedRow(), selected) << "a list reached the list window in its job";
         EXPECT_EQ(l->VerticalScrollbar()->Value(), scrolled) << "the scroll bar reached the list window in its job";
       }},
      {"a click in the job's window and in each companion",
       [&](ListWindow* l, rb::Window* job) {
         std::vector<QPointer<rb::Window>> windows = {job};
         for (rb::Window* w : companions(l)) windows.emplace_back(w);
         for (const QPointer<rb::Window>& w : windows) {
           if (!w) continue;
           if (auto* seq = dynamic_cast<SequenceWdw*>(w.data()))
             QTest::mouseClick(seq->GridPane(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
           else
             QTest::mouseClick(w->Content(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
         }
       }},
      {"Print in the list window, its range dialog cancelled",
       [](ListWindow* l, rb::Window*) {
         if (l->HeldByJob()) return;  // refused: no dialog
         // Opened inside a yield, the dialog is modal over every window: the
         // user reaches none whose job waits up the stack.
         Qt::WindowModality modality = Qt::WindowModal;
         testsupport::WhenShown<PrintSettingDialog>([&modality](PrintSettingDialog& d) {
           modality = d.windowModality();
           d.CancelBtn()->Push();
         });
         Choose(l, "FilePrint");
         EXPECT_EQ(modality, Qt::ApplicationModal);
       }},
      {"a window-manager close of the list window", [](ListWindow* l, rb::Window*) { l->close(); }},
      {"a window-manager close of the job's window",
       [](ListWindow*, rb::Window* job) {
         job->close();
         EXPECT_FALSE(job->IsClosing()) << "the job's window closed under its job";
       }},
      {"a window-manager close of each companion",
       [&](ListWindow* l, rb::Window*) {
         for (QPointer<rb::Window> w : companions(l))
           if (w) w->close();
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
        // The user acts in the job's own loop: the dialogs before it yield
        // too (their settings are stored).
        user.WaitFor([&running] { return running && running->InJob(); });
        job.run(running, user);
        ASSERT_TRUE(user.Acted()) << "the job never yielded";
        EXPECT_FALSE(user.FreedUnderJob());
        EXPECT_FALSE(user.YieldedOutsideJob()) << "the loop yields outside the job of its window";
      }
      ExpectNoCompanionOutlivesItsListWindow();
      testsupport::ExpectNoClosingWindowShownOrListed();
      Flush();
      ExpectNoCompanionOutlivesItsListWindow();
      testsupport::ExpectNoClosingWindowShownOrListed();
      for (rb::Window* w : rb::Window::Windows()) w->Close();
      Flush();
    }
  }
}

}  // namespace
