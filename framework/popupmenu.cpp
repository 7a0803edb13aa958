/*
 * Wraps a combo box so that Change follows a choice by the user or a call to SetListIndex, while
 * edits to the rows stay silent. Row edits also undo the selection Qt makes by itself when a first
 * row arrives.
 */
#include "framework/popupmenu.h"

#include <algorithm>

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace rb {

PopupMenu::PopupMenu(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : QComboBox(nullptr), Control(this, window, name, left, top, width, height) {
  setFocusPolicy(Qt::NoFocus);
  // Qt emits activated only for the user's choices, so SetListIndex has to call Change itself.
  connect(this, &QComboBox::activated, this, [this] {
    if (Change) Change();
  });
}

void PopupMenu::AddRow(const std::string& text) {
  QSignalBlocker block(this);
  const bool wasEmpty = count() == 0;
  addItem(QString::fromStdString(text));
  if (wasEmpty) setCurrentIndex(-1);  // adding rows selects nothing
}

void PopupMenu::InsertRow(int row, const std::string& text) {
  QSignalBlocker block(this);
  const int selected = currentIndex();
  insertItem(row, QString::fromStdString(text));
  if (selected < 0) setCurrentIndex(-1);
}

void PopupMenu::RemoveRow(int row) {
  if (row < 0 || row >= count()) return;
  QSignalBlocker block(this);
  removeItem(row);
}

void PopupMenu::DeleteAllRows() {
  QSignalBlocker block(this);
  clear();
}

std::string PopupMenu::List(int row) const {
  return row >= 0 && row < count() ? itemText(row).toStdString() : std::string();
}

void PopupMenu::SetListIndex(int row) {
  if (row < -1 || row >= count()) return;
  {
    QSignalBlocker block(this);
    setCurrentIndex(row);
  }
  // Called once the blocker is gone, even when the row was already selected.
  if (Change) Change();
}

std::string PopupMenu::Text() const { return List(currentIndex()); }

int PopupMenu::WidthForRows() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  int widest = 0;
  for (int row = 0; row < count(); ++row) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(row)));
  // The style draws the row one pixel inside the field on either side.
  return widest + 2 + width() - field.width();
}

}  // namespace rb
