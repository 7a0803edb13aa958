/*
 * Paints a colour swatch and lets the user change it: a release inside opens the picker, and a new
 * colour goes through SetColor, which stores it, repaints, then calls Changed.
 */
#include "app/ccolorselect.h"

#include "framework/graphics.h"
#include "framework/uiseam.h"

CColorSelect::CColorSelect(rb::Window* window, const std::string& name, int left, int top, int width, int height)
    : rb::Canvas(window, name, left, top, width, height) {}

void CColorSelect::Event_Paint(rb::Graphics* g) {
  g->SetPenWidth(1);
  g->SetPenHeight(1);
  g->SetForeColor(rb::kBlack);
  g->DrawRect(0, 0, g->Width(), g->Height());
  g->SetForeColor(m_color);
  // Inset by one pixel on each side so that the fill leaves the frame visible.
  g->FillRect(1, 1, g->Width() - 2, g->Height() - 2);
}

bool CColorSelect::Event_MouseDown(int, int) { return true; }

void CColorSelect::Event_MouseUp(int x, int y) {
  if (x >= 1 && x < Width() && y >= 1 && y < Height()) SelectColor();
}

void CColorSelect::SetColor(rb::Color c) {
  // Setting the same colour again neither repaints nor calls Changed.
  if (c == m_color) return;
  m_color = c;
  Refresh();
  if (Changed) Changed();
}

void CColorSelect::SelectColor() {
  rb::Color chosen = m_color;
  // The picker works on a copy, so a cancelled choice leaves m_color as it was.
  if (rb::SelectColor(chosen, "Select Color") && chosen != m_color) SetColor(chosen);
}
