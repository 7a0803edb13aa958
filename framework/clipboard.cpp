/*
 * Reads and writes the system clipboard's text through Qt, converting between QString and UTF-8.
 */
#include "framework/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace rb {
namespace {

QClipboard* systemClipboard() { return qGuiApp != nullptr ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

bool Clipboard::TextAvailable() const {
  QClipboard* clipboard = systemClipboard();
  if (clipboard == nullptr) return false;
  const QMimeData* data = clipboard->mimeData();
  return data != nullptr && data->hasText();
}

// TextAvailable has already ruled out a missing clipboard, so the pointer needs no second check.
std::string Clipboard::Text() const {
  if (!TextAvailable()) return {};
  return systemClipboard()->text().toStdString();
}

void Clipboard::SetText(std::string_view text) {
  QClipboard* clipboard = systemClipboard();
  if (clipboard == nullptr) return;
  // The length is passed along because a string_view need not end in a null.
  clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace rb
