#include "framework/qtuiseam.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

#include "framework/filetype.h"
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
  printer.setPageLayout(setup.PageLayout());
}

void TakeBack(const QPrinter& printer, PrinterSetup& setup) {
  setup.SetPageLayout(printer.pageLayout());
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    setup.SetOutputFile(printer.outputFileName().toStdString());
  } else {
    setup.SetOutputFile("");
    setup.SetPrinterName(printer.printerName().toStdString());
  }
}

}  // namespace

void QtUiSeam::MsgBox(const std::string& text) {
  // A window of its own, owned by nobody: the window in front may be closed
  // and deleted while the box waits (a splash ending), and must take
  // neither the box nor its text with it. It is placed over that window.
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok);
  if (Window* front = Window::FrontWindow()) {
    box.adjustSize();
    box.move(front->frameGeometry().center() - box.rect().center());
  }
  box.exec();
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
  const QString path =
      QFileDialog::getSaveFileName(Owner(nullptr), QString::fromStdString(title), start, Filters(filter));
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
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeBack(printer, setup);
  return true;
}

bool QtUiSeam::PrintDialog(PrinterSetup& setup, Window* parent, PageRange& range) {
  QPrinter printer(QPrinter::HighResolution);
  Configure(printer, setup);
  QPrintDialog dialog(&printer, Owner(parent));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeBack(printer, setup);
  range = PageRange();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    range.first = printer.fromPage();
    range.last = printer.toPage();
  }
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
