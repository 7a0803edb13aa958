// The preferences file: first run, round trip, a damaged file moved aside,
// a failed write that keeps the old file, and the colour services.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "foundation/cbinaryfileiostream.h"
#include "foundation/cmultiobject.h"
#include "foundation/objectmanager.h"
#include "framework/safesave.h"
#include "imageexport/cimagepref.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw.h"
#include "listwindow/clistwindowpref.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw.h"
#include "support/yieldsweep.h"

namespace fs = std::filesystem;

namespace {

constexpr char kNotSavedMessage[] = "The preferences file GRESHAVO.pref cannot be read: settings will not be saved.";

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove(File());
    for (const char* suffix : {".bad", ".bad.1", ".bad.2"}) fs::remove(File().string() + suffix);
    app.SetPreferenceClasses({std::make_shared<CListWindowPref>(), std::make_shared<CSequenceWdwPref>(),
                              std::make_shared<CInfoWdwPref>(), std::make_shared<CImagePref>()});
    app.registerAllClasses();
  }
  void TearDown() override { rb::SetSafeSaveFailureCountdown(0); }
  fs::path File() const { return app.PreferencesFile().Path(); }

  rb::UiRecorder ui;
  App app;
};

TEST_F(Preferences, TheFileLiesInTheConfigFolderUnderItsName) {
  EXPECT_EQ(File().filename(), "GRESHAVO.pref");
  EXPECT_EQ(File().parent_path(), fs::path(qgetenv("XDG_CONFIG_HOME").toStdString()));
}

TEST_F(Preferences, AFirstRunGivesDefaultsAndAFlushWritesATreeThatReadsBack) {
  app.loadPreferences();
  EXPECT_EQ(app.GetMetColor(), rb::RGB(238, 0, 255));
  EXPECT_EQ(app.Get5bpColor(), rb::RGB(255, 51, 0));
  EXPECT_FALSE(fs::exists(File()));

  app.SetMetColor(rb::RGB(1, 2, 3));
  EXPECT_EQ(app.GetMetColor(), rb::RGB(1, 2, 3)) << "a colour set is seen before any write";
  auto listPref = std::make_shared<CListWindowPref>();
  listPref->Initialize();
  listPref->SetData("SortType", rb::Variant(int32_t(2)));
  app.GetPreferences()->SetData("ListWindow", rb::Variant(listPref));
  app.FlushPreferences();
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_TRUE(ui.messages.empty());

  App next;
  next.loadPreferences();
  EXPECT_EQ(next.GetMetColor(), rb::RGB(1, 2, 3));
  EXPECT_EQ(next.Get5bpColor(), rb::RGB(255, 51, 0));
  auto read = next.GetPreferences()->GetData("ListWindow").ObjectAs<CListWindowPref>();
  ASSERT_NE(read, nullptr) << "the window's own class comes back";
  int32_t sort = 0;
  EXPECT_TRUE(read->GetInt("SortType", sort));
  EXPECT_EQ(sort, 2);
}

TEST_F(Preferences, EveryWindowsSettingsComeBackUnderTheirKeyAsTheirOwnClass) {
  struct Owner {
    const char* key;
    std::shared_ptr<CMultiObject> settings;
  };
  const std::vector<Owner> owners = {{"ListWindow", std::make_shared<CListWindowPref>()},
                                     {"SequenceWindow", std::make_shared<CSequenceWdwPref>()},
                                     {"InfoWdwPref", std::make_shared<CInfoWdwPref>()},
                                     {"ImageSettings", std::make_shared<CImagePref>()}};
  app.loadPreferences();
  for (const Owner& owner : owners) {
    owner.settings->Initialize();
    owner.settings->SetData("Marker", rb::Variant(std::string(owner.key)));
    app.GetPreferences()->SetData(owner.key, rb::Variant(owner.settings));
  }
  app.FlushPreferences();

  App next;
  next.loadPreferences();
  for (const Owner& owner : owners) {
    SCOPED_TRACE(owner.key);
    auto read = next.GetPreferences()->GetData(owner.key).ObjectAs<CMultiObject>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetObjectName(), owner.settings->GetObjectName());
    rb::Variant marker;
    ASSERT_TRUE(read->GetData("Marker", marker));
    EXPECT_EQ(marker.StringValue(), owner.key);
  }
}

// Each damaged file is moved aside byte for byte, defaults are used without
// a message, and the next write makes a fresh file beside the copy.
TEST_F(Preferences, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
  const char* fixtures[] = {
      "damaged.pref",               // random bytes
      "negative_entry_count.pref",  // a tree claiming -1 entries
      "negative_alias_count.pref",  // a tree claiming -5 aliases
      "not_a_tree.pref",            // a plain object, not a preferences tree
  };
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    fs::remove(File().string() + ".bad");
    fs::copy_file(TestData(fixture), File(), fs::copy_options::overwrite_existing);
    const std::string damaged = Bytes(File());
    app.SetMetColor(rb::RGB(9, 9, 9));
    app.loadPreferences();
    EXPECT_EQ(app.GetMetColor(), rb::RGB(238, 0, 255));
    EXPECT_FALSE(fs::exists(File()));
    ASSERT_TRUE(fs::exists(File().string() + ".bad"));
    EXPECT_EQ(Bytes(File().string() + ".bad"), damaged);
    EXPECT_TRUE(ui.messages.empty());
    app.FlushPreferences();
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(Bytes(File().string() + ".bad"), damaged);
    fs::remove(File());
  }
}

TEST_F(Preferences, LaterDamagedFilesAreKeptBesideTheEarlierOnes) {
  const std::vector<std::string> damaged = {Bytes(TestData("damaged.pref")), "not a preferences file at all",
                                            std::string("\0\0\0\x07junk", 8)};
  for (const std::string& bytes : damaged) {
    std::ofstream(File(), std::ios::binary) << bytes;
    app.loadPreferences();
    EXPECT_FALSE(fs::exists(File()));
  }
  EXPECT_EQ(Bytes(File().string() + ".bad"), damaged[0]);
  EXPECT_EQ(Bytes(File().string() + ".bad.1"), damaged[1]);
  EXPECT_EQ(Bytes(File().string() + ".bad.2"), damaged[2]);
}

// A file that is there but cannot be read is never replaced: the user's
// settings may be in it. The user hears once that settings will not be
// saved, and no save of the run touches the file.
TEST_F(Preferences, AFileThatCannotBeReadIsNeverReplaced) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool needsPermissions;
  };
  const Case cases[] = {
      {"no read permission",
       [this] {
         std::ofstream(File(), std::ios::binary) << Bytes(TestData("../foundation/metcolor_store.pref"));
         fs::permissions(File(), fs::perms::none);
       },
       true},
      {"a folder of that name", [this] { fs::create_directory(File()); }, false},
  };
  const bool permissionsHold = geteuid() != 0;  // root reads whatever the modes say
  for (const Case& c : cases) {
    if (c.needsPermissions && !permissionsHold) continue;
    SCOPED_TRACE(c.name);
    c.make();
    const fs::file_status before = fs::status(File());
    ui.messages.clear();
    app.loadPreferences();
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNotSavedMessage});
    app.SetMetColor(rb::RGB(1, 2, 3));
    app.FlushPreferences();
    app.Quit();
    EXPECT_EQ(ui.messages.size(), 1u) << "told once";
    EXPECT_EQ(fs::status(File()).type(), before.type());
    EXPECT_EQ(fs::status(File()).permissions(), before.permissions());
    EXPECT_FALSE(fs::exists(File().string() + ".bad"));
    fs::permissions(File(), fs::perms::owner_all);
    fs::remove_all(File());
  }
}

TEST_F(Preferences, AWriteThatFailsAtAnyStepKeepsTheOldFileAndSaysSo) {
  app.loadPreferences();
  int failures = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    app.SetMetColor(rb::RGB(10, 20, 30));
    app.FlushPreferences();
    const std::string saved = Bytes(File());
    app.SetMetColor(rb::RGB(200, 100, 50));
    ui.messages.clear();
    rb::SetSafeSaveFailureCountdown(step);
    app.FlushPreferences();
    const bool fired = rb::SafeSaveFailureFired();
    rb::SetSafeSaveFailureCountdown(0);
    if (!fired) break;
    ++failures;
    EXPECT_EQ(Bytes(File()), saved);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The preferences could not be saved."});
  }
  EXPECT_GE(failures, 3) << "creating, writing, closing and renaming can each fail";
  App next;
  next.loadPreferences();
  EXPECT_EQ(next.GetMetColor(), rb::RGB(200, 100, 50)) << "the write that did not fail went through";
}

// A folder that cannot be written fails the save at a window's close and
// again at quit: one message for the run, a new one after a save succeeded.
TEST_F(Preferences, ARunOfFailedSavesIsReportedOnce) {
  app.loadPreferences();
  const auto flush = [this](bool fail) {
    rb::SetSafeSaveFailureCountdown(fail ? 1 : 0);
    app.FlushPreferences();
    rb::SetSafeSaveFailureCountdown(0);
  };
  flush(true);
  flush(true);
  flush(true);
  EXPECT_EQ(ui.messages.size(), 1U);
  flush(false);
  EXPECT_EQ(ui.messages.size(), 1U);
  flush(true);
  flush(true);
  EXPECT_EQ(ui.messages, std::vector<std::string>(2, "The preferences could not be saved."));
}

TEST_F(Preferences, QuittingWritesTheFileOnceEvenWithNoWindowOpened) {
  app.loadPreferences();
  app.Quit();
  ASSERT_TRUE(fs::exists(File()));
  fs::remove(File());
  app.Event_Close();  // the event loop's end after a quit writes nothing more
  app.Quit();
  EXPECT_FALSE(fs::exists(File()));
}

// A window's close writes the preferences with no event delivered half-way:
// a sequence window that the window manager closes while the information
// window's close writes them still leaves its size in the file.
TEST_F(Preferences, AWindowClosedWhileAnotherClosesLeavesItsSizeInTheFile) {
  app.loadPreferences();
  // The size an earlier sequence window stored leads the file.
  const std::shared_ptr<CSequenceWdwPref> stored = SequenceWdwPrefIn(*app.GetPreferences());
  stored->SetData("Width", rb::Variant(int32_t{300}));
  stored->SetData("Height", rb::Variant(int32_t{200}));
  auto* info = new InformationWdw();
  QPointer<SequenceWdw> sequence = new SequenceWdw();
  sequence->SetSize(480, 260);
  testsupport::YieldSweep sweep(info, {{"the window manager closes the sequence window", [&sequence] {
                                          if (sequence) sequence->close();
                                        }}});
  info->Close();
  sweep.Stop();
  if (sequence && !sequence->IsClosing()) sequence->close();  // no yield came: it closes after
  ASSERT_TRUE(sequence.isNull() || sequence->IsClosing());

  App next;
  next.loadPreferences();
  const auto read = next.GetPreferences()->GetData("SequenceWindow").ObjectAs<CMultiObject>();
  ASSERT_NE(read, nullptr);
  int32_t width = 0, height = 0;
  EXPECT_TRUE(read->GetInt("Width", width));
  EXPECT_TRUE(read->GetInt("Height", height));
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 260);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Preferences, AColourKeyHoldingSomethingElseGivesTheDefault) {
  app.loadPreferences();
  app.GetPreferences()->SetData("5bp", rb::Variant(int32_t(0x112233)));
  EXPECT_EQ(app.Get5bpColor(), rb::RGB(255, 51, 0));
}

}  // namespace
