// YieldSweep: an event pump for tests that, at every yield given to it,
// makes one move a user's event could make on the window that yields:
// repaint it, scroll it, change its selection or highlights, resize it,
// close it. The test names the moves; they take turns, one a yield, while
// the window's job runs as it runs in the program.
//
// After its move the sweep delivers the events waiting, user input aside,
// as the program's pump does. It records every move it makes and every
// fault it sees: a move that begins while a canvas of any window is drawing
// (a paint, or highlights drawn at once), since an event delivered there
// repaints or changes what the drawing is walking. A canvas tells that it
// draws apart from the hold that keeps yields out of its drawing, so the
// check sees a drawing that yields. A paint inside the pump yields to no
// pump, so a test also paints the windows from outside it
// (PaintOutsideYields), where the program's own event loop would paint.
// What a move did to a job's result (a print, an image, a selection) the
// test compares with an undisturbed run.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include "framework/canvas.h"
#include "framework/eventpump.h"
#include "framework/scheduler.h"
#include "framework/window.h"

namespace testsupport {

class YieldSweep {
 public:
  struct Move {
    std::string name;
    std::function<void()> run;
  };

  // Installs the sweep as the event pump, run at every yield that reaches a
  // pump; the moves act on window until it closes.
  YieldSweep(rb::Window* window, std::vector<Move> moves) : window_(window), moves_(std::move(moves)) { Arm(); }
  ~YieldSweep() { rb::SetEventPump(nullptr); }
  YieldSweep(const YieldSweep&) = delete;
  YieldSweep& operator=(const YieldSweep&) = delete;

  // Moves made so far, and the faults seen ("move: what was wrong").
  int MovesMade() const { return made_; }
  const std::vector<std::string>& Faults() const { return faults_; }
  // Makes no further move; yields reach no pump until the sweep ends or
  // resumes.
  void Stop() { stopped_ = true; }
  // Makes moves again, from the next yield on.
  void Resume() {
    stopped_ = false;
    Arm();
  }

  // A yield runs the pump on every 1024th call: the next yield outside a
  // hold runs it. The yields that count up to it run no pump, outside any
  // job.
  void Arm() {
    rb::SetEventPump([this] { Pump(); }, 0);
    const rb::YieldOutsideJobAllowed counting;
    for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
  }
  // Every canvas of every window painted whole by a turn of the program's
  // event loop, outside any yield (as when the windows are uncovered), with
  // the pump armed: the first yield the paints make runs it.
  void PaintOutsideYields() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (rb::Canvas* canvas : top->findChildren<rb::Canvas*>()) canvas->Refresh();
    }
    Arm();
    QCoreApplication::processEvents();
  }

  // Moves through real Qt events, for the tests' lists.
  // The repaint a Refresh asked for, delivered now to every canvas of w.
  static Move Repaint(rb::Window* w) {
    return {"repaint", [p = QPointer<rb::Window>(w)] {
              if (!p) return;
              for (rb::Canvas* canvas : p->findChildren<rb::Canvas*>()) {
                canvas->Refresh();
                canvas->repaint();
              }
            }};
  }
  // Notches of the mouse wheel over the middle of widget, down (notches > 0)
  // or up. Qt hands a wheel event the widget ignores on to its parents only
  // when it came from the system, so the move does that handing on itself.
  static Move Wheel(QWidget* widget, int notches) {
    return {"wheel", [p = QPointer<QWidget>(widget), notches] {
              if (!p) return;
              const QPointF global = p->mapToGlobal(QPointF(p->width() / 2.0, p->height() / 2.0));
              for (QWidget* w = p; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
                QWheelEvent wheel(w->mapFromGlobal(global), global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                if (QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) return;
              }
            }};
  }
  // A click (or a double-click) of the left button at `at` of widget.
  static Move Click(QWidget* widget, QPoint at, bool twice = false) {
    return {twice ? "double-click" : "click", [p = QPointer<QWidget>(widget), at, twice] {
              if (!p) return;
              if (twice) {
                QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, at);
              } else {
                QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, at);
              }
            }};
  }
  // The window resized by its frame, to the first size and then the second
  // in turn.
  static Move Resize(rb::Window* w, QSize a, QSize b) {
    return {"resize", [p = QPointer<rb::Window>(w), a, b, turn = 0]() mutable {
              if (!p) return;
              p->resize(turn++ % 2 == 0 ? a : b);
            }};
  }

 private:
  void Pump() {
    if (stopped_ || moves_.empty() || !window_) return;
    const Move& move = moves_[size_t(made_) % moves_.size()];
    ++made_;
    // A move inside a drawing is recorded, not made: a repaint there would
    // paint the canvas inside its own paint.
    bool drawing = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (rb::Canvas* canvas : top->findChildren<rb::Canvas*>()) {
        if (!canvas->Drawing()) continue;
        faults_.push_back(move.name + ": began while " + canvas->Name() + " was drawing");
        drawing = true;
      }
    }
    if (drawing) return;
    move.run();
    rb::DeliverPendingEvents();
  }

  QPointer<rb::Window> window_;
  std::vector<Move> moves_;
  int made_ = 0;
  bool stopped_ = false;
  std::vector<std::string> faults_;
};

}  // namespace testsupport
