#include "app/aboutdialogj.h"

#include <QHideEvent>

#include "app/apppictures.h"
#include "framework/graphics.h"
#include "framework/picture.h"

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0.1"
#endif

std::string ShortVersion() { return ORVANE_VERSION; }

AboutDialogJ::AboutDialogJ() : rb::Window(356, 312, "About Orvane", kModal) {
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  // The window's own background, not a style sheet: a sheet would reach
  // the message boxes raised over the splash and paint them black too.
  SetBackColor(rb::kBlack);
  CreateControls();
  RaiseOpen();
}

void AboutDialogJ::CreateControls() {
  // The picture lies under every other control: it is made first.
  Backdrop_ = new rb::Canvas(this, "Backdrop", 0, 0, 356, 312);
  Backdrop_->Paint = [](rb::Graphics* g) { g->DrawPicture(OrvaneV4_StartupJ(), 0, 0); };
  Backdrop_->MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
  Backdrop_->KeyDown = [this](const std::string& key) { return Event_KeyDown(key); };

  Rectangle1_ = new rb::Rectangle(this, "Rectangle1", -1, 277, 358, 53);
  Rectangle1_->SetFillColor(rb::kWhite);
  Rectangle1_->SetBorderWidth(1);
  Rectangle1_->SetTopLeftColor(rb::RGB(125, 125, 125));
  Rectangle1_->SetBottomRightColor(rb::RGB(125, 125, 125));

  CopyrightText_ = new rb::StaticText(this, "CopyrightText", 19, 280, 317, 34,
                                      "Restriction-enzyme analysis of DNA\rFree software, without warranty");
  CopyrightText_->SetMultiline(true);
  CopyrightText_->SetTextAlign(rb::StaticText::kCenter);
  CopyrightText_->SetTextFont("System", 10);
  CopyrightText_->SetTextColor(rb::kBlack);
  CopyrightText_->setStyleSheet("background: transparent;");

  VersionText_ = new rb::StaticText(this, "VersionText", 242, 27, 100, 20, "Ver.4.0");
  VersionText_->SetTextAlign(rb::StaticText::kLeft);
  // Plain, in the face of the box's other text: in bold its digits read as a
  // serif face beside it.
  VersionText_->SetTextFont("System", 12);
  VersionText_->SetTextColor(rb::kBlack);
  VersionText_->setStyleSheet("background: transparent;");
  VersionText_->Open = [this] { VersionText_->SetText("Ver." + ShortVersion()); };
}

void AboutDialogJ::Event_Open() { VersionText_->SetText(ShortVersion()); }

bool AboutDialogJ::Event_KeyDown(const std::string&) {
  Hide();
  return false;
}

bool AboutDialogJ::Event_MouseDown(int, int) {
  Hide();
  return true;
}

void AboutDialogJ::hideEvent(QHideEvent* event) {
  rb::Window::hideEvent(event);
  if (Hidden && !event->spontaneous()) Hidden();
}
