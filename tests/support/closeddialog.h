// A dialog a test answers from inside its modal run is closed however the
// answer ends: a failed assertion returns from the answer early, and a
// dialog left open would hold the test in its modal run until it is killed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace testsupport {

// Rejects the dialog as it goes out of scope, unless it has closed.
class RejectedAtEnd {
 public:
  explicit RejectedAtEnd(QDialog* dialog) : dialog_(dialog) {}
  ~RejectedAtEnd() {
    if (dialog_ != nullptr && dialog_->isVisible()) dialog_->reject();
  }
  RejectedAtEnd(const RejectedAtEnd&) = delete;
  RejectedAtEnd& operator=(const RejectedAtEnd&) = delete;

 private:
  QPointer<QDialog> dialog_;
};

// Closes the modal window showing instead of the one a test expected, so
// that the run it holds ends.
inline void CloseTheModalWindowShowing() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  } else if (modal != nullptr) {
    modal->close();
  }
}

}  // namespace testsupport
