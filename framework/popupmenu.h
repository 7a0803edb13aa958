// PopupMenu: a pop-up list of rows. Change follows every setting of
// ListIndex, by the user or by code (before the setter returns), and is
// raised by nothing else.
#pragma once

#include <functional>

#include <QComboBox>

#include "framework/control.h"

namespace rb {

class PopupMenu : public QComboBox, public Control {
  Q_OBJECT

 public:
  PopupMenu(rb::Window* window, const std::string& name, int left, int top, int width, int height);

  void AddRow(const std::string& text);
  void InsertRow(int row, const std::string& text);
  void RemoveRow(int row);
  void DeleteAllRows();
  int ListCount() const { return count(); }
  std::string List(int row) const;
  // The selected row, -1 for none. A row outside the list selects nothing
  // and raises nothing.
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int row);
  // The selected row's text, "" for none.
  std::string Text() const;
  // The width at which every row shows whole in the closed pop-up, its
  // arrow and frame included.
  int WidthForRows() const;

  std::function<void()> Change;
};

}  // namespace rb
