#include "framework/pagelistprintdialog.h"

#include <QLineEdit>
#include <QRadioButton>

#include "framework/rbstring.h"
#include "framework/uiseam.h"

namespace rb {

namespace {

// The longest typed text a message shows whole.
constexpr int kShownText = 60;

// What the user is told of a text typed in the "Pages" field that is no
// list of pages.
std::string NoPageListMessage(const std::string& typed) {
  return "\"" + ShownEscaped(typed, kShownText) +
         "\" is not a list of pages. Type page numbers counted from 1 and ranges from a lower page to a higher "
         "one, separated by commas, as in 1-3, 7, 12-20.";
}

}  // namespace

void PageListPrintDialog::accept() {
  auto* pagesChoice = findChild<QRadioButton*>("pagesRadioButton");
  auto* pagesField = findChild<QLineEdit*>("pagesLineEdit");
  auto* allChoice = findChild<QRadioButton*>("printAll");
  typedPages_.reset();
  if (pagesChoice == nullptr || pagesField == nullptr || allChoice == nullptr || !pagesChoice->isChecked()) {
    QPrintDialog::accept();
    return;
  }
  const std::string typed = pagesField->text().toStdString();
  typedPages_ = rb::PageRange::FromText(typed);
  if (!typedPages_) {
    MsgBox(NoPageListMessage(typed));
    pagesField->setFocus();
    pagesField->selectAll();
    return;
  }
  allChoice->setChecked(true);
  QPrintDialog::accept();
  // Qt kept the dialog open for another reason (printer options in
  // conflict): the user finds the choice as it was left.
  if (result() != QDialog::Accepted) {
    pagesChoice->setChecked(true);
    typedPages_.reset();
  }
}

}  // namespace rb
