// The small utilities: counters, the file-name filter, the monospace test
// and font list, the number field, and the auto-hide thread.
#include <climits>
#include <map>

#include <gtest/gtest.h>

#include <QTest>

#include "foundation/autonumber.h"
#include "foundation/cfixedfont.h"
#include "foundation/cwdwautoclosethread.h"
#include "foundation/misc_.h"
#include "foundation/numberedit.h"
#include "framework/exceptions.h"
#include "framework/picture.h"
#include "framework/scheduler.h"
#include "support/inputmethodtext.h"
#include "support/timerturns.h"

namespace {

// The counter holds the number it will give next, so a new step shows one call late: 3 was already
// waiting when the step became 5, and 8 follows. 13 is then waiting, and SkipNext moves it on to
// 18.
TEST(UtilitiesAutoNumber, CountsStepsAndSkips) {
  AutoNumber counter;
  EXPECT_EQ(counter.GetNextNumber(), 1);
  EXPECT_EQ(counter.GetNextNumber(), 2);
  counter.SetAddNumber(5);
  EXPECT_EQ(counter.GetNextNumber(), 3);
  EXPECT_EQ(counter.GetNextNumber(), 8);
  counter.SkipNext();
  EXPECT_EQ(counter.GetNextNumber(), 18);

  counter.SetNextNumber(INT32_MAX);
  // Changing the step leaves the waiting number alone, so INT32_MAX itself is still given before
  // the wrap.
  counter.SetAddNumber(1);
  EXPECT_EQ(counter.GetNextNumber(), INT32_MAX);
  EXPECT_EQ(counter.GetNextNumber(), INT32_MIN);  // wraps
}

TEST(UtilitiesFilenameFilter, ReplacesSlashesColonsAndControlCharacters) {
  // Dots stay, so "../" becomes ".._". Tab, carriage return and 0x7F each become one underscore,
  // while bytes above 0x7F pass, which keeps UTF-8 characters whole.
  const std::pair<std::string, std::string> cases[] = {
      {"Map pBR322.txt", "Map pBR322.txt"},
      {"a/b:c", "a_b_c"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"tab\there\rcr\x7f", "tab_here_cr_"},
      {"\xE9\x85\xB5\xE7\xB4\xA0", "\xE9\x85\xB5\xE7\xB4\xA0"},  // UTF-8 kept
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Misc_::FilenameFilter(name), expected) << name;
}

// A proposed name fits the system's limit of 255 bytes with its suffix
// whole, and is never cut inside a character.
TEST(UtilitiesProposedFileName, ALongNameLosesItsEndOnACharacterBoundaryAndKeepsTheSuffix) {
  const std::string e = "\xC3\xA9";          // two bytes
  const std::string kanji = "\xE9\x85\xB5";  // three bytes
  struct Case {
    const char* name;
    std::string record;
    std::string suffix;
    std::string proposed;
  };
  // The room for the record's name is 255 bytes less the suffix: 247 beside the eight bytes of
  // "_Map.txt" or "_Seq.png", 245 beside the ten of "_NoMap.txt". The "filtered" row shows that
  // forbidden characters are replaced here too.
  const Case cases[] = {
      {"short", "pBR322", "_Map.txt", "pBR322_Map.txt"},
      {"filtered", "a/b:c", "_Seq.png", "a_b_c_Seq.png"},
      {"exactly the limit", std::string(247, 'a'), "_Map.txt", std::string(247, 'a') + "_Map.txt"},
      {"one byte over", std::string(248, 'a'), "_Map.txt", std::string(247, 'a') + "_Map.txt"},
      {"ten thousand letters", std::string(10000, 'a'), "_Seq.png", std::string(247, 'a') + "_Seq.png"},
      // 247 bytes of room: 123 two-byte characters, the 124th would split.
      {"two-byte characters",
       [&] {
         std::string s;
         for (int i = 0; i < 5000; ++i) s += e;
         return s;
       }(),
       "_Map.txt",
       [&] {
         // 123 characters take 246 bytes, 254 with the suffix: one byte of the limit stays unused
         // rather than holding half a character.
         std::string s;
         for (int i = 0; i < 123; ++i) s += e;
         return s + "_Map.txt";
       }()},
      // 245 bytes of room: 81 three-byte characters, the 82nd would split.
      {"three-byte characters",
       [&] {
         std::string s;
         for (int i = 0; i < 3000; ++i) s += kanji;
         return s;
       }(),
       "_NoMap.txt",
       [&] {
         // 81 characters take 243 bytes, 253 with the suffix.
         std::string s;
         for (int i = 0; i < 81; ++i) s += kanji;
         return s + "_NoMap.txt";
       }()},
  };
  for (const Case& c : cases) {
    const std::string proposed = Misc_::ProposedFileName(c.record, c.suffix);
    EXPECT_EQ(proposed, c.proposed) << c.name;
    // An upper bound only, since a cut on a character boundary can leave the name a byte or two
    // short of the limit.
    EXPECT_LE(proposed.size(), Misc_::kMaxFileNameBytes) << c.name;
  }
}

// Widths answered from a table instead of fonts: name -> size -> probe -> width.
class TableFixedFont : public CFixedFont {
 public:
  // Looking up a missing entry creates it with width 0, so a font left out of the table would
  // measure the same for every probe and pass as fixed. Tests must fill in each size that will be
  // measured.
  std::map<std::string, std::map<int, std::map<char, int>>> widths;
  std::vector<std::string> fontNames;
  int measurements = 0;

  // Only the first character of the text picks the width; the graphics is not used.
  int getFontWidth(rb::Graphics*, const std::string& font, int size, const std::string& text) override {
    ++measurements;
    return widths[font][size][text[0]];
  }

 protected:
  std::vector<std::string> InstalledFonts() const override { return fontNames; }
};

TEST(UtilitiesFixedFont, TestStopsAtTheFirstDifference) {
  struct Case {
    const char* font;
    int blank9, o9, i9, blank33, o33, i33;
    bool fixed;
    int measurements;
  };
  // The expected counts follow from the order blank, O, i at size 9 and then at 33. OWide differs
  // at the second probe, INarrow at the third, LargeOnly at the O of size 33, the fifth; only a
  // fixed font takes all six.
  const Case cases[] = {
      {"Mono", 120, 120, 120, 400, 400, 400, true, 6},
      {"OWide", 120, 160, 60, 400, 500, 200, false, 2},
      {"INarrow", 120, 120, 60, 400, 400, 400, false, 3},
      {"LargeOnly", 120, 120, 120, 400, 420, 400, false, 5},
  };
  rb::Picture picture(10, 10, 1);
  for (const Case& c : cases) {
    TableFixedFont fonts;
    fonts.widths[c.font][9] = {{' ', c.blank9}, {'O', c.o9}, {'i', c.i9}};
    fonts.widths[c.font][33] = {{' ', c.blank33}, {'O', c.o33}, {'i', c.i33}};
    EXPECT_EQ(fonts.IsFixedFont(picture.Graphics(), c.font), c.fixed) << c.font;
    EXPECT_EQ(fonts.measurements, c.measurements) << c.font;
  }
}

TEST(UtilitiesFixedFont, ListIsBuiltOnceInTheSystemOrder) {
  TableFixedFont fonts;
  fonts.fontNames = {"Zeta Mono", "Sans", "Alpha Mono"};
  // Both sizes are filled for the fixed fonts. Sans gets size 9 alone, because its O already
  // differs from its blank there and size 33 is never reached.
  for (const char* mono : {"Zeta Mono", "Alpha Mono"})
    for (int size : {9, 33}) fonts.widths[mono][size] = {{' ', size}, {'O', size}, {'i', size}};
  fonts.widths["Sans"][9] = {{' ', 60}, {'O', 180}, {'i', 40}};
  EXPECT_EQ(fonts.GetCount(), 2);
  // The first GetCount has measured the fonts. An unchanged count after the second shows that the
  // list was kept, not built again.
  const int measured = fonts.measurements;
  EXPECT_EQ(fonts.GetCount(), 2);
  EXPECT_EQ(fonts.measurements, measured);
  // Zeta stays ahead of Alpha: the list follows the order of the installed fonts and is not sorted
  // by name.
  EXPECT_EQ(fonts.GetFont(0), "Zeta Mono");
  EXPECT_EQ(fonts.GetFont(1), "Alpha Mono");
  EXPECT_THROW(fonts.GetFont(2), rb::OutOfBoundsException);
  EXPECT_THROW(fonts.GetFont(-1), rb::OutOfBoundsException);
}

TEST(UtilitiesFixedFont, InstalledFontsAreMeasured) {
  CFixedFont fonts;
  rb::Picture picture(10, 10, 1);
  EXPECT_TRUE(fonts.IsFixedFont(picture.Graphics(), "Monaco"));   // DejaVu Sans Mono
  EXPECT_FALSE(fonts.IsFixedFont(picture.Graphics(), "System"));  // DejaVu Sans
  // The test leaves the graphics at the size it measured last, so 9 shows that size 33 was never
  // tried.
  EXPECT_EQ(picture.Graphics()->TextSize(), 9);                   // stopped at size 9
  bool listsMono = false;
  for (int i = 0; i < fonts.GetCount(); ++i) listsMono = listsMono || fonts.GetFont(i) == "DejaVu Sans Mono";
  EXPECT_TRUE(listsMono);
}

TEST(UtilitiesNumberEdit, LetsDigitsAndEditingKeysThrough) {
  rb::Window window(200, 100, "Numbers");
  auto* field = new NumberEdit(&window, "Field", 10, 10, 100, 22);
  window.RaiseOpen();
  window.Show();
  // Of the six characters typed only the two digits arrive.
  QTest::keyClicks(field, "7-a.5 ");
  EXPECT_EQ(field->Text(), "75");
  // A superscript one is a digit to Unicode but not one of 0 to 9. It comes as committed text
  // instead of a key press, and that way in has to be filtered as well.
  testsupport::Committed(*field, "\u00b9");  // a dead key's
  testsupport::Committed(*field, "3");
  EXPECT_EQ(field->Text(), "753");
  field->SetText("75");
  // The cursor moves between 7 and 5, so Backspace removes the 7. Both keys must pass the filter
  // for "5" to be left.
  QTest::keyClick(field, Qt::Key_Left);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->Text(), "5");
  field->SetText("x-1");  // set by code: not filtered
  EXPECT_EQ(field->Text(), "x-1");

  field->SetText("");
  // A handler that returns true swallows the key, so 3 is lost although the filter itself would
  // let it through; the other digits still arrive.
  field->KeyDown = [](const std::string& key) { return key == "3"; };
  QTest::keyClicks(field, "1234");
  EXPECT_EQ(field->Text(), "124");
}

TEST(UtilitiesNumberEdit, KeyFilterPassesExactlyTheEditingAndNavigationCodes) {
  rb::Window window(200, 100, "Numbers");
  auto* field = new NumberEdit(&window, "Field", 10, 10, 100, 22);
  // `swallowed` is the value Event_KeyDown returns: true stops the key, false lets the field have
  // it. Home and page down are stopped, although the arrows pass.
  const struct {
    const char* name;
    std::string key;
    bool swallowed;
  } cases[] = {
      {"0", "0", false},         {"9", "9", false},
      {"Enter", "\x03", false},  {"Backspace", "\x08", false},
      {"Tab", "\t", false},      {"Return", "\r", false},
      {"Escape", "\x1B", false}, {"left", "\x1C", false},
      {"right", "\x1D", false},  {"up", "\x1E", false},
      {"down", "\x1F", false},   {"forward delete", "\x7F", false},
      {"minus", "-", true},      {"point", ".", true},
      {"blank", " ", true},      {"letter", "a", true},
      {"Home", "\x01", true},    {"page down", "\x0C", true},
  };
  // Called directly, so the answer depends neither on the keyboard focus nor on how Qt's key
  // events are turned into these codes.
  for (const auto& c : cases) EXPECT_EQ(field->Event_KeyDown(c.key), c.swallowed) << c.name;
}

// A clock the test moves by hand, in ticks.
class FakeClock {
 public:
  FakeClock() {
    // A tick is a sixtieth of a second, the clock is in microseconds. The division rounds down, so
    // 1 is added to let a conversion back reach the same tick: 1000 ticks give 16666666, which
    // would come back as 999, while 16666667 gives 1000.
    rb::SetClockSource([this] { return ticks * 1000000 / 60 + 1; });
  }
  // The installed source refers to this object, so it has to be taken out before the object goes.
  ~FakeClock() { rb::SetClockSource({}); }
  int64_t ticks = 1000;
};

class RecordingThread : public CWdwAutoCloseThread {
 public:
  using CWdwAutoCloseThread::CWdwAutoCloseThread;
  // Run inside Event_Run, so a test can move the clock or cancel the thread in the middle of the
  // work.
  std::function<void()> work;
  std::vector<std::string> log;

 protected:
  void Event_Run() override {
    log.push_back("run");
    if (work) work();
  }
  // Logged to show that the end is reported once, after the work, for a cancelled thread too.
  void Event_EndRun() override { log.push_back("end"); }
};

// A turn of the thread's timer: the work, or a test of the moved clock.
void Pump() { ASSERT_TRUE(ProcessTimerTurns()); }

class UtilitiesAutoHide : public ::testing::Test {
 protected:
  void SetUp() override {
    window = new rb::Window(100, 50, "Splash", rb::Window::kModal);
    window->Show();
  }
  // Each test's thread is a local of the test body and is gone by now, so the window it was given
  // outlives it.
  void TearDown() override { delete window; }
  FakeClock clock;
  rb::Window* window = nullptr;
};

TEST_F(UtilitiesAutoHide, HidesTheWindowTheWaitAfterTheWorkEnds) {
  RecordingThread thread(window, 5);
  // The wait of 5 seconds is 300 ticks. Had it counted from the start, these 1000 ticks would have
  // used it up and the window would be hidden at the 299 check below.
  thread.work = [&] { clock.ticks += 1000; };  // long work: the wait counts from its end
  thread.Run();
  Pump();
  EXPECT_EQ(thread.CurrentState(), CWdwAutoCloseThread::kWaiting);
  clock.ticks += 299;
  Pump();
  EXPECT_TRUE(window->Visible());
  // The 300th tick: the wait ends when the full time is reached, not one tick later.
  clock.ticks += 1;
  Pump();
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(thread.log, (std::vector<std::string>{"run", "end"}));
}

TEST_F(UtilitiesAutoHide, CancelDuringWorkOrWaitHidesNothing) {
  for (bool duringWork : {true, false}) {
    RecordingThread thread(window, 5);
    // Cancelling from inside the work lets it finish; the thread then ends without entering the
    // wait, so one turn is enough. When cancelled during the wait it takes a further turn to end.
    if (duringWork) thread.work = [&] { thread.Cancel(); };
    thread.Run();
    Pump();
    if (!duringWork) {
      EXPECT_EQ(thread.CurrentState(), CWdwAutoCloseThread::kWaiting);
      thread.Cancel();
      Pump();
    }
    EXPECT_EQ(thread.CurrentState(), CWdwAutoCloseThread::kEnded) << duringWork;
    // Far beyond the 300 ticks of the wait, so a hide that was still pending would show here.
    clock.ticks += 1000;
    Pump();
    EXPECT_TRUE(window->Visible()) << duringWork;
    EXPECT_EQ(thread.log, (std::vector<std::string>{"run", "end"})) << duringWork;
  }
}

TEST_F(UtilitiesAutoHide, ZeroSecondsHidesAsSoonAsTheWorkEnds) {
  RecordingThread thread(window, 0);
  thread.Run();
  // The same turn that does the work hides the window; no second turn and no move of the clock is
  // needed.
  Pump();
  EXPECT_FALSE(window->Visible());
}

TEST_F(UtilitiesAutoHide, CloseHidesAtOnceAndTheThreadThenHidesNothing) {
  RecordingThread thread(window, 5);
  thread.Close();
  EXPECT_FALSE(window->Visible());
  // Shown again on purpose, so that a later hide by the thread could be seen. After Close, Run
  // still comes to its end but leaves the window alone, even once the wait would have passed.
  window->Show();
  thread.Run();
  Pump();
  clock.ticks += 1000;
  Pump();
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(thread.CurrentState(), CWdwAutoCloseThread::kEnded);
}

}  // namespace
