#include "framework/printergraphics.h"

#include <QPrinterInfo>

#include "framework/uiseam.h"

namespace rb {

PrinterGraphics::PrinterGraphics(const PrinterSetup& setup, int firstPage, int lastPage)
    : printer_(QPrinter::HighResolution), firstPage_(firstPage), lastPage_(lastPage) {
  if (!setup.OutputFile().empty()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(setup.OutputFile()));
  } else if (!setup.PrinterName().empty()) {
    printer_.setPrinterName(QString::fromStdString(setup.PrinterName()));
  }
  printer_.setResolution(setup.HorizontalResolution());
  printer_.setFullPage(false);
  printer_.setPageLayout(setup.PageLayout());
  if (painter_.begin(&printer_)) ApplyState(painter_);
}

PrinterGraphics::~PrinterGraphics() {
  if (painter_.isActive()) painter_.end();
}

int PrinterGraphics::Width() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }

int PrinterGraphics::Height() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }

void PrinterGraphics::NextPage() {
  if (painter_.isActive()) printer_.newPage();
}

QPainter* PrinterGraphics::BeginPaint() {
  if (!painter_.isActive()) return nullptr;
  painter_.save();
  return &painter_;
}

void PrinterGraphics::EndPaint(QPainter* painter) { painter->restore(); }

std::unique_ptr<PrinterGraphics> OpenPrinter(const PrinterSetup& setup) {
  auto graphics = std::make_unique<PrinterGraphics>(setup, 1, PageRange().last);
  if (!graphics->IsOpen()) return nullptr;
  return graphics;
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, Window* parent) {
  PageRange range;
  if (!Ui().PrintDialog(setup, parent, range)) return nullptr;
  auto graphics = std::make_unique<PrinterGraphics>(setup, range.first, range.last);
  if (!graphics->IsOpen()) return nullptr;
  return graphics;
}

}  // namespace rb
