// MenuBarWidget: the QMenuBar a window shows for the shared menu model.
// Each menu is rebuilt from the model, after the menu update, every time it
// opens; shortcuts ("Cmd" becomes Ctrl) are caught before Qt sees them, so
// the update runs first and a shortcut shared by two items acts on the one
// that is enabled.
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
