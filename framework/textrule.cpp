#include "framework/textrule.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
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

// Keeps a paste the rule refuses from the line edit, which would put it in
// and take it back, and so leave nothing to redo: a paste key, the context
// menu's Paste, a middle click's paste of the primary selection.
class PasteRule : public QObject {
 public:
  PasteRule(QLineEdit& editor, std::function<bool(const QString&)> allows, std::function<void()> refused)
      : QObject(&editor), editor_(editor), allows_(std::move(allows)), refused_(std::move(refused)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A line edit being destroyed is one no longer, and takes no paste.
    if (qobject_cast<QLineEdit*>(watched) == nullptr || editor_.isReadOnly()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
               Refuses(TextWithInserted(editor_, QGuiApplication::clipboard()->text()));
      case QEvent::MouseButtonRelease:
        // The line edit puts the primary selection in at the cursor, its own
        // selection given up.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection() &&
               Refuses(editor_.text().insert(editor_.cursorPosition(),
                                             QGuiApplication::clipboard()->text(QClipboard::Selection)));
      case QEvent::ContextMenu:
        // The line edit shows its own menu by the default policy alone.
        if (editor_.contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        ShowTheContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      default:
        return false;
    }
  }

 private:
  // Whether the rule refuses `text`, with the bell.
  bool Refuses(const QString& text) {
    if (allows_(text)) return false;
    refused_();
    return true;
  }

  // The line edit's own context menu, as it shows it, whose Paste asks the
  // rule first.
  void ShowTheContextMenu(const QPoint& at) {
    QMenu* menu = editor_.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Paste is the item that pastes (the line edit connects its items by
    // their signatures).
    for (QAction* item : menu->actions()) {
      if (!disconnect(item, SIGNAL(triggered()), &editor_, SLOT(paste()))) continue;
      connect(item, &QAction::triggered, this, [this] {
        if (!Refuses(TextWithInserted(editor_, QGuiApplication::clipboard()->text()))) editor_.paste();
      });
    }
    menu->popup(at);
  }

  QLineEdit& editor_;
  std::function<bool(const QString&)> allows_;
  std::function<void()> refused_;
};

}  // namespace

void HoldTextToRule(QLineEdit& editor, std::function<bool(const QString& text)> allows, std::function<void()> refused) {
  editor.installEventFilter(new PasteRule(editor, allows, refused));
  editor.setValidator(new TextRule(std::move(allows), &editor));
  QObject::connect(&editor, &QLineEdit::inputRejected, &editor, std::move(refused));
}

QString TextWithInserted(const QLineEdit& editor, const QString& text, int from, int replaced) {
  QString shown = editor.text();
  int at = editor.cursorPosition();
  if (editor.hasSelectedText()) {
    at = editor.selectionStart();
    shown.remove(at, editor.selectionLength());
  }
  at = std::clamp(at + from, 0, int(shown.size()));
  return shown.remove(at, replaced).insert(at, text);
}

}  // namespace rb
