#include "app/fitdialog.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include "framework/statictext.h"
#include "framework/window.h"

namespace {

// Room kept for the frame, which the window manager adds to the content
// and which is not known before the dialog shows.
constexpr int kFrameAllowance = 64;

}  // namespace

QSize DialogRoom(const rb::Window& dialog) {
  const QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {dialog.Width(), dialog.Height()};
  const QSize available = screen->availableGeometry().size();
  return {std::max(dialog.MinWidth(), available.width() - kFrameAllowance),
          std::max(dialog.MinHeight(), available.height() - kFrameAllowance)};
}

void ResizeDialog(rb::Window& dialog, int width, int height) {
  const QSize room = DialogRoom(dialog);
  // A fixed size holds the window still: it is lifted for the change.
  dialog.SetResizable(true);
  dialog.SetSize(std::min(width, room.width()), std::min(height, room.height()));
  dialog.SetResizable(false);
}

QSize WrappedTextSize(const rb::StaticText& label, QSize least, int mostWidth) {
  const QFontMetrics metrics(label.font());
  const QString text = label.text();
  static const QRegularExpression blanks("\\s+");
  int widest = 0;
  for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  const int width = std::max(least.width(), std::min(widest, mostWidth));
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), int(label.alignment()) | Qt::TextWordWrap, text);
  return {width, std::max(least.height(), needed.height())};
}
