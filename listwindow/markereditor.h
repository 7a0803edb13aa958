// MarkerEditor: the modal dialog "Marker Editor" in which the user edits a
// list window's markers as a list of base numbers. It works on a copy in its
// list and hands the markers back all at once on OK; Cancel leaves the
// window's markers as they were. The dialog opens with a new empty row being
// edited; OK first ends any edit in progress, so an untouched new row goes
// rather than coming back as a marker at 0.
#pragma once

#include <string>

#include <QPointer>

#include "framework/window.h"

class ListWindow;
namespace rb {
class Listbox;
class PushButton;
class Separator;
}  // namespace rb

class MarkerEditor : public rb::Window {
  Q_OBJECT

 public:
  MarkerEditor();

  // Shows the markers of w, runs the dialog modally over every window, as
  // w's dialog (rb::Window::BelongTo), and, after OK, hands the rows back
  // to w; true after OK, false after Cancel.
  bool OpenMarkerEdior(ListWindow* w);
  void loadMarker();
  void saveMarker();

  void OKBtn_Action();
  void CancelBtn_Action();
  void AddBtn_Action();
  void DeleteBtn_Action();

  rb::Listbox* MarkerList() const { return MarkerList_; }
  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }
  rb::PushButton* AddBtn() const { return AddBtn_; }
  rb::PushButton* DeleteBtn() const { return DeleteBtn_; }

 private:
  void CreateControls();
  bool MarkerList_CellKeyDown(const std::string& key);
  void MarkerList_CellGotFocus(int row);
  void MarkerList_CellLostFocus(int row);
  void MarkerList_DoubleClick();
  void MarkerList_Change();

  QPointer<ListWindow> m_listWdw;
  bool m_canceled = false;
  std::string m_oldValue;

  rb::Listbox* MarkerList_ = nullptr;
  rb::PushButton* OKBtn_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::Separator* Separator1_ = nullptr;
  rb::PushButton* AddBtn_ = nullptr;
  rb::PushButton* DeleteBtn_ = nullptr;
};
