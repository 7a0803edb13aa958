// The list window's map: its zoomed width, the cursor and selection drawn
// by inversion over the rows, the origin line, the information line, the
// row selection kept in step between the two lists, zoom and the wheel.
#include <QCursor>

#include "app/app_.h"
#include "core/dnasequence.h"
#include "framework/canvas.h"
#include "framework/graphics.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uiseam.h"
#include "listwindow/listwindow.h"
#include "listwindow/mapcursormath.h"
#include "listwindow/resultmapdrawer.h"
#include "listwindow/zoomrules.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"
#include "views/wheelscroll.h"

int ListWindow::ZoomPercent() const { return ZoomRules::PercentOf(ScaleText_->Text()); }

void ListWindow::MapList_Update() { MapList_->mWidth = ZoomRules::MapWidth(MapList_->Control::Width(), ZoomPercent()); }

void ListWindow::EnzymeList_Update() { EnzymeList_->mWidth = EnzymeList_->Control::Width(); }

int ListWindow::getXDrawPosition(int32_t pos) const {
  return MapCursorMath::XDrawPosition(pos, MapList_->mWidth, GetSeqLength(), MapList_->GetXposition());
}

bool ListWindow::GetSelectRange(int32_t& start, int32_t& end) const {
  const std::string cursor = CursorPositionText_->Text();
  return MapCursorMath::SelectRange(m_selectStart, !cursor.empty(), rb::ToInteger(rb::Val(cursor)), start, end);
}

void ListWindow::mapListMouseMove(int x, int /*y*/) {
  const bool shift = ShiftDown();
  // A finished selection stays put, cursor included, until Shift is down.
  if (!shift && m_selectStart >= 1) return;
  if (!active || !mMapDrawer) return;
  const int32_t position = MapCursorMath::BaseUnderMouse(x, MapList_->GetXposition(), MapList_->mWidth, GetSeqLength());
  const std::string text = CursorPositionText_->Text();
  if (text == rb::Str(position)) return;
  const int32_t previous = text.empty() ? -1 : rb::ToInteger(rb::Val(text));
  MapList_->PaintHilite();  // erases the present overlay
  CursorPositionText_->SetText(rb::Str(position));
  if (shift && m_selectStart < 1) m_selectStart = previous >= 1 ? previous : position;
  MapList_->PaintHilite();  // draws the new one
}

// The cursor follows the pointer out of the map to the base at the edge.
// A leave while the pointer still stands over the map is no move: a window
// or dialog opened over it (a shortcut held with Shift, Print Without Map),
// and with Shift still down it would select up to the pointer.
void ListWindow::MapList_MouseExit() {
  const QPoint p = MapList_->mapFromGlobal(QCursor::pos());
  if (MapList_->rect().contains(p)) return;
  mapListMouseMove(p.x(), p.y());
}

void ListWindow::MapList_PaintHilite(rb::Graphics* g) {
  const std::string cursor = CursorPositionText_->Text();
  if (cursor.empty() || !g) return;
  const int xCursor = getXDrawPosition(rb::ToInteger(rb::Val(cursor)));
  const bool hasAnchor = m_selectStart >= 1;
  const int xAnchor = hasAnchor ? getXDrawPosition(m_selectStart) : 0;
  int left = 0;
  int width = 1;
  MapCursorMath::HiliteBand(xCursor, hasAnchor, xAnchor, left, width);
  g->InvertRect(MapList_->Left() + left, MapList_->Top(), width, MapList_->Height());
}

void ListWindow::MapList_PaintOverlap(rb::Graphics* g) {
  if (!g || !m_data.sequence) return;
  const int32_t origin = m_data.sequence->GetOrigin();
  if (origin == 0) return;
  const int x = MapCursorMath::OriginLineX(GetSeqLength(), origin, MapList_->mWidth, MapList_->GetXposition());
  g->InvertRect(MapList_->Left() + x, MapList_->Top(), 1, MapList_->Height());
}

void ListWindow::MapList_Selected(int row) {
  if (m_selectStart > 0) {
    MapList_->PaintHilite();
    m_selectStart = -1;
    MapList_->PaintHilite();
  }
  EnzymeList_->SetSelectedRow(row);
}

void ListWindow::EnzymeList_Selected(int row) { MapList_->SetSelectedRow(row); }

std::string ListWindow::GetInfoString() const {
  if (!mMapDrawer) return {};
  const int32_t scaleSize = mMapDrawer->CalcScaleSize(MapList_->mWidth, 1.0, false);
  const DNASequence* seq = m_data.sequence.get();
  return MapCursorMath::InfoString(mMapDrawer->GetSeqLength(), scaleSize, seq ? seq->GetOrigin() : 0, m_data.circular,
                                   seq && seq->IsReversed());
}

void ListWindow::InfoPane_Paint(rb::Graphics* g) {
  if (!g) return;
  App_::SetTextFont(g, "System");
  g->SetTextSize(10);
  const int y = (g->Height() + g->TextAscent()) / 2;
  if (mMapDrawer) g->DrawString(GetInfoString(), 10, y);
}

void ListWindow::ToSmallBtn_Action() { zoomTo(ZoomRules::ZoomOut(ZoomPercent())); }

void ListWindow::ToLargeBtn_Action() { zoomTo(ZoomRules::ZoomIn(ZoomPercent())); }

void ListWindow::zoomTo(int percent) {
  // No step left beyond 100 or 800 percent: refused with a beep.
  if (percent == 0) {
    rb::Beep();
    return;
  }
  ScaleText_->SetText(rb::Str(percent));
  MapList_->Update(true);
  InfoPane_->Refresh();
}

// A vertical turn over a list whose rows all fit pans a zoomed map.
bool ListWindow::Event_MouseWheel(int, int, int deltaX, int deltaY) {
  WheelScroll::Apply(*VerticalScrollbar_, *HorizontalScrollbar_, deltaX, deltaY);
  return true;
}
