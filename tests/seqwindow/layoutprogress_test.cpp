// The sequence window's layouts of a long sequence (a new result from its
// list window, another line width, show mode or set of markers) take
// seconds on a genome: each runs under a progress window that shows once it
// lasts, so that the user is told why his input is refused. A layout cannot
// stop: an Escape on its progress window rings, and the layout goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QTest>

#include "app/progresswindow.h"
#include "framework/job.h"
#include "framework/littlearrows.h"
#include "framework/pushbutton.h"
#include "framework/scheduler.h"
#include "framework/statictext.h"
#include "seqwindow/getlinewidthdialog.h"
#include "seqwindow/strandrows.h"
#include "support/runningclock.h"
#include "support/timerturns.h"
#include "support/whenshown.h"
#include "windowfixture.h"

namespace {

using seqtest::SequenceWindowTest;
using testsupport::ShownDialog;
using testsupport::WhenShown;

class LayoutProgress : public SequenceWindowTest {};

TEST_F(LayoutProgress, ALongLayoutShowsItsProgressWhichRefusesAStop) {
  struct Case {
    const char* name;
    std::function<void(SequenceWdw&)> layOut;
    std::function<bool(const SequenceWdw&)> laidOut;
  };
  const Case cases[] = {
      {"a new result from the list window", [this](SequenceWdw& w) { w.SetResult(sequence, nullptr); },
       [](const SequenceWdw& w) { return w.Data() != nullptr && w.Data()->GetCount() > 8 * 1024; }},
      {"Set Line Width",
       [](SequenceWdw& w) {
         WhenShown<GetLineWidthDialog>([](GetLineWidthDialog& d) {
           d.NumberControl()->PressUp();
           d.OKBtn()->Push();
         });
         w.HandleMenu("ViewSetLineWidth", -1);
       },
       [](const SequenceWdw& w) { return w.LineWidth() == 110; }},
      {"a show mode", [this](SequenceWdw& w) { app.ChooseShortcut("Ctrl+3", &w); },
       [](const SequenceWdw& w) { return w.ShowMode() == ShowModeORF; }},
      {"the list window's markers",
       [this](SequenceWdw& w) {
         owner.markers = {500, 300000};
         w.SetupMarker(true);
       },
       [](const SequenceWdw& w) { return w.Markers().size() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.markers.clear();
    SequenceWdw* w = Open(400000);
    std::string shown;
    bool timersTurned = false;
    bool looked = false;
    rb::SetEventPump(
        [&] {
          if (looked || !rb::Job::RunsFor(w)) return;
          looked = true;
          // The progress window's moment has come (the clock runs on): its
          // timer shows it at the turn the layout's yields give it.
          timersTurned = ProcessTimerTurns();
          if (ProgressWindow* progress = ShownDialog<ProgressWindow>()) {
            shown = progress->Message()->Text();
            QTest::keyClick(progress, Qt::Key_Escape);
          }
        },
        0);
    const int beeps = ui.beeps;
    {
      const testsupport::RunningClock clock;
      c.layOut(*w);
    }
    rb::SetEventPump(nullptr);
    ASSERT_TRUE(looked) << "the layout never yielded";
    EXPECT_TRUE(timersTurned);
    EXPECT_EQ(shown, "Laying out...") << "no progress window showed as the layout lasted";
    EXPECT_EQ(ui.beeps, beeps + 1) << "the Escape was not refused with one bell";
    EXPECT_TRUE(c.laidOut(*w)) << "the layout did not go on to its end";
    EXPECT_EQ(ShownDialog<ProgressWindow>(), nullptr) << "the progress window stayed after the layout";
    w->Close();
  }
}

}  // namespace
