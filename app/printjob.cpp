#include "app/printjob.h"

#include <algorithm>

#include "app/app_.h"
#include "framework/graphics.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/uiseam.h"
#include "views/g_.h"

namespace {

constexpr int kUnknownResolution = 72;

}  // namespace

void PrintJob::TakeStoredSetup(rb::PrinterSetup& setup, const std::string& stored) {
  if (stored.empty()) return;
  setup.SetSetupString(stored);
  if (setup.MaxHorizontalResolution() == -1) {
    setup.SetMaxHorizontalResolution(kUnknownResolution);
    setup.SetMaxVerticalResolution(kUnknownResolution);
  }
}

PrintJob::PrintJob(std::unique_ptr<rb::PrinterGraphics> printer, const std::string& title)
    : printer_(std::move(printer)) {
  if (printer_) printer_->SetJobName(title);
}

PrintJob::~PrintJob() { Finish(); }

rb::Graphics* PrintJob::Graphics() const { return printer_.get(); }

bool PrintJob::IsChosen(int page) const { return printer_ && printer_->Pages().Chooses(page + 1); }

bool PrintJob::HasChosenPages(int pageCount) {
  if (!printer_) return false;
  // A first page below 1 counts as 1.
  if (std::max(printer_->Pages().FirstChosen(), 1) <= pageCount) return true;
  if (!printer_->Pages().IsEveryPage()) {
    rb::MsgBox("The printout has " + rb::GroupedNumber(pageCount) + (pageCount == 1 ? " page." : " pages."));
  }
  return false;
}

void PrintJob::StartPage() {
  if (!printer_) return;
  if (pagesStarted_ > 0) printer_->NextPage();
  ++pagesStarted_;
}

void PrintJob::Finish() {
  if (!printer_) return;
  if (pagesStarted_ == 0) printer_->Abort();
  printer_.reset();
}

void PrintJob::RefuseSmallPage() {
  if (printer_) printer_->Abort();
  printer_.reset();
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
