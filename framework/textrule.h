// A line edit's text held to a rule, whatever puts it there: a typed key, a
// paste (a key, the context menu, a middle click), a drop, an input
// method's commit. The line edit takes back a change the rule refuses at
// once, as one whole, its text and undo history as they were.
#pragma once

#include <functional>

#include <QString>

class QLineEdit;

namespace rb {

// Holds `editor`'s text to `allows`, which judges the whole text a change
// would leave; `refused` runs once for each change taken back (the caller's
// bell).
void HoldTextToRule(QLineEdit& editor, std::function<bool(const QString& text)> allows, std::function<void()> refused);

}  // namespace rb
