#include "framework/printergraphics.h"

#include <QPrinterInfo>

#include "framework/uiseam.h"

namespace rb {

namespace {

int jobsBegun = 0;

PrinterMaker& Maker() {
  static PrinterMaker maker;
  return maker;
}

std::unique_ptr<PrinterGraphics> MakePrinter(const PrinterSetup& setup, const PageRange& range) {
  if (Maker()) return Maker()(setup, range);
  return std::make_unique<PrinterGraphics>(setup, range);
}

}  // namespace

void SetPrinterMaker(PrinterMaker maker) { Maker() = std::move(maker); }

int PrinterGraphics::JobsBegun() { return jobsBegun; }

PrinterGraphics::PrinterGraphics(const PrinterSetup& setup, const PageRange& range)
    : printer_(QPrinter::HighResolution), pages_(range) {
  if (!setup.OutputFile().empty()) {
    outputFile_ = setup.OutputFile();
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(setup.OutputFile()));
  } else if (!setup.PrinterName().empty()) {
    printer_.setPrinterName(QString::fromStdString(setup.PrinterName()));
  }
  printer_.setResolution(setup.HorizontalResolution());
  printer_.setCopyCount(range.copies);
  printer_.setCollateCopies(range.collate);
  printer_.setFullPage(false);
  // A printer is given its own paper of the setup's size, so the job asks
  // for the paper by the name the printer knows it by.
  printer_.setPageLayout(printer_.outputFormat() == QPrinter::NativeFormat
                             ? setup.PageLayoutFor(QPrinterInfo(printer_).supportedPageSizes())
                             : setup.PageLayout());
}

PrinterGraphics::~PrinterGraphics() {
  const bool written = painter_.isActive() && painter_.end();
  if (written && spool_) spool_->Commit();
  // Otherwise the spool goes with the object, and the file stays as it was.
}

bool PrinterGraphics::IsOpen() const {
  if (begun_) return painter_.isActive();
  // Without a printer Qt falls back to PDF output, which needs a file.
  if (printer_.outputFormat() == QPrinter::PdfFormat) return !printer_.outputFileName().isEmpty();
  return printer_.isValid();
}

void PrinterGraphics::SetJobName(const std::string& name) {
  if (!begun_) printer_.setDocName(QString::fromStdString(name));
}

bool PrinterGraphics::Begin() {
  if (aborted_) return false;
  if (!begun_) {
    begun_ = true;
    if (!outputFile_.empty()) {
      spool_.emplace(outputFile_);
      if (!spool_->IsOpen()) return false;
      printer_.setOutputFileName(QString::fromStdString(spool_->TemporaryPath().string()));
    }
    if (painter_.begin(&printer_)) {
      ++jobsBegun;
      ApplyState(painter_);
    }
  }
  return painter_.isActive();
}

void PrinterGraphics::Abort() {
  aborted_ = true;
  if (painter_.isActive()) {
    printer_.abort();
    painter_.end();
  }
  spool_.reset();
}

int PrinterGraphics::Width() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }

int PrinterGraphics::Height() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }

void PrinterGraphics::NextPage() {
  if (Begin()) printer_.newPage();
}

QPainter* PrinterGraphics::BeginPaint() {
  if (!Begin()) return nullptr;
  painter_.save();
  return &painter_;
}

void PrinterGraphics::EndPaint(QPainter* painter) { painter->restore(); }

std::unique_ptr<PrinterGraphics> OpenPrinter(const PrinterSetup& setup) {
  std::unique_ptr<PrinterGraphics> graphics = MakePrinter(setup, PageRange());
  if (!graphics || !graphics->IsOpen()) return nullptr;
  return graphics;
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, Window* parent) {
  PageRange range;
  if (!Ui().PrintDialog(setup, parent, range)) return nullptr;
  std::unique_ptr<PrinterGraphics> graphics = MakePrinter(setup, range);
  if (!graphics || !graphics->IsOpen()) return nullptr;
  return graphics;
}

}  // namespace rb
