// A text field's keys pressed with Ctrl (its editing keys: Ctrl+A, C, V, X,
// Z) are the keys the menus' commands take on the user's layout
// (CommandKeyOf): Qt reads Ctrl with a key by the symbol the key types and
// finds a Latin letter only in another layout of the keymap, so with
// Russian alone Ctrl+С would copy nothing in a field while it copies in a
// window. Every editable text field of the program has them so, the
// framework's, a list cell's editor and the fields of Qt's own dialogs (the
// Open dialog's name, also while its completion list is open, the print
// dialog's spin boxes).
#pragma once

namespace rb {

// Installs, once, the filter that hands a text field a key pressed with
// Ctrl as the command's key it stands for.
void InstallEditingKeys();

}  // namespace rb
