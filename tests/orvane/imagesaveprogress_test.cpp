// Every window's "Save As Image..." shows the program's progress window
// once it lasts, as a print does (the test's clock makes every moment
// last): while it builds its picture, where the window's timer shows it
// ("Save Image..."), and at its pages, which it counts ("Save Image... 1 of
// 6 pages"). Escape typed there as the pages are written stops a save of
// pages after the page it is given on: no file where there was none, and
// the pages there before stay as they were.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "framework/eventpump.h"
#include "framework/scheduler.h"
#include "framework/uirecorder.h"
#include "imageexport/imagetypeanswer.h"
#include "imageexport/imagetypeselectdialog.h"
#include "orvane/userswindows.h"
#include "support/runningclock.h"
#include "support/timerturns.h"
#include "support/whenshown.h"
#include "support/windowclick.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ImageKind;
using testsupport::OnInformationTab;
using testsupport::ShownDialog;
using testsupport::UsersWindows;

// Enzymes of the plasmid's catalogue, enough for an image of the
// information window's enzymes of several pages.
const char* const kEnzymes[] = {"EcoRI", "Sau3AI", "HaeIII", "AluI"};

class ImageSaveProgress : public testsupport::ThreeWindowsTest {
 protected:
  // The plasmid's list window and its companions, shown; the information
  // window's group holds many enzymes.
  void OpenWindows() {
    ASSERT_NO_FATAL_FAILURE(testsupport::OpenPlasmidWithCompanions(w));
    for (const char* name : kEnzymes) w.information->AppendData(name);
  }

  rb::UiRecorder ui;
  UsersWindows w;
  QTemporaryDir folder;
};

struct Save {
  const char* name;
  std::function<rb::Window*(UsersWindows&)> window;  // the window that saves, on the tab it saves
  bool paged;                                        // false: one picture, which no stop ends
};

const Save kSaves[] = {
    {"the list window", [](UsersWindows& w) -> rb::Window* { return w.list; }, true},
    {"the sequence window", [](UsersWindows& w) -> rb::Window* { return w.sequence; }, true},
    {"the information window's enzyme information",
     [](UsersWindows& w) { return OnInformationTab(w, InformationWdw::kEnzymeTab); }, true},
    {"the information window's lengths",
     [](UsersWindows& w) { return OnInformationTab(w, InformationWdw::kLengthTab); }, false},
    {"the information window's map", [](UsersWindows& w) { return OnInformationTab(w, InformationWdw::kMapTab); },
     false},
};

// The files under `path` (itself, or a folder's files), each with its size.
std::vector<std::string> FilesAt(const fs::path& path) {
  std::vector<std::string> files;
  if (fs::is_regular_file(path)) files.push_back(path.filename().string() + ", " + std::to_string(fs::file_size(path)));
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::directory_iterator(path))
      files.push_back(entry.path().filename().string() + ", " + std::to_string(entry.file_size()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(ImageSaveProgress, EveryWindowsImageSaveShowsItsProgressAndEscapeThereStopsItsPages) {
  OpenWindows();
  const testsupport::RunningClock clock;
  int n = 0;
  for (const Save& save : kSaves) {
    for (const ImageKind kind : {ImageKind::kLowBitmap, ImageKind::kVector}) {
      for (const bool earlierPages : {false, true}) {
        if (earlierPages && !save.paged) continue;
        SCOPED_TRACE(std::string(save.name) + (kind == ImageKind::kVector ? ", vector" : ", bitmap") +
                     (earlierPages ? ", over earlier pages" : ", to a new name"));
        rb::Window* saving = save.window(w);
        const fs::path image = fs::path(folder.path().toStdString()) /
                               ("image" + std::to_string(++n) + (kind == ImageKind::kVector ? ".pct" : ".png"));
        if (earlierPages) {
          fs::create_directory(image);
          std::ofstream(image / (kind == ImageKind::kVector ? "P001.pct" : "P001.png")) << "an earlier page";
        }
        const std::vector<std::string> before = FilesAt(image);
        testsupport::AnswerImageType(kind, true);
        ui.fileAnswers.push_back(rb::FolderItem(image.string()));
        // At the save's first yield, as it builds its picture, the timer of
        // its progress window has its turns. At every yield the test reads
        // what the window shows, and once it counts a page written the user
        // types Escape there. What the yields deliver is delivered as the
        // program's pump delivers it.
        bool turned = false;
        std::vector<std::string> shown;
        bool given = false;
        rb::SetEventPump([&] {
          if (!turned) {
            turned = true;
            EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
          }
          ProgressWindow* progress = ShownDialog<ProgressWindow>();
          const std::string text = progress ? progress->Message()->Text() : "no progress window";
          if (shown.empty() || shown.back() != text) shown.push_back(text);
          if (progress != nullptr && !given && text.rfind("Save Image... 1 of ", 0) == 0) {
            given = true;
            QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
          }
          rb::DeliverPendingEvents();
        });
        const int beeps = ui.beeps;
        testsupport::Choose(saving, "FileSaveAsImage");
        rb::SetEventPump(nullptr);
        ASSERT_FALSE(shown.empty()) << "the save never yielded";
        EXPECT_EQ(shown.front(), "Save Image...") << "no progress window showed as the picture was built";
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
        if (save.paged) {
          // "Save Image... 1 of 6 pages": the pages written of all, from
          // the first page on; the save stopped after the page Escape was
          // given on.
          int all = 0;
          std::sscanf(shown.back().c_str(), "Save Image... 1 of %d pages", &all);
          EXPECT_GE(all, 2) << shown.back() << ": an image of one page has no page to stop before";
          const std::string of = " of " + std::to_string(all) + " pages";
          EXPECT_EQ(shown, (std::vector<std::string>{"Save Image...", "Save Image... 0" + of, "Save Image... 1" + of}));
          EXPECT_EQ(FilesAt(image), before) << "the save went on to its end";
          for (const auto& item : fs::directory_iterator(folder.path().toStdString()))
            EXPECT_NE(item.path().filename().string().front(), '.') << "the stopped save left " << item.path();
          EXPECT_EQ(ui.beeps, beeps);
        } else {
          EXPECT_EQ(shown, std::vector<std::string>{"Save Image..."}) << "a single picture counts no pages";
          EXPECT_TRUE(fs::is_regular_file(image));
        }
        Flush();
        EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
      }
    }
  }
}

// How the user asks a save to stop as it builds its picture: at the save's
// first yield, before any page.
struct StopWhileBuilding {
  const char* name;
  bool shown;  // the progress window shows first (its timer has its turns)
  // No yield delivers it: the user gave it after the pump's last turn
  // before the question the save asks, which reads it.
  bool unread;
  // `progress`: the shown progress window, for the rows where it shows.
  std::function<void(rb::Window& saving, ProgressWindow* progress)> give;
};

const StopWhileBuilding kStopsWhileBuilding[] = {
    {"Escape in the window that saves, which has the keyboard", false, false,
     [](rb::Window& saving, ProgressWindow*) {
       QCoreApplication::postEvent(&saving, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
       QCoreApplication::postEvent(&saving, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
     }},
    {"Escape in the window that saves, still unread as the save is about to ask", false, true,
     [](rb::Window& saving, ProgressWindow*) {
       QCoreApplication::postEvent(&saving, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
       QCoreApplication::postEvent(&saving, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
     }},
    {"Escape in the progress window", true, false,
     [](rb::Window&, ProgressWindow* progress) {
       QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
       QCoreApplication::postEvent(progress, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
     }},
    {"the progress window's close box", true, false, [](rb::Window&, ProgressWindow* progress) { progress->close(); }},
};

// A stop the user asks as a save builds its picture, before the save
// writes anything, is kept: the save ends as soon as it can, before it asks
// whether its folder of pages may replace the file at its name and before
// it writes a page or its picture, with no bell; the file there stays as it
// was. Every window's save, each way of asking; an Escape still unread as
// the save is about to ask whether its folder of pages may replace the
// file is read then, and is the save's stop.
TEST_F(ImageSaveProgress, AStopAskedAsThePictureIsBuiltEndsTheSaveBeforeItAsksOrWrites) {
  OpenWindows();
  const testsupport::RunningClock clock;
  int n = 0;
  for (const Save& save : kSaves) {
    for (const StopWhileBuilding& stop : kStopsWhileBuilding) {
      if (stop.unread && !save.paged) continue;  // a single picture asks nothing
      SCOPED_TRACE(std::string(save.name) + ", " + stop.name);
      rb::Window* saving = save.window(w);
      const fs::path image = fs::path(folder.path().toStdString()) / ("kept" + std::to_string(++n) + ".png");
      std::ofstream(image) << "a file the save would replace";
      const std::vector<std::string> before = FilesAt(image);
      testsupport::AnswerImageType(ImageKind::kLowBitmap, true);
      ui.fileAnswers.push_back(rb::FolderItem(image.string()));
      // A question, were one asked, is answered Cancel.
      bool asked = false;
      QTimer answering;
      QObject::connect(&answering, &QTimer::timeout, [&] {
        ConfirmDialog* question = ShownDialog<ConfirmDialog>();
        if (question == nullptr || !question->InModalRun()) return;
        asked = true;
        question->CancelBtn_Action();
      });
      answering.start(10);
      std::string shownAsGiven;
      bool given = false;
      rb::SetEventPump([&] {
        if (!given) {
          given = true;
          if (stop.shown) {
            EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
          }
          ProgressWindow* progress = ShownDialog<ProgressWindow>();
          if (progress != nullptr) shownAsGiven = progress->Message()->Text();
          if (stop.shown && progress == nullptr) {
            ADD_FAILURE() << "no progress window showed";
          } else {
            stop.give(*saving, progress);
          }
        }
        if (!stop.unread) rb::DeliverPendingEvents();
      });
      const int beeps = ui.beeps;
      testsupport::Choose(saving, "FileSaveAsImage");
      rb::SetEventPump(nullptr);
      EXPECT_TRUE(given) << "the save never yielded";
      if (stop.shown) {
        EXPECT_EQ(shownAsGiven, "Save Image...") << "the stop was given after the picture was built";
      }
      EXPECT_FALSE(asked) << "the save asked a question after its stop";
      EXPECT_EQ(FilesAt(image), before) << "the save went on";
      EXPECT_EQ(ui.beeps, beeps);
      EXPECT_EQ(ui.messages, std::vector<std::string>{});
      Flush();
      EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
    }
  }
}

// A save of pages over a file of the same name asks whether the folder of
// pages may replace it, after its progress window showed as the picture was
// built: no progress window is up while the question waits on the user,
// however long (its timers have their turns), and it shows again, counting
// the pages, once the answer lets the save go on.
TEST_F(ImageSaveProgress, NoProgressIsUpWhileTheReplaceQuestionWaitsAndItShowsAgainOnceAnswered) {
  OpenWindows();
  const testsupport::RunningClock clock;
  int n = 0;
  for (const Save& save : kSaves) {
    if (!save.paged) continue;
    SCOPED_TRACE(save.name);
    rb::Window* saving = save.window(w);
    const fs::path image = fs::path(folder.path().toStdString()) / ("replaced" + std::to_string(++n) + ".png");
    std::ofstream(image) << "a file the folder of pages replaces";
    testsupport::AnswerImageType(ImageKind::kLowBitmap, true);
    ui.fileAnswers.push_back(rb::FolderItem(image.string()));
    bool asked = false;
    bool upUnder = false;
    bool shownBefore = false;
    std::string shownAfter;
    // The question, once in its modal run, is answered OK; it is looked for
    // at every turn of whichever loop runs.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      ConfirmDialog* question = ShownDialog<ConfirmDialog>();
      if (asked || question == nullptr || !question->InModalRun()) return;
      asked = true;
      upUnder = ShownDialog<ProgressWindow>() != nullptr;
      EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
      upUnder = upUnder || ShownDialog<ProgressWindow>() != nullptr;
      testsupport::ClickThroughItsWindow(*question->OKBtn());
      if (question->InModalRun()) question->CancelBtn_Action();  // a failing check ends the question
    });
    answering.start(10);
    // At the save's first yield, as it builds its picture, the timer of its
    // progress window has its turns.
    bool turned = false;
    rb::SetEventPump([&] {
      if (!turned) {
        turned = true;
        EXPECT_TRUE(ProcessTimerTurns()) << "a timer had no turn";
      }
      rb::DeliverPendingEvents();
      if (ProgressWindow* progress = ShownDialog<ProgressWindow>()) {
        if (!asked) shownBefore = true;
        if (asked && shownAfter.empty()) shownAfter = progress->Message()->Text();
      }
    });
    testsupport::Choose(saving, "FileSaveAsImage");
    rb::SetEventPump(nullptr);
    ASSERT_TRUE(asked) << "no question was asked";
    EXPECT_TRUE(shownBefore) << "no progress window showed before the question";
    EXPECT_FALSE(upUnder) << "the progress window was up while the question waited on the user";
    EXPECT_EQ(shownAfter.rfind("Save Image... ", 0), 0u) << "no progress after the answer: " << shownAfter;
    EXPECT_TRUE(fs::is_directory(image)) << "the save did not go on";
    Flush();
    EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
  }
}

// The user's Escape given as one of the save's dialogs closes: to the
// dialog itself, which its answer has just hidden, or to the window that
// saves. Answers the dialog `answered` names, then gives the Escape.
struct EscapeAsADialogCloses {
  const char* name;
  enum class Answered { kSelectType, kSaveAs, kReplaceQuestion } answered;
  bool toTheDialog;  // else to the window that saves
};

const EscapeAsADialogCloses kEscapesAsADialogCloses[] = {
    {"Escape in Select Type as its OK hides it", EscapeAsADialogCloses::Answered::kSelectType, true},
    {"Escape in the window that saves as Save as closes", EscapeAsADialogCloses::Answered::kSaveAs, false},
    {"Escape in the replace question as its OK hides it", EscapeAsADialogCloses::Answered::kReplaceQuestion, true},
};

void GiveEscape(QWidget& to) {
  QCoreApplication::postEvent(&to, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(&to, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::processEvents();
}

// A recorder of the program's dialogs that gives the user's Escape to
// `typedIn` as its save dialog closes with an answer.
class EscapeAsSaveAsCloses : public rb::UiRecorder {
 public:
  EscapeAsSaveAsCloses(QWidget* typedIn) : typedIn_(typedIn) {}
  rb::FolderItem SaveFileDialog(const std::string& title, const std::string& filter, const std::string& suggestedName,
                                const rb::FolderItem& initialFolder) override {
    const rb::FolderItem answer = UiRecorder::SaveFileDialog(title, filter, suggestedName, initialFolder);
    if (typedIn_ != nullptr) GiveEscape(*typedIn_);
    return answer;
  }

 private:
  QWidget* typedIn_;
};

// An Escape the user gives as one of the save's dialogs closes, before the
// save could stop, is the stop he asks, kept until the save can stop: the
// save ends before its next dialog or question, or before it writes a page,
// with no bell, and the file at its name stays as it was. Every window's
// save, after each of its dialogs, the Escape given to the dialog that its
// answer hides or to the window that saves.
TEST_F(ImageSaveProgress, AnEscapeGivenAsADialogOfTheSaveClosesIsKeptAsTheStop) {
  OpenWindows();
  int n = 0;
  for (const Save& save : kSaves) {
    for (const EscapeAsADialogCloses& escape : kEscapesAsADialogCloses) {
      SCOPED_TRACE(std::string(save.name) + ", " + escape.name);
      using Answered = EscapeAsADialogCloses::Answered;
      rb::Window* saving = save.window(w);
      // Typed with the other type's extension, the name becomes the
      // chosen type's, where a file stands: the save asks whether to
      // replace it.
      const fs::path image = fs::path(folder.path().toStdString()) / ("given" + std::to_string(++n) + ".png");
      std::ofstream(image) << "a file the save would replace";
      const std::vector<std::string> before = FilesAt(image);
      EscapeAsSaveAsCloses boxes(escape.answered == Answered::kSaveAs ? saving : nullptr);
      boxes.fileAnswers.push_back(rb::FolderItem(fs::path(image).replace_extension(".pct").string()));
      testsupport::WhenShown<ImageTypeSelectDialog>([&](ImageTypeSelectDialog& d) {
        d.BitmapTypeSelect()->SetListIndex(1);
        d.LowBitmapRBtn()->SetValue(true);
        d.OKBtn()->Push();
        if (escape.answered == Answered::kSelectType) GiveEscape(d);
      });
      // The first question, once its modal run has begun, is answered OK;
      // any further one, asked only by a save that went on, Cancel.
      int asked = 0;
      QTimer answering;
      QObject::connect(&answering, &QTimer::timeout, [&] {
        ConfirmDialog* question = ShownDialog<ConfirmDialog>();
        if (question == nullptr || !question->InModalRun()) return;
        if (++asked > 1) {
          question->CancelBtn_Action();
          return;
        }
        question->OKBtn_Action();
        if (escape.answered == Answered::kReplaceQuestion) GiveEscape(*question);
      });
      answering.start(10);
      testsupport::Choose(saving, "FileSaveAsImage");
      EXPECT_EQ(boxes.fileAnswers.empty(), escape.answered != Answered::kSelectType)
          << "the save dialog after the stop";
      EXPECT_EQ(asked, escape.answered == Answered::kReplaceQuestion ? 1 : 0) << "questions asked";
      EXPECT_EQ(FilesAt(image), before) << "the save went on";
      EXPECT_EQ(boxes.beeps, 0);
      EXPECT_EQ(boxes.messages, std::vector<std::string>{});
      Flush();
      EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr);
      EXPECT_EQ(ShownDialog<ConfirmDialog>(), nullptr);
    }
  }
}

}  // namespace
