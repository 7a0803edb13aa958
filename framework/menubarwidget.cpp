#include "framework/menubarwidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include "framework/application.h"
#include "framework/commandkey.h"
#include "framework/menuitem.h"
#include "framework/rbstring.h"
#include "framework/textfield.h"
#include "framework/uiseam.h"
#include "framework/window.h"

namespace rb {

namespace {

// Gives the keys of commands to the commands, anywhere in the program. A
// Ctrl key that is an item's shortcut in a window that shows a menu bar is
// the item's alone, whichever control has the keyboard: it runs the item
// when the item is enabled and does nothing else, but a bell, when it is
// not; only a text field keeps its editing keys (Ctrl+C in a field copies
// its text). And the clipboard changes only by a command or in a text
// field: a copy key (Ctrl+C, Ctrl+Insert) meant for a list, or for the list
// a popup menu opens, which would copy its current row, is refused too; a
// completion list open over a text field is no such list: what is typed
// there is the field's.
class ShortcutFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    // A completion list hands the keys typed in it to its text field: they
    // are the field's.
    if (QWidget* field = FieldServedBy(*widget)) widget = field;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* window = qobject_cast<Window*>(widget->window());
    const MenuItem* bar = window != nullptr ? window->MenuBarModel() : nullptr;
    const std::string shortcut =
        bar != nullptr && (key.modifiers() & Qt::ControlModifier) ? Portable(key) : std::string();
    if (!shortcut.empty() && HasShortcut(bar, shortcut)) {
      if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that it arrives as a key press, then act on it.
        event->accept();
        return true;
      }
      if (Application::Instance()->ChooseShortcut(shortcut, window)) return true;
      return IsTextField(*widget) ? false : Refuse(window);
    }
    if (event->type() == QEvent::KeyPress && key.matches(QKeySequence::Copy) &&
        qobject_cast<QAbstractItemView*>(widget) != nullptr)
      return Refuse(window);
    return false;
  }

  // Drops a key press, with a bell unless its window is closing, which
  // takes the user's input silently.
  static bool Refuse(const Window* window) {
    if (window == nullptr || !window->IsClosing()) Beep();
    return true;
  }

  static bool HasShortcut(const MenuItem* bar, const std::string& shortcut) {
    bool found = false;
    bar->ForEach([&](MenuItem* item) { found = found || item->PortableShortcut() == shortcut; });
    return found;
  }

  // The shortcut a Ctrl key stands for on the user's keyboard layout
  // (AZERTY's Ctrl+& is Ctrl+1, a Cyrillic layout's Ctrl+С is Ctrl+C).
  static std::string Portable(const QKeyEvent& event) {
    const char c = CommandKeyOf(event);
    if (c == 0) return {};
    std::string result = "Ctrl+";
    if (event.modifiers() & Qt::AltModifier) result += "Alt+";
    if (event.modifiers() & Qt::ShiftModifier) result += "Shift+";
    return result + c;
  }
};

// An item's text as its menu shows it: at most half the screen wide, cut in
// its middle, so that a long text (a catalogue's link title, a long window
// title) leaves the menu quick to open and on the screen. The characters are
// cut first, so that a text of millions is never measured whole.
QString ShownText(const std::string& text, const QMenu& menu) {
  constexpr int kMostCharacters = 160;
  const QString shown = QString::fromStdString(Shortened(text, kMostCharacters));
  const QScreen* screen = menu.screen() != nullptr ? menu.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return shown;
  return QFontMetrics(menu.font()).elidedText(shown, Qt::ElideMiddle, screen->availableGeometry().width() / 2);
}

void InstallShortcutFilter() {
  static QPointer<ShortcutFilter> filter;
  if (filter.isNull() && qApp != nullptr) {
    filter = new ShortcutFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
}

}  // namespace

MenuBarWidget::MenuBarWidget(MenuItem* model, Window* owner) : QMenuBar(owner), model_(model), owner_(owner) {
  setNativeMenuBar(false);
  InstallShortcutFilter();
  RebuildTitles();
}

MenuBarWidget::~MenuBarWidget() = default;

void MenuBarWidget::RebuildTitles() {
  clear();
  for (int i = 0; i < model_->Count(); ++i) {
    MenuItem* menuModel = model_->Item(i);
    QMenu* menu = addMenu(QString::fromStdString(menuModel->Text()));
    connect(menu, &QMenu::aboutToShow, this, [this, menu, menuModel] {
      Application::Instance()->UpdateMenuItems(owner_, model_);
      Fill(menu, menuModel, owner_);
    });
  }
}

void MenuBarWidget::Fill(QMenu* menu, MenuItem* model, Window* owner) {
  menu->clear();
  for (int i = 0; i < model->Count(); ++i) {
    MenuItem* item = model->Item(i);
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    QString text = ShownText(item->Text(), *menu);
    text.replace("&", "&&");
    if (item->Count() > 0) {
      QMenu* sub = menu->addMenu(text);
      sub->setEnabled(item->Enabled());
      Fill(sub, item, owner);
      continue;
    }
    const std::string shortcut = item->PortableShortcut();
    if (!shortcut.empty()) text += "\t" + QString::fromStdString(shortcut);
    QAction* action = menu->addAction(text);
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    QPointer<Window> guard(owner);
    QObject::connect(action, &QAction::triggered, menu,
                     [item, guard] { Application::Instance()->Choose(item, guard.data()); });
  }
}

}  // namespace rb
