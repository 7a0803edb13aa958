// Keeps the dialogs inside the available area of their screen, their frame
// included. Qt's own dialogs (message boxes, the file, colour, page setup
// and print dialogs, and those they open over themselves) are fitted when
// they show, after Qt has placed them over their parent, and once more when
// the screen first shows them framed, when a window manager that frames
// them only then has; the program's dialogs place themselves when they show
// (rb::Window::Show). Every dialog, Qt's or the program's, is fitted again
// when the program makes it larger (the print dialog's "Options >>"): moved
// up or left as far as it must be, and when larger than the area cut to it
// if it is resizable, else put at the area's top-left. A dialog is moved at
// no other time, so one the user has dragged partly off the screen, or
// resized past its edge (through the window manager), stays as he left it.
// One filter on the application serves them all.
#pragma once

#include <QObject>

namespace rb {

class DialogPlacement : public QObject {
 public:
  // Installs the one filter on the application, once.
  static void Install();

  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace rb
