// PrinterSetup: the page layout and printer of print jobs, kept between
// runs as a setup string (our own versioned text, see SetupString).
//
// Sizes are pixels at HorizontalResolution: Width and Height are the
// printable area, PageWidth and PageHeight the paper, PageLeft and PageTop
// the paper's corner relative to the printable area (zero or negative).
// Resolution: 72 dots per inch unless the maximum is raised;
// MaxHorizontalResolution -1 asks for the printer's maximum.
#pragma once

#include <string>

#include <QPageLayout>

namespace rb {

class Window;

class PrinterSetup {
 public:
  PrinterSetup();

  // "ORVPS1" and ";"-separated key=value fields with percent-encoded
  // values: size (points, w x h), paper (the paper's key, "Letter", "A4",
  // or a printer's own), papername (its name as the printer shows it),
  // orient (P or L), margins (points: left, top, right, bottom), printer,
  // maxres (h,v). Setting a string that is not one leaves the setup as it
  // was; unknown fields are ignored, and a string without paper fields
  // takes the standard paper nearest to its size.
  std::string SetupString() const;
  void SetSetupString(const std::string& text);

  // The platform's page setup dialog (through the UI seam); true on OK.
  bool PageSetupDialog(Window* parent = nullptr);

  int Width() const;
  int Height() const;
  int PageWidth() const;
  int PageHeight() const;
  int PageLeft() const;
  int PageTop() const;
  int HorizontalResolution() const;
  int VerticalResolution() const;
  int MaxHorizontalResolution() const { return maxHorizontal_; }
  int MaxVerticalResolution() const { return maxVertical_; }
  void SetMaxHorizontalResolution(int dpi) { maxHorizontal_ = dpi; }
  void SetMaxVerticalResolution(int dpi) { maxVertical_ = dpi; }
  // The resolution the printer reaches at most (the -1 request).
  int PrinterMaxResolution() const;

  const std::string& PrinterName() const { return printerName_; }
  void SetPrinterName(std::string name) { printerName_ = std::move(name); }
  const QPageLayout& PageLayout() const { return layout_; }
  void SetPageLayout(const QPageLayout& layout) { layout_ = layout; }
  // The layout with its paper as one of the sizes a printer offers: the
  // size of the same key, else the first of the same dimensions; the
  // setup's own paper when the printer offers neither.
  QPageLayout PageLayoutFor(const QList<QPageSize>& offered) const;

  // Prints into this PDF file instead of a printer (tests, print to file).
  const std::string& OutputFile() const { return outputFile_; }
  void SetOutputFile(std::string path) { outputFile_ = std::move(path); }

 private:
  QPageLayout layout_;
  std::string printerName_;
  std::string outputFile_;
  int maxHorizontal_ = 72;
  int maxVertical_ = 72;
  // The printer's maximum, asked once per printer name.
  mutable std::string askedPrinter_;
  mutable int askedMaximum_ = 0;
};

}  // namespace rb
