// The "Save As Image..." command every window runs: the dialogs in turn,
// the proposed name, and how each ending is told, with the progress window
// closed and the arrow back first.
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/app.h"
#include "app/confirmdialog.h"
#include "app/progresswindow.h"
#include "framework/mousecursor.h"
#include "framework/pushbutton.h"
#include "framework/runtimeexception.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "imageexport/cimagepref.h"
#include "imageexport/imagesavecommand.h"
#include "imageexport/imagetypeselectdialog.h"
#include "support/textfits.h"
#include "support/whenshown.h"

namespace {

using testsupport::WhenShown;

// The progress windows still open (not closing).
int OpenProgressWindows() {
  int open = 0;
  for (rb::Window* w : rb::Window::Windows()) {
    if (dynamic_cast<ProgressWindow*>(w) && !w->IsClosing()) ++open;
  }
  return open;
}

// Notes how many progress windows show when a message shows.
class MessageWatcher : public rb::UiRecorder {
 public:
  void MsgBox(const std::string& text) override {
    int shown = 0;
    for (rb::Window* w : rb::Window::Windows()) shown += dynamic_cast<ProgressWindow*>(w) && w->Visible() ? 1 : 0;
    shownWhenTold.push_back(shown);
    rb::UiRecorder::MsgBox(text);
  }
  std::vector<int> shownWhenTold;
};

class SaveAsImage : public ::testing::Test {
 protected:
  void SetUp() override { app.loadPreferences(); }

  // The dialog answered with OK on the stored word `word`; `next`, when
  // given, is scheduled for the modal run that follows.
  void Choose(int32_t word, std::function<void()> next = {}) {
    auto stored = std::make_shared<CImagePref>();
    stored->Initialize();
    stored->SetImageType(word);
    app.GetPreferences()->SetData("ImageSettings", rb::Variant(stored));
    WhenShown<ImageTypeSelectDialog>([next](ImageTypeSelectDialog& d) {
      if (next) next();
      d.OKBtn()->Push();
    });
  }

  MessageWatcher ui;
  App app;
  QTemporaryDir dir;
};

TEST_F(SaveAsImage, TheProposedNameTakesTheExtensionOfTheChosenFileType) {
  EXPECT_EQ(ImageSaveCommand::SuggestedName("pUC19", "_Map", 0x60), "pUC19_Map.png");
  EXPECT_EQ(ImageSaveCommand::SuggestedName("pUC19", "_Map", 0x20), "pUC19_Map.pct");
  EXPECT_EQ(ImageSaveCommand::SuggestedName("pUC19", "_Map", 0x61), "pUC19_Map.pct");
  EXPECT_EQ(ImageSaveCommand::SuggestedName("a/b:c", "_Seq", 0x60), "a_b_c_Seq.png");
  // A name too long for a file name loses its end, the suffix stays whole.
  EXPECT_EQ(ImageSaveCommand::SuggestedName(std::string(10000, 'a'), "_Seq", 0x60),
            std::string(255 - 8, 'a') + "_Seq.png");
}

TEST_F(SaveAsImage, CancellingEitherDialogEndsTheCommandSilently) {
  int saves = 0;
  const auto save = [&saves](const rb::FolderItem&, int32_t, ProgressWindow&) {
    ++saves;
    return ImageSaveResult::Saved();
  };
  WhenShown<ImageTypeSelectDialog>([](ImageTypeSelectDialog& d) { d.CancelBtn()->Push(); });
  ImageSaveCommand::Run(nullptr, "pUC19", "_Map", save);
  EXPECT_TRUE(ui.calls.empty());

  Choose(0x60);
  ImageSaveCommand::Run(nullptr, "pUC19", "_Map", save);
  const std::vector<std::string> asked = {"SaveFileDialog: Save as | PNG Images, saved as .png | pUC19_Map.png"};
  EXPECT_EQ(ui.calls, asked);
  EXPECT_EQ(saves, 0);
}

TEST_F(SaveAsImage, TheSaveRunsWithTheFileAndWordUnderProgressAndTheWatch) {
  Choose(0x161);
  const rb::FolderItem chosen(dir.path().toStdString() + "/pUC19_Map.pct");
  ui.fileAnswers.push_back(chosen);
  std::string file;
  int32_t word = 0;
  std::string message;
  bool watch = false;
  int progressWindows = 0;
  ImageSaveCommand::Run(nullptr, "pUC19", "_Map", [&](const rb::FolderItem& f, int32_t w, ProgressWindow& progress) {
    file = f.NativePath();
    word = w;
    message = progress.Message()->Text();
    watch = rb::CurrentMouseCursor() == rb::MouseCursor::kWatch;
    progressWindows = OpenProgressWindows();
    return ImageSaveResult::Saved();
  });
  EXPECT_EQ(file, chosen.NativePath());
  EXPECT_EQ(word, 0x161);
  EXPECT_EQ(message, "Save Image...");
  EXPECT_TRUE(watch);
  EXPECT_EQ(progressWindows, 1);
  EXPECT_EQ(OpenProgressWindows(), 0);
  EXPECT_EQ(ui.cursor, rb::MouseCursor::kArrow);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveAsImage, EveryFailureIsToldOnceAfterTheProgressWindowClosedAndTheArrowCameBack) {
  struct Case {
    const char* name;
    std::function<ImageSaveResult()> save;
    std::string message;  // "" for none
  };
  const std::vector<Case> cases = {
      {"a failed write", [] { return ImageSaveResult::Failed("The file x.pct could not be saved."); },
       "The file x.pct could not be saved."},
      {"declined", [] { return ImageSaveResult::Declined(); }, ""},
      {"memory ran out", []() -> ImageSaveResult { throw std::bad_alloc(); }, "Out of memory Error"},
      {"a fault of the framework", []() -> ImageSaveResult { throw rb::NilObjectException("nil"); }, "Unknown Error"},
      {"any other fault", []() -> ImageSaveResult { throw 42; }, "Unknown Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.calls.clear();
    ui.messages.clear();
    ui.shownWhenTold.clear();
    Choose(0x20);
    ui.fileAnswers.push_back(rb::FolderItem(dir.path().toStdString() + "/x.pct"));
    // The save shows its progress window, which is gone when the user is told.
    ImageSaveCommand::Run(nullptr, "x", "", [&](const rb::FolderItem&, int32_t, ProgressWindow& progress) {
      progress.Show();
      return c.save();
    });
    EXPECT_EQ(OpenProgressWindows(), 0);
    EXPECT_EQ(ui.cursor, rb::MouseCursor::kArrow);
    if (c.message.empty()) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(ui.shownWhenTold, std::vector<int>{0});
      EXPECT_EQ(ui.calls.back(), "MsgBox: " + c.message);
      EXPECT_EQ(ui.calls[ui.calls.size() - 2], "MouseCursor: arrow");
    }
  }
}

// The file takes the chosen type's extension: a name typed with the other
// image type's extension gets this one instead, a name without one gets it.
TEST_F(SaveAsImage, TheFileTakesTheExtensionOfTheChosenType) {
  struct Case {
    int32_t word;
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {
      {0x21, "seq.png", "seq.pct"}, {0x21, "seq.PNG", "seq.pct"},       {0x20, "seq", "seq.pct"},
      {0x21, "seq.pct", "seq.pct"}, {0x21, "seq.v2", "seq.v2"},         {0x60, "seq.pct", "seq.png"},
      {0x60, "seq", "seq.png"},     {0x70, "my.seq.png", "my.seq.png"},
  };
  const std::string folder = dir.path().toStdString() + "/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Choose(c.word);
    ui.fileAnswers.push_back(rb::FolderItem(folder + c.typed));
    std::string saved;
    ImageSaveCommand::Run(nullptr, "seq", "", [&](const rb::FolderItem& f, int32_t, ProgressWindow&) {
      saved = f.NativePath();
      return ImageSaveResult::Saved();
    });
    EXPECT_EQ(saved, folder + c.saved);
  }
}

// The save dialog asked about replacing the name typed; an item at the name
// the extension made is replaced only when the user says so, asked by a
// question that shows whole, a long name included.
TEST_F(SaveAsImage, AnItemAtTheNameTheExtensionMadeIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string stem = std::string(52, 's');
  const rb::FolderItem existing(dir.path().toStdString() + "/" + stem + ".pct");
  ASSERT_TRUE(existing.SaveBytes("an earlier image"));
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    ui.fileAnswers.push_back(rb::FolderItem(dir.path().toStdString() + "/" + stem + ".png"));
    std::string question, title;
    std::vector<std::string> clipped;
    Choose(0x21, [&, replace] {
      WhenShown<ConfirmDialog>([&, replace](ConfirmDialog& d) {
        question = d.MessageText()->Text();
        title = d.Title();
        clipped = testsupport::ClippedTexts(d);
        (replace ? d.OKBtn() : d.CancelBtn())->Push();
      });
    });
    int saves = 0;
    ImageSaveCommand::Run(nullptr, "seq", "", [&](const rb::FolderItem& f, int32_t, ProgressWindow&) {
      ++saves;
      EXPECT_EQ(f.Path(), existing.Path());
      return ImageSaveResult::Saved();
    });
    EXPECT_EQ(question, "The image is saved as \"" + stem + ".pct\", which already exists. Replace it?");
    EXPECT_EQ(title, "Save As Image");
    EXPECT_EQ(clipped, std::vector<std::string>{});
    EXPECT_EQ(saves, replace ? 1 : 0);
  }
}

}  // namespace
