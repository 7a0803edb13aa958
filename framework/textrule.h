// A line edit's text held to a rule, whatever puts it there: a typed key, a
// paste (a key, the context menu, a middle click), a drop, an input
// method's commit. A paste the rule refuses never reaches the line edit;
// any other change it refuses the line edit takes back at once, as one
// whole, its text and what there is to undo as they were.
#pragma once

#include <functional>

#include <QString>

class QLineEdit;

namespace rb {

// Holds `editor`'s text to `allows`, which judges the whole text a change
// would leave; `refused` runs once for each change refused (the caller's
// bell).
void HoldTextToRule(QLineEdit& editor, std::function<bool(const QString& text)> allows, std::function<void()> refused);

// The text `editor` holds once `text` is put in as a line edit puts in a
// paste or an input method's commit: in place of the selection, else at
// the cursor, over the `replaced` characters that begin `from` characters
// after where it goes.
QString TextWithInserted(const QLineEdit& editor, const QString& text, int from = 0, int replaced = 0);

}  // namespace rb
