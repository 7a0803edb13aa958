/*
 * Converts a drag's contents to Qt's MIME data and back. Drag packs the item with ToMimeData and
 * runs the drag; on the receiving side Accepts tests what is offered and FromMimeData rebuilds an
 * item with its drop position. Typed data is stored under lower-case types on both paths, which
 * lets the lookups ignore case.
 */
#include "framework/dragitem.h"

#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace rb {

namespace {
constexpr const char* kMimePrefix = "application/x-orvane-";
}

bool DragItem::MacDataAvailable(const std::string& type) const { return macData_.count(Lowercase(type)) != 0; }

void DragItem::SetMacData(const std::string& type, std::string data) { macData_[Lowercase(type)] = std::move(data); }

// An absent type gives an empty string, just as empty data does; MacDataAvailable tells the two
// apart.
std::string DragItem::MacData(const std::string& type) const {
  auto found = macData_.find(Lowercase(type));
  return found == macData_.end() ? std::string() : found->second;
}

std::string DragItem::MimeTypeFor(const std::string& macType) { return kMimePrefix + Lowercase(macType); }

QMimeData* DragItem::ToMimeData() const {
  // Has no parent, so it belongs to the caller until a QDrag takes it over.
  auto* data = new QMimeData;
  if (hasText_) data->setText(QString::fromStdString(text_));
  QList<QUrl> urls;
  for (const auto& file : files_) urls.append(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  if (!urls.isEmpty()) data->setUrls(urls);
  for (const auto& [type, bytes] : macData_)
    data->setData(QString::fromStdString(kMimePrefix + type), QByteArray(bytes.data(), qsizetype(bytes.size())));
  return data;
}

DragItem DragItem::FromMimeData(const QMimeData& data, int x, int y) {
  DragItem item;
  item.dropLeft_ = x;
  item.dropTop_ = y;
  for (const QString& format : data.formats()) {
    const std::string mime = format.toStdString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the format name is the type.
    if (mime.rfind(kMimePrefix, 0) == 0) {
      const QByteArray bytes = data.data(format);
      item.macData_[mime.substr(std::string(kMimePrefix).size())] = bytes.toStdString();
    }
  }
  if (data.hasUrls()) {
    for (const QUrl& url : data.urls())
      if (url.isLocalFile()) item.files_.emplace_back(url.toLocalFile().toStdString());
  }
  // Qt can offer a list of URLs as text too, so text is taken only when no local file was found.
  if (data.hasText() && item.files_.empty()) item.SetText(data.text().toStdString());
  return item;
}

bool DragItem::Accepts(const QMimeData& data, bool text, bool files, const std::vector<std::string>& macTypes) {
  if (text && data.hasText()) return true;
  if (files && data.hasUrls()) return true;
  for (const std::string& type : macTypes)
    if (data.hasFormat(QString::fromStdString(MimeTypeFor(type)))) return true;
  return false;
}

bool DragItem::Drag(QWidget* source) const {
  if (InsideYield()) return false;
  // No delete is needed: the QDrag owns the MIME data, and Qt disposes of the QDrag once the drag
  // is over.
  auto* drag = new QDrag(source);
  drag->setMimeData(ToMimeData());
  return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

}  // namespace rb
