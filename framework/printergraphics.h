// PrinterGraphics: the Graphics of a print job, in printer pixels at the
// setup's resolution, (0, 0) at the top-left of the printable area.
// The job reaches the printer only with its first drawing (or NextPage), so
// that measuring alone prints nothing; NextPage starts a new page; the job
// ends (and a PDF is written) at End, or when the object is destroyed,
// unless it was aborted. A PDF is spooled and put in the place of its file
// only when the job ends (PdfSpool), so that a job aborted or failed
// half-way leaves the file as it was; a PDF that cannot be written or put in
// place keeps the reason (Failure) for the one who tells the user.
// OpenPrinter starts a job without a dialog; OpenPrinterDialog asks first
// and gives null when the user cancels.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "framework/graphics.h"
#include "framework/pagerange.h"
#include "framework/pdfspool.h"
#include "framework/printersetup.h"

namespace rb {

class Window;

class PrinterGraphics : public Graphics {
 public:
  PrinterGraphics(const PrinterSetup& setup, const PageRange& range);
  ~PrinterGraphics() override;

  int Width() const override;
  int Height() const override;
  void NextPage() override;
  // The pages the user chose to print.
  const PageRange& Pages() const { return pages_; }
  // The copies the printer makes of the job, and whether each copy's pages
  // come out together (collated) or each page's copies do.
  int CopyCount() const { return printer_.copyCount(); }
  bool CollatesCopies() const { return printer_.collateCopies(); }
  // False when the printer cannot take the job.
  bool IsOpen() const;
  // Names the job: the name the print queue shows and a PDF's title. Takes
  // effect only before the job reaches the printer.
  void SetJobName(const std::string& name);
  // Drops the job: drawing afterwards does nothing. One that has drawn
  // nothing sends nothing to the printer; a PDF leaves its file as it was,
  // whatever was drawn. A queue's job ends there: Qt hands the printer what
  // the job has drawn so far, as its print engines cannot cancel a job.
  void Abort();
  bool IsAborted() const { return aborted_; }
  // Ends the job: its pages go to the printer, a PDF into its file's place.
  // Does nothing more to a job aborted, ended or never begun. False when the
  // job's PDF failed (Failure).
  bool End();
  // Why the job's PDF could not be written or put in place: the error of the
  // step that failed (an empty code where none is known); none while nothing
  // failed. The job draws nothing more once it failed.
  std::optional<std::error_code> Failure() const;
  // The temporary folder a PDF printed in place is written through, when
  // the step that failed was there (PdfSpool::FailedFolder); empty otherwise.
  const std::filesystem::path& FailedFolder() const;
  // The PDF file the job prints to; empty for a printer.
  const std::filesystem::path& OutputFile() const { return outputFile_; }
  // The number of jobs that reached a printer or a file since the program
  // started.
  static int JobsBegun();

 protected:
  QPainter* BeginPaint() override;
  void EndPaint(QPainter* painter) override;

 private:
  // Starts the job at its first drawing; false when it cannot start.
  bool Begin();
  // What the job draws on: the PDF writer of a job to a file, else the
  // printer.
  QPagedPaintDevice& Device();

  // The job's settings, and the printer of a job to a queue.
  QPrinter printer_;
  bool begun_ = false;
  bool aborted_ = false;
  PageRange pages_;
  // The PDF file a job prints to (empty for a printer), the spool the job
  // writes until it ends, and the writer that writes the PDF into it.
  std::filesystem::path outputFile_;
  std::optional<PdfSpool> spool_;
  std::unique_ptr<QPdfWriter> pdf_;
  std::optional<std::error_code> failure_;
  std::filesystem::path failedFolder_;
  // Last, so that it ends before what it draws on goes.
  QPainter painter_;
};

std::unique_ptr<PrinterGraphics> OpenPrinter(const PrinterSetup& setup);
std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, Window* parent = nullptr);

// Makes the job that OpenPrinter and OpenPrinterDialog give: a
// PrinterGraphics on the setup for the pages of the range. A test installs
// a maker whose graphics count the pages instead of printing them;
// an empty maker puts the printer back.
using PrinterMaker = std::function<std::unique_ptr<PrinterGraphics>(const PrinterSetup& setup, const PageRange& range)>;
void SetPrinterMaker(PrinterMaker maker);

}  // namespace rb
