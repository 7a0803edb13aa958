// DragItem: what a drag carries: text, files, and data of a four-character
// Mac type (such as "EFnd"), which travels as the MIME type
// application/x-orvane-<type in lower case> beside the plain text.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace rb {

class DragItem {
 public:
  DragItem() = default;

  bool TextAvailable() const { return hasText_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) {
    text_ = std::move(text);
    hasText_ = true;
  }

  bool FolderItemAvailable() const { return !files_.empty(); }
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  void AddFile(std::filesystem::path file) { files_.push_back(std::move(file)); }

  // Mac types are matched without regard to letter case.
  bool MacDataAvailable(const std::string& type) const;
  std::string MacData(const std::string& type) const;
  void SetMacData(const std::string& type, std::string data);

  // Drop position in the receiving control's pixels.
  int DropLeft() const { return dropLeft_; }
  int DropTop() const { return dropTop_; }

  // Starts a drag from `source` and returns when it ends: true when the
  // data was dropped somewhere. Inside a yield (rb::InsideYield) no drag
  // begins and the answer is false: a drag runs a loop of its own that
  // delivers every event, in the middle of the job that yielded.
  bool Drag(QWidget* source) const;

  static std::string MimeTypeFor(const std::string& macType);
  QMimeData* ToMimeData() const;
  static DragItem FromMimeData(const QMimeData& data, int x = 0, int y = 0);
  static bool Accepts(const QMimeData& data, bool text, bool files, const std::vector<std::string>& macTypes);

 private:
  std::string text_;
  bool hasText_ = false;
  std::vector<std::filesystem::path> files_;
  std::map<std::string, std::string> macData_;  // by lower-case type
  int dropLeft_ = 0;
  int dropTop_ = 0;
};

// The drops a control takes, as its Accept...Drop calls declared them.
struct DropTargets {
  bool text = false;
  bool files = false;
  std::vector<std::string> macTypes;

  bool Accepts(const QMimeData& data) const { return DragItem::Accepts(data, text, files, macTypes); }
};

}  // namespace rb
