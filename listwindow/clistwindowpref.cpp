#include "listwindow/clistwindowpref.h"

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "framework/variant.h"
#include "framework/window.h"

namespace {

// The largest content size that keeps the window, menu bar included, on the
// available part of the screen it opens on (the window manager's frame is
// not known before the window shows); no bound when there is no screen.
QSize RoomOnScreen(const rb::Window& w) {
  QScreen* screen = w.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  const QSize room = screen->availableGeometry().size();
  const int menuBar = w.MenuBarWidget() == nullptr ? 0 : w.MenuBarWidget()->sizeHint().height();
  return {room.width(), room.height() - menuBar};
}

// A stored side cut to the screen's room, but never below the window's minimum.
int BoundedSide(int32_t stored, int room, int minimum) { return std::max(std::min(stored, room), minimum); }

}  // namespace

std::string CListWindowPref::GetObjectName() const { return "CListWindowPref"; }

std::shared_ptr<CObject> CListWindowPref::NewObject() const { return std::make_shared<CListWindowPref>(); }

bool CListWindowPref::Restore(IBasicIOStream& stream) { return CMultiObject::Restore(stream); }

bool CListWindowPref::Backup(IBasicIOStream& stream) { return CMultiObject::Backup(stream); }

// The String as stored, without applying its encoding marker entry.
std::string CListWindowPref::storedString(const char* key) {
  rb::Variant v;
  if (GetData(key, v) && v.GetType() == rb::Variant::TypeString) return v.StringValue();
  return {};
}

std::string CListWindowPref::GetPrintPageSetupString() { return storedString(kPrintSetup); }
void CListWindowPref::SetPrintPageSetupString(const std::string& s) { SetData(kPrintSetup, rb::Variant(s)); }

std::string CListWindowPref::GetPrintWithoutMapSetupString() { return storedString(kPrintWithoutMapSetup); }
void CListWindowPref::SetPrintWithoutMapSetupString(const std::string& s) {
  SetData(kPrintWithoutMapSetup, rb::Variant(s));
}

bool CListWindowPref::GetShowCircular() {
  rb::Variant v;
  if (GetData(kCircular, v) && v.GetType() == rb::Variant::TypeBoolean) return v.BooleanValue();
  return true;
}
void CListWindowPref::SetShowCircular(bool b) { SetData(kCircular, rb::Variant(b)); }

bool CListWindowPref::GetHideZero() {
  rb::Variant v;
  if (GetData(kHideZero, v) && v.GetType() == rb::Variant::TypeBoolean) return v.BooleanValue();
  return false;
}
void CListWindowPref::SetHideZero(bool b) { SetData(kHideZero, rb::Variant(b)); }

int32_t CListWindowPref::GetSortType() {
  rb::Variant v;
  if (GetData(kSortType, v) && v.GetType() == rb::Variant::TypeInteger) return v.IntegerValue();
  return 3;
}
void CListWindowPref::SetSortType(int32_t t) { SetData(kSortType, rb::Variant(t)); }

bool CListWindowPref::PackIsoschizomer() {
  bool b = true;
  if (!GetBool(kPackIsoschizomer, b)) return true;
  return b;
}
void CListWindowPref::PackIsoschizomer(bool b) { SetData(kPackIsoschizomer, rb::Variant(b)); }

void CListWindowPref::SaveWindowSize(rb::Window& w) {
  SetData(kWidth, rb::Variant(static_cast<int32_t>(w.Width())));
  SetData(kHeight, rb::Variant(static_cast<int32_t>(w.Height())));
}

// The stored size comes from a file: a huge side is cut to the screen, since
// every list canvas and map row is as large as the window; a small one is
// raised to the window's minimum.
void CListWindowPref::RestoreWindowSize(rb::Window& w) {
  const QSize room = RoomOnScreen(w);
  int32_t stored = 0;
  if (GetInt(kWidth, stored)) w.SetSize(BoundedSide(stored, room.width(), w.MinWidth()), w.Height());
  if (GetInt(kHeight, stored)) w.SetSize(w.Width(), BoundedSide(stored, room.height(), w.MinHeight()));
}

std::shared_ptr<CListWindowPref> ListWindowPrefIn(CMultiObject& tree) {
  rb::Variant v;
  if (tree.GetData("ListWindow", v)) {
    // An entry of another class (a file written without this class
    // registered) is replaced rather than handed out as nothing.
    if (auto pref = v.ObjectAs<CListWindowPref>()) return pref;
  }
  auto pref = std::make_shared<CListWindowPref>();
  pref->Initialize();
  tree.SetData("ListWindow", rb::Variant(pref));
  return pref;
}
