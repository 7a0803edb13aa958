/*
 * Holds the paper, margins, printer and resolution limits of print jobs, writes them as one line
 * of text and reads them back. Reading works on copies that are stored together at the end, so
 * fields missing from the text keep their present values. The pixel measures are computed on each
 * call from the layout and HorizontalResolution, which may in turn ask the printer for its
 * maximum.
 */
#include "framework/printersetup.h"

#include <algorithm>
#include <cmath>

#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include "framework/rbstring.h"
#include "framework/uiseam.h"

namespace rb {

namespace {

constexpr const char* kMagic = "ORVPS1";
constexpr int kPdfMaxResolution = 300;
constexpr double kLargestPagePoints = 14400;  // 200 inches

// Escapes the separators too: a printer called "A;B" is stored as A%3BB and does not split the
// field list.
std::string Encode(const std::string& value) {
  return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

std::string Decode(const std::string& value) {
  return QUrl::fromPercentEncoding(QByteArray::fromStdString(value)).toStdString();
}

// Allows for rounding of less than one point: 595.3 agrees with 595, but 596 does not.
bool SameDimensions(const QSizeF& a, const QSizeF& b) {
  return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

// The paper a stored string names: the standard size of that key when its
// dimensions agree, else a size of its own with the stored name. A string
// written before papers were named gives the standard size nearest to its
// dimensions, as it always did.
QPageSize StoredPaper(const QSizeF& points, const std::string& key, const std::string& name) {
  if (key.empty()) return QPageSize(points, QPageSize::Point);
  for (int id = 0; id < QPageSize::LastPageSize; ++id) {
    const auto standard = static_cast<QPageSize::PageSizeId>(id);
    if (standard != QPageSize::Custom && QPageSize::key(standard).toStdString() == key &&
        SameDimensions(QPageSize::size(standard, QPageSize::Point), points))
      return QPageSize(standard);
  }
  // ExactMatch keeps Qt from replacing the paper with a standard size that is merely close to it.
  return QPageSize(points, QPageSize::Point, QString::fromStdString(name), QPageSize::ExactMatch);
}

}  // namespace

PrinterSetup::PrinterSetup()
    : layout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point) {}

// The size is the paper's own, not turned by the orientation: A4 in landscape still gives its 595
// by 842 points, with orient=L. The output file is not written.
std::string PrinterSetup::SetupString() const {
  const QSizeF size = layout_.pageSize().size(QPageSize::Point);
  const QMarginsF m = layout_.margins(QPageLayout::Point);
  std::string text = kMagic;
  text += ";size=" + Str(size.width()) + "x" + Str(size.height());
  text += ";paper=" + Encode(layout_.pageSize().key().toStdString());
  text += ";papername=" + Encode(layout_.pageSize().name().toStdString());
  text += std::string(";orient=") + (layout_.orientation() == QPageLayout::Landscape ? "L" : "P");
  text += ";margins=" + Str(m.left()) + "," + Str(m.top()) + "," + Str(m.right()) + "," + Str(m.bottom());
  text += ";printer=" + Encode(printerName_);
  text += ";maxres=" + Str(maxHorizontal_) + "," + Str(maxVertical_);
  return text;
}

void PrinterSetup::SetSetupString(const std::string& text) {
  if (NthField(text, ";", 1) != kMagic) return;
  // Every length of the string is in points.
  QPageLayout layout = layout_;
  // setMargins takes its numbers in the layout's units: in a layout kept in millimetres, 18 would
  // otherwise mean 18 mm.
  layout.setUnits(QPageLayout::Point);
  std::string printer = printerName_;
  int maxH = maxHorizontal_, maxV = maxVertical_;
  QSizeF paperSize;
  std::string paperKey, paperName;
  const int count = std::min(CountFields(text, ";"), 64);
  for (int i = 2; i <= count; ++i) {
    const std::string field = NthField(text, ";", i);
    const size_t eq = field.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = field.substr(0, eq);
    const std::string value = field.substr(eq + 1);
    if (key == "size") {
      const double w = Val(NthField(value, "x", 1)), h = Val(NthField(value, "x", 2));
      // A size outside these bounds leaves paperSize invalid, and the present paper then stays
      // even if the text names another.
      if (w >= 1 && h >= 1 && w <= kLargestPagePoints && h <= kLargestPagePoints) paperSize = QSizeF(w, h);
    } else if (key == "paper") {
      paperKey = Decode(value);
    } else if (key == "papername") {
      paperName = Decode(value);
    } else if (key == "orient") {
      layout.setOrientation(value == "L" ? QPageLayout::Landscape : QPageLayout::Portrait);
    } else if (key == "margins") {
      const QMarginsF m(Val(NthField(value, ",", 1)), Val(NthField(value, ",", 2)), Val(NthField(value, ",", 3)),
                        Val(NthField(value, ",", 4)));
      if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0) {
        // In its standard mode QPageLayout refuses margins below its minimum, and a layout taken
        // over from a printer may carry one.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(m);
      }
    } else if (key == "printer") {
      printer = Decode(value);
    } else if (key == "maxres") {
      // -5 becomes -1 and 9600 becomes 4800; 0 to 71 are kept here and raised to 72 by
      // HorizontalResolution.
      maxH = std::clamp(ToInteger(Val(NthField(value, ",", 1))), -1, 4800);
      maxV = std::clamp(ToInteger(Val(NthField(value, ",", 2))), -1, 4800);
    }
  }
  if (paperSize.isValid()) {
    // The margins are set again on the new paper: a smaller paper may have
    // clipped them.
    const QMarginsF margins = layout.margins();
    layout.setPageSize(StoredPaper(paperSize, paperKey, paperName));
    layout.setMargins(margins);
  }
  layout_ = layout;
  printerName_ = printer;
  maxHorizontal_ = maxH;
  maxVertical_ = maxV;
}

QPageLayout PrinterSetup::PageLayoutFor(const QList<QPageSize>& offered) const {
  const QPageSize wanted = layout_.pageSize();
  const QPageSize* chosen = nullptr;
  for (const QPageSize& size : offered) {
    if (size.key() == wanted.key() && size.isEquivalentTo(wanted)) {
      chosen = &size;
      break;
    }
    // A match by size alone is only remembered, since the right key may still follow: for a Letter
    // setup, AnsiA (also 612 x 792 points) gives way to a Letter further down the list.
    if (chosen == nullptr && size.isEquivalentTo(wanted)) chosen = &size;
  }
  QPageLayout layout = layout_;
  if (chosen != nullptr) {
    const QMarginsF margins = layout.margins();
    layout.setPageSize(*chosen);
    layout.setMargins(margins);
  }
  return layout;
}

bool PrinterSetup::PageSetupDialog(Window* parent) { return Ui().PageSetupDialog(*this, parent); }

int PrinterSetup::PrinterMaxResolution() const {
  if (!outputFile_.empty() || printerName_.empty()) return kPdfMaxResolution;
  // Only the last printer asked is remembered, and 0 means none was asked yet; going back to an
  // earlier printer asks again.
  if (askedMaximum_ == 0 || askedPrinter_ != printerName_) {
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(printerName_)), QPrinter::HighResolution);
    askedPrinter_ = printerName_;
    // At least 72, because the callers clamp between 72 and this value, and std::clamp needs a
    // lower bound not above the upper.
    askedMaximum_ = std::max(72, printer.resolution());
  }
  return askedMaximum_;
}

int PrinterSetup::HorizontalResolution() const {
  if (maxHorizontal_ < 0) return PrinterMaxResolution();
  return std::clamp(maxHorizontal_, 72, PrinterMaxResolution());
}

int PrinterSetup::VerticalResolution() const {
  if (maxVertical_ < 0) return PrinterMaxResolution();
  return std::clamp(maxVertical_, 72, PrinterMaxResolution());
}

// In the default setup, at 72 dots per inch, A4 is 595 x 842 pixels, and margins of 18 leave 559 x
// 806.
int PrinterSetup::Width() const { return layout_.paintRectPixels(HorizontalResolution()).width(); }

int PrinterSetup::Height() const { return layout_.paintRectPixels(HorizontalResolution()).height(); }

int PrinterSetup::PageWidth() const { return layout_.fullRectPixels(HorizontalResolution()).width(); }

int PrinterSetup::PageHeight() const { return layout_.fullRectPixels(HorizontalResolution()).height(); }

// The printable area starts one left margin inside the paper, so seen from it the paper's edge is
// at -18 in the default setup.
int PrinterSetup::PageLeft() const { return -layout_.paintRectPixels(HorizontalResolution()).left(); }

int PrinterSetup::PageTop() const { return -layout_.paintRectPixels(HorizontalResolution()).top(); }

}  // namespace rb
