// MenuBarWidget: the QMenuBar a window shows for the shared menu model.
// Each menu is rebuilt from the model, after the menu update, every time it
// opens; shortcuts ("Cmd" becomes Ctrl) are caught before Qt sees them, so
// the update runs first and a shortcut shared by two items acts on the one
// that is enabled. A shortcut of no enabled item does nothing but a bell,
// whichever control has the keyboard, but in a text field, which keeps its
// editing keys (also while its completion list is open); and no list copies
// its current row at a copy key: the clipboard changes only by a command or
// in a text field. A key is the shortcut the user's keyboard layout makes
// it (framework/commandkey.h): AZERTY's Ctrl+& is Ctrl+1.
#pragma once

#include <QMenuBar>

class QMenu;

namespace rb {

class MenuItem;
class Window;

class MenuBarWidget : public QMenuBar {
  Q_OBJECT

 public:
  MenuBarWidget(MenuItem* model, Window* owner);
  ~MenuBarWidget() override;

  // Rebuilds the menu titles (after menus were added to the model).
  void RebuildTitles();

  // Fills `menu` from `model` as it stands (no menu update).
  static void Fill(QMenu* menu, MenuItem* model, Window* owner);

 private:
  MenuItem* model_;
  Window* owner_;
};

}  // namespace rb
