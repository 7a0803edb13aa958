#include "framework/qtuiseam.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QUrl>

#include "framework/dialogplacement.h"
#include "framework/filetype.h"
#include "framework/job.h"
#include "framework/keyboardhandback.h"
#include "framework/pagelistprintdialog.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/window.h"

namespace rb {

namespace {

QWidget* Owner(Window* parent) {
  if (parent != nullptr) return parent;
  return Window::FrontWindow();
}

QString Filters(const std::string& filter) {
  QStringList list;
  for (const std::string& one : FileType::DialogFilters(filter)) list << QString::fromStdString(one);
  return list.join(";;");
}

// A printer set up as `setup` says, for the dialogs to edit.
void Configure(QPrinter& printer, const PrinterSetup& setup) {
  if (!setup.OutputFile().empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(setup.OutputFile()));
  } else if (!setup.PrinterName().empty()) {
    printer.setPrinterName(QString::fromStdString(setup.PrinterName()));
  }
  printer.setPageLayout(printer.outputFormat() == QPrinter::NativeFormat
                            ? setup.PageLayoutFor(QPrinterInfo(printer).supportedPageSizes())
                            : setup.PageLayout());
}

// Qt's page setup pane opens on the printer's default paper whatever paper
// its printer was given (a queue's pane lists the queue's papers and picks
// its default), and OK then hands that default back. Selecting the given
// paper in the pane's list before the user sees it keeps it. The paper is
// matched by key first ("Letter" before "AnsiA", both 612 x 792 points),
// then by size. Does nothing in a dialog without such a list.
void ShowPaperIn(QWidget& dialog, const QPageSize& paper) {
  for (QComboBox* list : dialog.findChildren<QComboBox*>("pageSizeCombo")) {
    int chosen = -1;
    for (int i = 0; i < list->count(); ++i) {
      const QVariant data = list->itemData(i);
      if (!data.canConvert<QPageSize>()) continue;
      const QPageSize offered = qvariant_cast<QPageSize>(data);
      if (!offered.isEquivalentTo(paper)) continue;
      if (offered.key() == paper.key()) {
        chosen = i;
        break;
      }
      if (chosen < 0) chosen = i;
    }
    if (chosen >= 0) list->setCurrentIndex(chosen);
  }
}

// Watches a print dialog for the printer properties it may open over
// itself: each opens on the setup's paper, and whether the user saw one
// decides whether the paper comes back from the dialog.
class PropertiesWatch : public QObject {
 public:
  PropertiesWatch(QDialog& printDialog, const QPageSize& paper) : printDialog_(printDialog), paper_(paper) {
    qApp->installEventFilter(this);
  }
  ~PropertiesWatch() override { qApp->removeEventFilter(this); }
  bool Seen() const { return seen_; }

  // Whether `dialog` belongs to the print dialog, a window of its own
  // though it is.
  bool OpensOver(const QWidget& dialog) const {
    for (const QWidget* w = dialog.parentWidget(); w != nullptr; w = w->parentWidget())
      if (w == &printDialog_) return true;
    return false;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (event->type() == QEvent::Show && dialog != nullptr && dialog != &printDialog_ && OpensOver(*dialog)) {
      if (!seen_) ShowPaperIn(*dialog, paper_);
      seen_ = true;
    }
    return false;
  }

 private:
  QDialog& printDialog_;
  QPageSize paper_;
  bool seen_ = false;
};

void TakeBack(const QPrinter& printer, PrinterSetup& setup, bool withLayout = true) {
  if (withLayout) setup.SetPageLayout(printer.pageLayout());
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    setup.SetOutputFile(printer.outputFileName().toStdString());
  } else {
    setup.SetOutputFile("");
    setup.SetPrinterName(printer.printerName().toStdString());
  }
}

}  // namespace

QtUiSeam::QtUiSeam() { DialogPlacement::Install(); }

void QtUiSeam::MsgBox(const std::string& text) {
  // The box of a window's job belongs to that window, which no job lets go
  // while the box waits, and the box a sheet shows outside any job (a value
  // it refuses) to the sheet, which belongs to its window. The program's own
  // boxes belong to nobody: the window in front may be closed and deleted
  // while such a box waits (a splash ending), and must take neither the box
  // nor its text with it; the box is placed over that window.
  QWidget* owner = Window::OfInnermostJob();
  if (owner == nullptr && Job::Depth() == 0) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->windowModality() == Qt::WindowModal) owner = modal;
  }
  QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(),
                                              QString::fromStdString(text), QMessageBox::Ok, owner);
  Window* front = Window::FrontWindow();
  if (owner == nullptr && front != nullptr) {
    box->adjustSize();
    box->move(front->frameGeometry().center() - box->rect().center());
  }
  box->exec();
  delete box;
}

void QtUiSeam::Beep() { QApplication::beep(); }

FolderItem QtUiSeam::OpenFileDialog(const std::string& title, const std::string& filter) {
  const QString path =
      QFileDialog::getOpenFileName(Owner(nullptr), QString::fromStdString(title), QString(), Filters(filter));
  return path.isEmpty() ? FolderItem() : FolderItem(path.toStdString());
}

FolderItem QtUiSeam::SaveFileDialog(const std::string& title, const std::string& filter,
                                    const std::string& suggestedName, const FolderItem& initialFolder) {
  QString start = QString::fromStdString(suggestedName);
  if (!initialFolder.Path().empty()) start = QString::fromStdString((initialFolder.Path() / suggestedName).string());
  QFileDialog dialog(Owner(nullptr), QString::fromStdString(title), start, Filters(filter));
  const KeyboardHandedBackOnHide handedBack(dialog);
  dialog.setSupportedSchemes({QStringLiteral("file")});
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted) return FolderItem();
  const QString path = dialog.selectedFiles().value(0);
  return path.isEmpty() ? FolderItem() : FolderItem(path.toStdString());
}

FolderItem QtUiSeam::SelectFolderDialog(const std::string& title, const FolderItem& initialFolder) {
  const QString path = QFileDialog::getExistingDirectory(Owner(nullptr), QString::fromStdString(title),
                                                         QString::fromStdString(initialFolder.NativePath()));
  return path.isEmpty() ? FolderItem() : FolderItem(path.toStdString());
}

bool QtUiSeam::SelectColor(Color& color, const std::string& prompt) {
  const QColor chosen = QColorDialog::getColor(color.ToQColor(), Owner(nullptr), QString::fromStdString(prompt));
  if (!chosen.isValid()) return false;
  color = Color::FromQColor(chosen);
  return true;
}

bool QtUiSeam::ShowURL(const std::string& url) { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

bool QtUiSeam::PageSetupDialog(PrinterSetup& setup, Window* parent) {
  QPrinter printer(QPrinter::HighResolution);
  Configure(printer, setup);
  QPageSetupDialog dialog(&printer, Owner(parent));
  const KeyboardHandedBackOnHide handedBack(dialog);
  ShowPaperIn(dialog, printer.pageLayout().pageSize());
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeBack(printer, setup);
  return true;
}

bool QtUiSeam::PrintDialog(PrinterSetup& setup, Window* parent, PageRange& range) {
  QPrinter printer(QPrinter::HighResolution);
  Configure(printer, setup);
  PageListPrintDialog dialog(&printer, Owner(parent));
  const KeyboardHandedBackOnHide handedBack(dialog);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // The printout counts its pages only after the dialog, so any page can be
  // typed: left without a largest page, Qt's dialog takes none past 9,999.
  dialog.setMinMax(1, PageRange::kLargestTypedPage);
  // The dialog applies its printer properties when it is accepted, making
  // them first if the user never opened them: such properties would set
  // the queue's default paper, so the page layout is taken back only from
  // properties the user saw.
  PropertiesWatch properties(dialog, printer.pageLayout().pageSize());
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeBack(printer, setup, properties.Seen());
  range = PageRange();
  if (dialog.TypedPages()) {
    range = *dialog.TypedPages();
  } else if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    range = PageRange(printer.fromPage(), printer.toPage());
  }
  range.copies = printer.copyCount();
  range.collate = printer.collateCopies();
  return true;
}

void QtUiSeam::SetMouseCursor(MouseCursor cursor) {
  const bool watch = cursor == MouseCursor::kWatch;
  if (watch == watchShown_) return;
  watchShown_ = watch;
  if (watch) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace rb
