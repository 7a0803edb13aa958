#include "framework/textrule.h"

#include <utility>

#include <QLineEdit>
#include <QValidator>

namespace rb {

namespace {

// A line edit takes back a change its validator finds Invalid, and says so
// (inputRejected).
class TextRule : public QValidator {
 public:
  TextRule(std::function<bool(const QString&)> allows, QLineEdit* editor)
      : QValidator(editor), allows_(std::move(allows)) {}

  State validate(QString& text, int&) const override { return allows_(text) ? Acceptable : Invalid; }

 private:
  std::function<bool(const QString&)> allows_;
};

}  // namespace

void HoldTextToRule(QLineEdit& editor, std::function<bool(const QString& text)> allows, std::function<void()> refused) {
  editor.setValidator(new TextRule(std::move(allows), &editor));
  QObject::connect(&editor, &QLineEdit::inputRejected, &editor, std::move(refused));
}

}  // namespace rb
