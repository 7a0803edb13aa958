/*
 * Shows rows of text cells on a QTreeWidget and edits one cell at a time in a QLineEdit laid over
 * it. Selection changes made by the user arrive through Qt's signal, while code that changes rows
 * or selection sets byCode_ to silence that signal and raises Change itself where one is due.
 * EditCell opens the editor and EndEdit stores its text; between them eventFilter sees the
 * editor's events first and puts keys, input method text and drops to the cell's rules. Column
 * widths are worked out again whenever the list's size changes.
 */
#include "framework/listbox.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>

#include "framework/dragitem.h"
#include "framework/keyboard.h"
#include "framework/rbstring.h"
#include "framework/textrule.h"
#include "framework/uiseam.h"

namespace rb {

Listbox::Listbox(rb::Window* window, const std::string& name, int left, int top, int width, int height, int columnCount)
    : QTreeWidget(nullptr), Control(this, window, name, left, top, width, height) {
  setRootIsDecorated(false);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  // Qt's own item editing stays off, so that a cell is edited only through EditCell and its rules.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setStretchLastSection(false);
  // Without this the style's minimum width would override narrow or zero column widths.
  header()->setMinimumSectionSize(0);
  SetColumnCount(columnCount);
  SetSelectionType(kSingle);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!byCode_) RaiseChange();
  });
}

Listbox::~Listbox() { delete editor_; }

void Listbox::RaiseChange() {
  if (Change) Change();
}

// Null for a row outside 0 to count - 1, which lets the callers take any row number and test only
// the pointer.
QTreeWidgetItem* Listbox::Row(int row) const {
  return row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
}

void Listbox::SetColumnCount(int count) {
  setColumnCount(std::max(1, count));
  ApplyColumnWidths();
}

void Listbox::SetColumnWidths(const std::string& widths) {
  columnWidths_ = widths;
  ApplyColumnWidths();
}

void Listbox::ApplyColumnWidths() {
  const int columns = columnCount();
  // A hidden list has not laid out its viewport yet: take its own width.
  const int total = std::max(0, isVisible() ? viewport()->width() : Control::Width() - 2 * frameWidth());
  // -1 marks a column that shares the remaining width. Given widths are clamped to 0 or more
  // below, so none can be mistaken for the mark.
  std::vector<int> fixed(size_t(columns), -1);
  const int given = CountFields(columnWidths_, ",");
  int used = 0;
  for (int c = 0; c < columns && c < given; ++c) {
    const std::string field = Trim(NthField(columnWidths_, ",", c + 1));
    if (field.empty() || field == "*") continue;
    // A percentage is of the whole width, not of what the other columns leave: "25%" of 200 pixels
    // is 50.
    const int width = field.back() == '%' ? int(total * Val(field) / 100.0) : int(Val(field));
    fixed[size_t(c)] = std::max(0, width);
    used += fixed[size_t(c)];
  }
  // Columns beyond the end of the width list still hold -1 and share too. With ",20" in 200
  // pixels, one column shares and gets 180. Division drops the remainder: three sharing columns in
  // 200 pixels get 66 each. Fixed widths that exceed the total leave a share of 0.
  const int shares = int(std::count(fixed.begin(), fixed.end(), -1));
  const int share = shares == 0 ? 0 : std::max(0, total - used) / shares;
  for (int c = 0; c < columns; ++c) setColumnWidth(c, fixed[size_t(c)] >= 0 ? fixed[size_t(c)] : share);
}

void Listbox::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  ApplyColumnWidths();
}

// Qt holds back the resize event of a hidden widget until it is shown, so new bounds set the
// widths here as well.
void Listbox::BoundsChanged() { ApplyColumnWidths(); }

void Listbox::SetHeading(int column, const std::string& text) {
  if (column < 0 || column >= columnCount()) return;
  QTreeWidgetItem* head = headerItem();
  head->setText(column, QString::fromStdString(text));
}

void Listbox::SetSelectionType(SelectionType type) {
  setSelectionMode(type == kMultiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void Listbox::AddRow(const std::string& text) { AddRow(std::vector<std::string>{text}); }

void Listbox::AddRow(const std::vector<std::string>& cells) {
  byCode_ = true;
  auto* item = new QTreeWidgetItem;
  // Cells beyond the last column are dropped; columns without a cell stay empty.
  for (size_t c = 0; c < cells.size() && int(c) < columnCount(); ++c)
    item->setText(int(c), QString::fromStdString(cells[c]));
  addTopLevelItem(item);
  byCode_ = false;
}

void Listbox::InsertRow(int row, const std::string& text) {
  byCode_ = true;
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(text));
  // A row below 0 inserts at the top, one past the end appends.
  insertTopLevelItem(std::clamp(row, 0, topLevelItemCount()), item);
  byCode_ = false;
}

void Listbox::RemoveRow(int row) {
  QTreeWidgetItem* item = Row(row);
  if (item == nullptr) return;
  if (editor_ != nullptr && editRow_ == row) {
    delete editor_;
    editor_ = nullptr;
  }
  // Deleting a selected item changes the selection, which must not raise Change here.
  byCode_ = true;
  delete item;
  byCode_ = false;
  // The open edit follows its row: with the editor on row 5, removing row 2 makes it row 4, where
  // EndEdit will store the text.
  if (editor_ != nullptr && editRow_ > row) --editRow_;
}

void Listbox::DeleteAllRows() {
  delete editor_;
  editor_ = nullptr;
  byCode_ = true;
  clear();
  byCode_ = false;
}

std::string Listbox::Cell(int row, int column) const {
  QTreeWidgetItem* item = Row(row);
  return item == nullptr ? std::string() : item->text(column).toStdString();
}

void Listbox::SetCell(int row, int column, const std::string& text) {
  QTreeWidgetItem* item = Row(row);
  if (item != nullptr && column >= 0 && column < columnCount()) item->setText(column, QString::fromStdString(text));
}

int Listbox::ListIndex() const {
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected()) return row;
  return -1;
}

// Unlike SetSelected, this raises Change even when the row was already the selected one. A row out
// of range, other than -1, changes and raises nothing.
void Listbox::SetListIndex(int row) {
  if (row < -1 || row >= topLevelItemCount()) return;
  byCode_ = true;
  clearSelection();
  if (QTreeWidgetItem* item = Row(row)) {
    item->setSelected(true);
    // The current item is where the arrow keys go on from; NoUpdate moves it without touching the
    // selection just made.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  }
  byCode_ = false;
  RaiseChange();
}

bool Listbox::Selected(int row) const {
  QTreeWidgetItem* item = Row(row);
  return item != nullptr && item->isSelected();
}

void Listbox::SetSelected(int row, bool selected) {
  QTreeWidgetItem* item = Row(row);
  if (item == nullptr || item->isSelected() == selected) return;
  byCode_ = true;
  // setSelected on an item does not by itself keep to single selection, so the old row is cleared
  // first. Both steps run under byCode_ and give one Change.
  if (selected && selectionMode() == QAbstractItemView::SingleSelection) clearSelection();
  item->setSelected(selected);
  byCode_ = false;
  RaiseChange();
}

int Listbox::SelCount() const { return int(selectedItems().size()); }

int Listbox::ScrollPosition() const {
  QTreeWidgetItem* top = itemAt(0, 0);
  return top == nullptr ? 0 : indexOfTopLevelItem(top);
}

void Listbox::SetScrollPosition(int row) {
  if (QTreeWidgetItem* item = Row(row)) scrollToItem(item, QAbstractItemView::PositionAtTop);
}

int Listbox::RowFromXY(int x, int y) const {
  // The viewport starts below the frame and a visible heading, so the point is moved into its
  // pixels before the lookup.
  const QPoint inViewport = viewport()->mapFrom(this, QPoint(x, y));
  QTreeWidgetItem* item = itemAt(inViewport);
  return item == nullptr ? -1 : indexOfTopLevelItem(item);
}

void Listbox::EditCell(int row, int column) {
  QTreeWidgetItem* item = Row(row);
  if (item == nullptr || column < 0 || column >= columnCount()) return;
  // An edit already open is stored while editRow_ and editColumn_ still name its cell.
  EndEdit();
  scrollToItem(item);
  editRow_ = row;
  editColumn_ = column;
  editor_ = new QLineEdit(viewport());
  editor_->setFrame(false);
  editor_->setFont(font());
  editor_->setText(item->text(column));
  // The item's rectangle spans the columns of its row; cutting it with the column's strip leaves
  // the one cell.
  editor_->setGeometry(visualItemRect(item)
                           .adjusted(0, 0, 0, 0)
                           .intersected(QRect(columnViewportPosition(column), visualItemRect(item).top(),
                                              columnWidth(column), visualItemRect(item).height())));
  if (CellTextAllowed) {
    // The row and column of the edit now: a row removed above moves it.
    HoldTextToRule(
        *editor_,
        [this](const QString& text) {
          return !CellTextAllowed || CellTextAllowed(editRow_, editColumn_, text.toStdString());
        },
        [] { Beep(); });
  }
  composing_.Forget();
  editor_->installEventFilter(this);
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
  editor_->selectAll();
  if (CellGotFocus) CellGotFocus(row, column);
}

void Listbox::EndEdit() {
  if (editor_ == nullptr) return;
  QLineEdit* editor = editor_;
  // Cleared before anything else, so that a nested call, such as one from a CellLostFocus handler,
  // finds no edit and returns. The row and column are copied because such a handler may open
  // another edit.
  editor_ = nullptr;
  const int row = editRow_, column = editColumn_;
  // Hiding a focused editor sends it a FocusOut, which must no longer come back through the
  // filter.
  editor->removeEventFilter(this);
  SetCell(row, column, editor->text().toStdString());
  // The list takes the keyboard from the editor that goes, never from the
  // control a click on it has given it.
  const bool hadTheKeyboard = editor->hasFocus();
  editor->hide();
  // EndEdit can run inside the editor's own event, called from eventFilter, so the editor must
  // outlive this call.
  editor->deleteLater();
  if (hadTheKeyboard) setFocus(Qt::OtherFocusReason);
  if (CellLostFocus) CellLostFocus(row, column);
}

// True keeps an event from the editor, false lets the editor handle it.
bool Listbox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QTreeWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts (copy, paste, ...) are no typed keys, as in an edit field.
    if (CellKeyDown &&
        KeyRuleRefuses(*key, [this](const std::string& text) { return CellKeyDown(editRow_, editColumn_, text); }))
      return true;
    // Tested after CellKeyDown, so a handler that swallows Return or Escape keeps the edit open.
    // Escape stores the text just as Return does.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
      EndEdit();
      return true;
    }
  } else if (event->type() == QEvent::InputMethod && CellTextAllowed) {
    return TakeInputMethodText(*static_cast<QInputMethodEvent*>(event));
  } else if (event->type() == QEvent::Drop && CellTextAllowed) {
    return RefusesDrop(*static_cast<QDropEvent*>(event));
  } else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // A popup (the editor's context menu) gives the keyboard back when it
    // closes; the edit goes on.
    EndEdit();
  }
  return false;
}

// A drop the cell's rule refuses is no drop, so that its source keeps what
// was dragged: the editor would take it and then take the text back. A
// drop puts its text where it is dropped.
bool Listbox::RefusesDrop(QDropEvent& drop) {
  const QString text = editor_->text();
  const int at = editor_->cursorPositionAt(drop.position().toPoint());
  // The rule judges the whole text as it would stand after the drop: "TT" dropped at position 2 of
  // "ACGT" is judged as "ACTTGT".
  const QString dropped = text.left(at) + drop.mimeData()->text() + text.mid(at);
  if (CellTextAllowed(editRow_, editColumn_, dropped.toStdString())) return false;
  Beep();
  drop.ignore();
  return true;
}

// An input method's commit the cell's rule refuses never reaches the
// editor, which stays as the composing found it.
bool Listbox::TakeInputMethodText(QInputMethodEvent& event) {
  QLineEdit* editor = editor_;
  // Calling event() directly passes by the event filters; sending the event again would lead back
  // here. CellTextAllowed must be set, which eventFilter checks before the call.
  composing_.Deliver(
      *editor, event,
      [this](const QString& text) { return !CellTextAllowed(editRow_, editColumn_, text.toStdString()); },
      [editor](QInputMethodEvent& delivered) { static_cast<QObject*>(editor)->event(&delivered); });
  return true;
}

void Listbox::keyPressEvent(QKeyEvent* event) {
  const std::string key = KeyString(*event);
  // KeyDown comes before the tree's own handling, so returning true also stops an arrow key from
  // moving the selection.
  if (!key.empty() && KeyDown && KeyDown(key)) return;
  QTreeWidget::keyPressEvent(event);
}

void Listbox::mousePressEvent(QMouseEvent* event) {
  // The text is stored before the press changes the selection, so a Change handler reads the
  // edited cell.
  EndEdit();
  QTreeWidget::mousePressEvent(event);
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (DoubleClick) DoubleClick();
}

void Listbox::AcceptTextDrop() {
  drops_.text = true;
  setAcceptDrops(true);
}

void Listbox::AcceptFileDrop() {
  drops_.files = true;
  setAcceptDrops(true);
}

void Listbox::AcceptMacDataDrop(const std::string& type) {
  // The Accept calls add up: each widens what the list takes, and none withdraws an earlier one.
  drops_.macTypes.push_back(type);
  setAcceptDrops(true);
}

void Listbox::dragEnterEvent(QDragEnterEvent* event) {
  if (drops_.Accepts(*event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void Listbox::dragMoveEvent(QDragMoveEvent* event) {
  if (drops_.Accepts(*event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

// Drag events reach the list through its viewport, in the viewport's
// pixels; the dropped item carries the point in the list's own.
void Listbox::dropEvent(QDropEvent* event) {
  const QPoint p = viewport()->mapTo(this, event->position().toPoint());
  DragItem item = DragItem::FromMimeData(*event->mimeData(), p.x(), p.y());
  // Accepted before DropObject runs, so the handler cannot turn the drop down.
  event->acceptProposedAction();
  if (DropObject) DropObject(item);
}

}  // namespace rb
