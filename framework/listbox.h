// Listbox: rows of text cells in one or more columns, with single or
// multiple selection and in-place editing of a cell.
//
// Events come where the framework raises them: Change after every change
// of the selection by the user, and after ListIndex or Selected is set by
// code (before the setter returns); adding, removing and clearing rows
// raise nothing. A row at or beyond the row count is no row: setters
// ignore it and getters answer "" or false.
//
// Editing: EditCell opens an editor over the cell and raises CellGotFocus;
// typed keys go to CellKeyDown first (True swallows), shortcuts (Ctrl+C,
// Ctrl+V, ...) straight to the editor, as in an edit field; text that comes
// otherwise (a paste, a drop, an input method's) is held to
// CellTextAllowed, and text it refuses leaves the editor as it was (for an
// input method, as its composing found it; a refused drop is no drop). The
// edit ends on Return, Enter, Escape, a click elsewhere (which leaves the
// keyboard where the click gave it), or when the window hides or closes,
// which stores the text and raises CellLostFocus; the editor's context menu
// leaves it open.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "framework/control.h"
#include "framework/dragitem.h"
#include "framework/inputmethodcomposing.h"

class QInputMethodEvent;
class QLineEdit;

namespace rb {

class Listbox : public QTreeWidget, public Control {
  Q_OBJECT

 public:
  enum SelectionType { kSingle = 0, kMultiple = 1 };

  Listbox(rb::Window* window, const std::string& name, int left, int top, int width, int height, int columnCount = 1);
  ~Listbox() override;

  int ColumnCount() const { return columnCount(); }
  void SetColumnCount(int count);
  // Widths as the layouts write them: comma-separated pixels, "n%" or
  // "*"; an empty entry shares what is left (",20": the first column
  // takes the rest, the second is 20 pixels).
  void SetColumnWidths(const std::string& widths);
  void SetHasHeading(bool on) { setHeaderHidden(!on); }
  void SetHeading(int column, const std::string& text);
  void SetSelectionType(SelectionType type);

  void AddRow(const std::string& text);
  void AddRow(const std::vector<std::string>& cells);
  void AddRow(std::initializer_list<std::string> cells) { AddRow(std::vector<std::string>(cells)); }
  void InsertRow(int row, const std::string& text);
  void RemoveRow(int row);
  void DeleteAllRows();
  int ListCount() const { return topLevelItemCount(); }
  std::string List(int row) const { return Cell(row, 0); }
  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, const std::string& text);

  // The first selected row, -1 for none. Setting it selects that row alone
  // (-1: none) and raises Change.
  int ListIndex() const;
  void SetListIndex(int row);
  bool Selected(int row) const;
  void SetSelected(int row, bool selected);
  int SelCount() const;
  // The first visible row.
  int ScrollPosition() const;
  void SetScrollPosition(int row);
  // The row under a point of the control, -1 for none.
  int RowFromXY(int x, int y) const;

  void EditCell(int row, int column);
  bool IsEditing() const { return editor_ != nullptr; }
  // Ends an open edit as leaving the cell does.
  void EndEdit();
  void FinishEditing() override { EndEdit(); }

  void AcceptTextDrop();
  void AcceptFileDrop();
  void AcceptMacDataDrop(const std::string& type);

  std::function<void()> Change;
  std::function<void()> DoubleClick;
  std::function<bool(const std::string& key)> KeyDown;
  std::function<bool(int row, int column, const std::string& key)> CellKeyDown;
  // Whether the cell's editor may hold `text`: a change that would leave it
  // holding another (a paste of characters the cell's keys refuse) is
  // refused with a bell, the editor left as it was. Unset: any text.
  std::function<bool(int row, int column, const std::string& text)> CellTextAllowed;
  std::function<void(int row, int column)> CellGotFocus;
  std::function<void(int row, int column)> CellLostFocus;
  std::function<void(const DragItem& item)> DropObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void BoundsChanged() override;

 private:
  void ApplyColumnWidths();
  void RaiseChange();
  QTreeWidgetItem* Row(int row) const;
  bool TakeInputMethodText(QInputMethodEvent& event);
  bool RefusesDrop(QDropEvent& drop);

  std::string columnWidths_;
  bool byCode_ = false;
  QLineEdit* editor_ = nullptr;
  int editRow_ = -1;
  int editColumn_ = -1;
  InputMethodComposing composing_;
  DropTargets drops_;
};

}  // namespace rb
