// Whether a window's controls show their texts whole, measured as Qt lays
// them out, and whether the window lies on its screen: the text of a label, button, check box, radio button, group box
// or pop-up row must lie inside the room its control's style gives it (a
// multi-line label wrapped at its width, words unbroken). Edit fields and
// lists scroll their contents and are not measured.
#pragma once

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include "framework/control.h"
#include "framework/window.h"

namespace testsupport {

namespace textfits_detail {

inline std::string Cut(const rb::Control& control, const QString& text, const QSize& needed, const QRect& room) {
  return control.Name() + ": \"" + text.left(60).toStdString() + "\" needs " + std::to_string(needed.width()) + " x " +
         std::to_string(needed.height()) + ", has " + std::to_string(room.width()) + " x " +
         std::to_string(room.height());
}

// What shows of a text: blanks at the end of a line take room but show
// nothing, so they may be cut.
inline QString Shown(const QString& text) {
  QStringList lines = text.split('\n');
  for (QString& line : lines) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  }
  return lines.join('\n');
}

inline bool Fits(const QSize& needed, const QRect& room) {
  return needed.width() <= room.width() && needed.height() <= room.height();
}

inline QRect ButtonRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.rect = button.rect();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button) != nullptr) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button) != nullptr) contents = QStyle::SE_RadioButtonContents;
  return button.style()->subElementRect(contents, &option, &button);
}

inline QRect PopupRoom(const QComboBox& popup) {
  QStyleOptionComboBox option;
  option.initFrom(&popup);
  option.rect = popup.rect();
  option.editable = popup.isEditable();
  // The style draws the row one pixel inside the field on either side.
  return popup.style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &popup)
      .adjusted(1, 0, -1, 0);
}

}  // namespace textfits_detail

// The controls of `window` whose text is cut, each as "name: text needs W x H,
// has W x H"; empty when every text shows whole. Hidden controls count too:
// a control hidden now may show later with its text.
inline std::vector<std::string> ClippedTexts(const rb::Window& window) {
  using namespace textfits_detail;
  std::vector<std::string> clipped;
  for (const rb::Control* control : window.Controls()) {
    QWidget* widget = control->Widget();
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      const QRect room = label->contentsRect();
      const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
      const QSize needed = metrics.boundingRect(room, flags, Shown(label->text())).size();
      if (!label->text().isEmpty() && !Fits(needed, room))
        clipped.push_back(Cut(*control, label->text(), needed, room));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
               button != nullptr && qobject_cast<QToolButton*>(widget) == nullptr) {
      const QRect room = ButtonRoom(*button);
      const QSize needed = metrics.size(Qt::TextShowMnemonic, Shown(button->text()));
      if (!button->text().isEmpty() && !Fits(needed, room))
        clipped.push_back(Cut(*control, button->text(), needed, room));
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      const QRect room = tool->contentsRect().adjusted(2, 2, -2, -2);
      const QSize needed = metrics.size(Qt::TextShowMnemonic, Shown(tool->text()));
      if (!tool->text().isEmpty() && !Fits(needed, room)) clipped.push_back(Cut(*control, tool->text(), needed, room));
    } else if (auto* popup = qobject_cast<QComboBox*>(widget)) {
      const QRect room = PopupRoom(*popup);
      for (int row = 0; row < popup->count(); ++row) {
        const QSize needed = metrics.size(0, Shown(popup->itemText(row)));
        if (!Fits(needed, room)) clipped.push_back(Cut(*control, popup->itemText(row), needed, room));
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.rect = group->rect();
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect room = group->rect();
      const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      if (!room.contains(label)) clipped.push_back(Cut(*control, group->title(), label.size(), room));
    }
  }
  return clipped;
}

// Whether the window, its frame included, lies inside the available area of
// the screen it is on.
inline bool OnScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr && screen->availableGeometry().contains(window.frameGeometry());
}

}  // namespace testsupport
