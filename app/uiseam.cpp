/*
 * Shows the shell's dialogs through Qt and keeps one pointer to the object in force. UI() reads it
 * on each call, so a replacement acts from the next call, while a reference taken earlier stays
 * with the former object.
 */
#include "app/uiseam.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

UISeam& Plain() {
  static UISeam plain;
  return plain;
}

UISeam*& Current() {
  static UISeam* current = &Plain();
  return current;
}

}  // namespace

void UISeam::MsgBox(const std::string& text) {
  QMessageBox box;
  box.setText(QString::fromStdString(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

void UISeam::Beep() { QApplication::beep(); }

bool UISeam::SelectColor(rb::Color& color, const std::string& prompt) {
  const QColor chosen = QColorDialog::getColor(color.ToQColor(), nullptr, QString::fromStdString(prompt));
  // Qt gives an invalid colour on cancel; `color` then keeps its value.
  if (!chosen.isValid()) return false;
  color = rb::Color::FromQColor(chosen);
  return true;
}

std::optional<rb::FolderItem> UISeam::GetOpenFolderItem(const std::string& filterName) {
  // The name is only a label: the pattern * lets a file of any type be picked.
  const QString filter = QString::fromStdString(filterName) + " (*)";
  const QString path = QFileDialog::getOpenFileName(nullptr, QString(), QString(), filter);
  if (path.isEmpty()) return std::nullopt;
  return rb::FolderItem(path.toStdString());
}

bool UISeam::ShowURL(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

UISeam& UI() { return *Current(); }

void SetUISeam(UISeam* seam) { Current() = seam != nullptr ? seam : &Plain(); }
