// Answering Qt's print dialog as a user who types pages in its "Pages"
// field: the choice set, the text typed, Print clicked. Qt shows the field
// only for a CUPS queue, but its widgets take the answer offscreen, with no
// queue, all the same.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "framework/printersetup.h"
#include "framework/qtuiseam.h"
#include "framework/uirecorder.h"
#include "support/closeddialog.h"

namespace testsupport {

// Answers the next print dialog that shows, at the next turn of the event
// loop: the copies and their collation set, then for each text of `typed`
// in turn "Pages" chosen, the text typed in its field and Print clicked,
// until the dialog closes; a dialog still open after the last text, or
// when a check fails on the way, is cancelled. A message box the dialog
// shows itself (Qt's own refusal of the text) fails the test with its text,
// and is closed.
inline void AnswerPages(std::vector<std::string> typed, int copies = 1, bool collate = false) {
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      CloseTheModalWindowShowing();
      FAIL() << "the print dialog did not show";
    }
    const RejectedAtEnd closed(dialog);
    auto* copiesBox = dialog->findChild<QSpinBox*>("copies");
    auto* collateBox = dialog->findChild<QCheckBox*>("collate");
    auto* pagesChoice = dialog->findChild<QRadioButton*>("pagesRadioButton");
    auto* field = dialog->findChild<QLineEdit*>("pagesLineEdit");
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(copiesBox, nullptr) << "the print dialog has no copies box";
    ASSERT_NE(collateBox, nullptr) << "the print dialog has no collate box";
    ASSERT_NE(pagesChoice, nullptr) << "the print dialog has no \"Pages\" choice";
    ASSERT_NE(field, nullptr) << "the print dialog has no \"Pages\" field";
    ASSERT_NE(buttons, nullptr) << "the print dialog has no buttons";
    QPushButton* print = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(print, nullptr) << "the print dialog has no Print button";
    copiesBox->setValue(copies);
    collateBox->setChecked(collate);
    for (const std::string& text : typed) {
      pagesChoice->setChecked(true);
      field->clear();
      QTest::keyClicks(field, QString::fromStdString(text));
      EXPECT_EQ(field->text().toStdString(), text) << "the text did not reach the field";
      QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          ADD_FAILURE() << "the print dialog refused the pages: " << box->text().toStdString();
          box->reject();
        }
      });
      QTest::mouseClick(print, Qt::LeftButton);
      if (!dialog->isVisible()) return;
    }
  });
}

// A recorder whose print dialog is Qt's own, as the program shows it
// (rb::QtUiSeam), printing to printToFile and answered with AnswerPages
// on pagesTyped; it records its call as the recorder does.
class QtPrintDialogRecorder : public rb::UiRecorder {
 public:
  std::vector<std::string> pagesTyped;

  bool PrintDialog(rb::PrinterSetup& setup, rb::Window* parent, rb::PageRange& range) override {
    calls.push_back("PrintDialog");
    setup.SetOutputFile(printToFile);
    AnswerPages(pagesTyped);
    return rb::QtUiSeam().PrintDialog(setup, parent, range);
  }
};

}  // namespace testsupport
