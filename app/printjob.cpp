#include "app/printjob.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/app_.h"
#include "app/progresswindow.h"
#include "app/savefailuremessage.h"
#include "framework/graphics.h"
#include "framework/job.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/uiseam.h"
#include "views/g_.h"

namespace {

constexpr int kUnknownResolution = 72;

const char* const kPrinting = "Printing...";

}  // namespace

void PrintJob::TakeStoredSetup(rb::PrinterSetup& setup, const std::string& stored) {
  if (stored.empty()) return;
  setup.SetSetupString(stored);
  if (setup.MaxHorizontalResolution() == -1) {
    setup.SetMaxHorizontalResolution(kUnknownResolution);
    setup.SetMaxVerticalResolution(kUnknownResolution);
  }
}

PrintCommand::PrintCommand(rb::Window* window) : StoppableCommand(window, kPrinting) {}

PrintJob::PrintJob(std::unique_ptr<rb::PrinterGraphics> printer, const std::string& title, PrintCommand& command)
    : printer_(std::move(printer)), command_(command) {
  if (!printer_) return;
  printer_->SetJobName(title);
  // The progress window shows once the print lasts from here, the layout
  // before its first page included.
  command_.Begin();
}

PrintJob::~PrintJob() {
  dismissProgress();
  Finish();
}

rb::Graphics* PrintJob::Graphics() const { return printer_.get(); }

bool PrintJob::PrintPages(int pageCount, const std::function<void(int page)>& drawPage) {
  bool drawn = false;
  {
    // The progress goes when the pages are done, before the job ends (a
    // failure it tells shows alone) and before what the window does after
    // them (the sequence window lays its rows out for the screen again).
    struct Dismissed {
      PrintJob& job;
      ~Dismissed() { job.dismissProgress(); }
    } dismissed{*this};
    try {
      drawn = printChosenPages(pageCount, drawPage);
    } catch (...) {
      if (printer_) printer_->Abort();
      printer_.reset();
      throw;
    }
  }
  return end(drawn) && drawn;
}

bool PrintJob::printChosenPages(int pageCount, const std::function<void(int page)>& drawPage) {
  if (!printer_ || !hasChosenPages(pageCount)) return false;
  const int chosen = chosenPages(pageCount);
  showProgress(0, chosen);
  int printed = 0;
  bool stopped = rb::Job::StopAsked();
  for (const rb::PageRange::Span& span : printer_->Pages().Spans()) {
    const int last = std::min(span.last, pageCount);
    for (int page = std::max(span.first, 1) - 1; page < last && !stopped; ++page) {
      startPage();
      drawPage(page);
      // A PDF that can no longer be written takes no page more.
      if (printer_->Failure()) return false;
      showProgress(++printed, chosen);
      if (printed == chosen) {
        // A stop asked as the last page was drawn (its rows yield) is read;
        // none is taken after it: the print is done, and a stop asked from
        // now on is refused with a bell.
        stopped = rb::Job::StopAsked();
        command_.StopsNoMore();
      }
      // The yield delivers a stop given meanwhile, once the pump's interval
      // has passed: pages that print quicker than that are no reason to
      // deliver events at each.
      rb::YieldToScheduler();
      if (printed < chosen) stopped = rb::Job::StopAsked();
    }
  }
  command_.StopsNoMore();
  return !stopped;
}

void PrintJob::showProgress(int printed, int chosen) {
  if (ProgressWindow* progress = command_.Progress()) progress->SetPagesDone(printed, chosen);
}

int PrintJob::chosenPages(int pageCount) const {
  int chosen = 0;
  for (const rb::PageRange::Span& span : printer_->Pages().Spans()) {
    chosen += std::max(0, std::min(span.last, pageCount) - std::max(span.first, 1) + 1);
  }
  return chosen;
}

bool PrintJob::hasChosenPages(int pageCount) {
  if (!printer_) return false;
  // A first page below 1 counts as 1.
  if (std::max(printer_->Pages().FirstChosen(), 1) <= pageCount) return true;
  // A stop the user gave as the printout was laid out ends the print
  // before it tells anything.
  if (!printer_->Pages().IsEveryPage() && !rb::Job::StopAskedBeforeAQuestion()) {
    // The print ends here: its progress goes first, and the message shows
    // alone.
    dismissProgress();
    rb::MsgBox("The printout has " + rb::GroupedNumber(pageCount) + (pageCount == 1 ? " page." : " pages."));
  }
  return false;
}

void PrintJob::startPage() {
  if (pagesStarted_ > 0) printer_->NextPage();
  ++pagesStarted_;
}

void PrintJob::Finish() { end(true); }

bool PrintJob::end(bool release) {
  if (!printer_) return false;
  const std::unique_ptr<rb::PrinterGraphics> printer = std::move(printer_);
  if (!release || pagesStarted_ == 0) printer->Abort();
  const bool written = printer->End();
  if (const std::optional<std::error_code> why = printer->Failure()) {
    rb::MsgBox(SaveFailureMessage(printer->OutputFile().filename().string(), *why, printer->FailedFolder()));
  }
  return release && written;
}

void PrintJob::dismissProgress() { command_.Dismiss(); }

void PrintJob::RefuseSmallPage() {
  const bool stopped = rb::Job::StopAskedBeforeAQuestion();
  // The progress goes first, and what the job's end tells shows alone.
  dismissProgress();
  end(false);
  if (stopped) return;
  rb::Beep();
  rb::MsgBox("The page is too small to print.");
}

int PrintJob::HeaderLineHeight(rb::Graphics& g, double scale) {
  App_::SetTextFont(&g, App_::SystemFont());
  g.SetTextSize(rb::ToInteger(12 * scale));
  return g.TextHeight();
}

int PrintJob::HeaderHeight(rb::Graphics& g, double scale) { return 2 * HeaderLineHeight(g, scale); }

void PrintJob::DrawHeader(rb::Graphics& g, const std::string& title, int page, int pageCount, double scale) {
  const int band = HeaderHeight(g, scale);
  DrawHeaderAt(g, title, page, pageCount, scale, (band + g.TextHeight()) / 2);
}

void PrintJob::DrawHeaderAt(rb::Graphics& g, const std::string& title, int page, int pageCount, double scale,
                            int baseline) {
  HeaderLineHeight(g, scale);
  const int width = g.Width();
  const std::string text = title + " (" + rb::Str(page + 1) + "/" + rb::Str(pageCount) + ")";
  G_DrawString(&g, text, (width - G_StringWidth(&g, text)) / 2, baseline, 0, 0);
  g.SetTextSize(rb::ToInteger(10 * scale));
  const std::string date = App_::DateText();
  G_DrawString(&g, date, width - G_StringWidth(&g, date + "/"), g.TextHeight(), 0, 0);
}
