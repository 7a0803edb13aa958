// The text field a key press is meant for: an editable line edit (a
// program's field, a cell's in-place editor, a Qt dialog's own), a control
// that hands its keys to one inside it (a spin box, a date edit, an
// editable combo box), or the field a completion list open over it serves.
#pragma once

class QWidget;

namespace rb {

// Whether `widget` is a field the user types in, or a control whose keys
// go to one; a read-only one has no editing keys (and copies nothing
// behind a window's disabled Copy).
bool IsTextField(const QWidget& widget);

// The text field a popup list serves, or null: a completer's list, which
// shows over the field, leaves it the keyboard (its focus proxy) and hands
// it every key it does not use to choose a completion.
QWidget* FieldServedBy(const QWidget& widget);

}  // namespace rb
