// A paste as the user gives it by a line edit's context menu.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "support/eventwait.h"

namespace testsupport {

// The field's context menu, shown as a right click shows it, and its Paste
// clicked.
inline void PasteFromTheContextMenu(QLineEdit& field) {
  const QPoint at = field.rect().center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, field.mapToGlobal(at));
  QApplication::sendEvent(&field, &rightClick);
  const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu) << "the context menu shows";
  const QList<QAction*> actions = menu->actions();
  const auto paste = std::find_if(actions.begin(), actions.end(),
                                  [](const QAction* action) { return action->text().startsWith("&Paste"); });
  ASSERT_NE(paste, actions.end()) << "the menu has Paste";
  ASSERT_TRUE((*paste)->isEnabled()) << "Paste is on";
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(*paste).center());
  EXPECT_TRUE(ProcessEventsUntil([&] { return !menu || !menu->isVisible(); }, 10000)) << "the menu closes";
}

}  // namespace testsupport
