// The program's log lines (qDebug, qWarning and their categories), caught
// while a test holds this.
#pragma once

#include <string>
#include <vector>

#include <QtGlobal>

namespace testsupport {

class CapturedLog {
 public:
  CapturedLog() {
    lines_ = &lines;
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { lines_->push_back(text.toStdString()); });
  }
  ~CapturedLog() {
    qInstallMessageHandler(previous_);
    lines_ = nullptr;
  }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  std::vector<std::string> lines;

 private:
  static inline std::vector<std::string>* lines_ = nullptr;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace testsupport
