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

PrinterGraphics::~PrinterGraphics() { End(); }

bool PrinterGraphics::End() {
  if (painter_.isActive()) {
    painter_.end();
    // The writer has written the PDF's last bytes into the spool.
    if (spool_ && !aborted_) spool_->Commit();
  }
  if (spool_) {
    // Kept once the spool goes.
    failure_ = Failure();
    failedFolder_ = spool_->FailedFolder();
    pdf_.reset();
    spool_.reset();
  }
  return !Failure();
}

std::optional<std::error_code> PrinterGraphics::Failure() const {
  if (failure_) return failure_;
  if (spool_) return spool_->Failure();
  return std::nullopt;
}

const std::filesystem::path& PrinterGraphics::FailedFolder() const {
  return spool_ ? spool_->FailedFolder() : failedFolder_;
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
  if (aborted_ || Failure()) return false;
  if (!begun_) {
    begun_ = true;
    if (!outputFile_.empty()) {
      spool_.emplace(outputFile_);
      if (spool_->Failure()) return false;
      // The writer of the printer's PDF, on the printer's settings, writing
      // into the spool: its bytes are the printer's own.
      pdf_ = std::make_unique<QPdfWriter>(&*spool_);
      pdf_->setPdfVersion(printer_.pdfVersion());
      pdf_->setTitle(printer_.docName());
      pdf_->setCreator(printer_.creator());
      pdf_->setResolution(printer_.resolution());
      pdf_->setPageLayout(printer_.pageLayout());
    }
    if (painter_.begin(&Device())) {
      ++jobsBegun;
      ApplyState(painter_);
    }
  }
  return painter_.isActive() && !Failure();
}

QPagedPaintDevice& PrinterGraphics::Device() {
  if (pdf_) return *pdf_;
  return printer_;
}

void PrinterGraphics::Abort() {
  aborted_ = true;
  // What the writer writes as it ends goes nowhere.
  if (spool_) spool_->Abandon();
  if (painter_.isActive()) {
    if (!pdf_) printer_.abort();
    painter_.end();
  }
}

int PrinterGraphics::Width() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }

int PrinterGraphics::Height() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }

void PrinterGraphics::NextPage() {
  if (Begin()) Device().newPage();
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
