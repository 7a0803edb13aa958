/*
 * Lets the user edit two colours on swatches and writes them to the application only on OK.
 * Event_Open loads the swatches from the application, picks change just the swatches, and
 * OKBtn_Action stores them before it repaints the windows that use them. Both buttons end by
 * hiding the dialog.
 */
#include "app/preferencesdialog.h"

#include <QEvent>
#include <QMouseEvent>

#include "app/app.h"
#include "framework/control.h"

namespace {

// Raises the label's mouse-up within its bounds on a release, as the
// framework's label events would: a press taken, a release tested.
class LabelClick : public QObject {
 public:
  // The label is the filter's QObject parent and deletes it, so label_ stays valid and nobody else
  // need keep the pointer.
  LabelClick(rb::StaticText* label, std::function<void()> released)
      : QObject(label), label_(label), released_(std::move(released)) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A consumed press goes no further, and Qt then sends the release to this label even when the
    // pointer has left it, hence the bounds test below: at a width of 302, x from 0 to 301 counts.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (at.x() >= 0 && at.x() < label_->Width() && at.y() >= 0 && at.y() < label_->Height()) released_();
    return true;
  }

 private:
  rb::StaticText* label_;
  std::function<void()> released_;
};

// The windows that paint with the highlight colours, known by class name so
// the shell needs none of their headers.
bool PaintsHighlightColors(const rb::Window* w) {
  // inherits compares with Qt's class names, so renaming one of these classes needs its string
  // changed too, or OK stops repainting that window.
  return w->inherits("ListWindow") || w->inherits("SequenceWdw") || w->inherits("InformationWdw");
}

}  // namespace

PreferencesDialog::PreferencesDialog() : rb::Window(440, 200, "Preferences", kMovableModal) {
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  CreateControls();
  // The controls must exist by now, as Event_Open sets both swatches.
  RaiseOpen();
}

void PreferencesDialog::CreateControls() {
  GroupBox1_ = new rb::GroupBox(this, "GroupBox1", 20, 14, 400, 126, "Color");
  ColorMet_ = new CColorSelect(this, "ColorMet", 48, 47, 28, 28);
  ColorMetText_ = new rb::StaticText(this, "ColorMetText", 80, 55, 302, 20, "Methylation recognition site");
  Color5bp_ = new CColorSelect(this, "Color5bp", 48, 94, 28, 28);
  Color5bpText_ =
      new rb::StaticText(this, "Color5bpText", 80, 102, 302, 20, "Recognition sequence length of 5bp or more");
  CancelBtn_ = new rb::PushButton(this, "CancelBtn", 248, 160, 80, 20, "&Cancel");
  CancelBtn_->SetCancel(true);
  CancelBtn_->SetLocks(false, false, true, true);
  CancelBtn_->Action = [this] { CancelBtn_Action(); };
  OKBtn_ = new rb::PushButton(this, "OKBtn", 340, 160, 80, 20, "&OK");
  OKBtn_->SetDefault(true);
  OKBtn_->SetLocks(false, false, true, true);
  OKBtn_->Action = [this] { OKBtn_Action(); };
  LinkLabel(ColorMetText_, ColorMet_);
  LinkLabel(Color5bpText_, Color5bp_);
}

void PreferencesDialog::LinkLabel(rb::StaticText* label, CColorSelect* swatch) {
  new LabelClick(label, [swatch] { swatch->SelectColor(); });
}

void PreferencesDialog::Event_Open() {
  App* app = TheApp();
  if (app == nullptr) return;
  ColorMet_->SetColor(app->GetMetColor());
  Color5bp_->SetColor(app->Get5bpColor());
}

void PreferencesDialog::OKBtn_Action() {
  if (App* app = TheApp()) {
    app->SetMetColor(ColorMet_->GetColor());
    app->Set5bpColor(Color5bp_->GetColor());
  }
  for (rb::Window* w : rb::Window::Windows()) {
    if (PaintsHighlightColors(w)) {
      // Canvases keep their pictures until told: each is painted anew.
      for (rb::Control* control : w->Controls()) control->Refresh();
      w->Refresh();
    }
  }
  Hide();
}

// There is nothing to undo, since the picks were held only by the swatches.
void PreferencesDialog::CancelBtn_Action() { Hide(); }
