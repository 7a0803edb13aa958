// FixedFontWindow: the modal dialog "Font" in which the user picks the
// fixed-pitch font and the size of the sequence view. The font comes from a
// popup of the installed fixed-pitch fonts, in the list's own order; the
// size only from the arrows beside its label, one point a click, Up never
// above 64 and Down never below 6 (a size outside that range that came in
// with SetFont is shown as it is until an arrow moves it).
//
// The dialog changes nothing itself: the font command gives it the current
// font and size (SetFont) and the font list (SetFontList), in either order,
// runs it within the sequence window, asks IsCanceled and reads
// GetFontName and GetFontSize. Made anew for every use; the caller closes it.
// Return answers OK, Escape Cancel; the dialog widens until the popup shows
// its longest font name whole.
#pragma once

#include <cstdint>
#include <string>

#include "framework/window.h"

class CFixedFont;
namespace rb {
class LittleArrows;
class PopupMenu;
class PushButton;
class StaticText;
}  // namespace rb

class FixedFontWindow : public rb::Window {
  Q_OBJECT

 public:
  static constexpr int32_t kSmallestSize = 6;
  static constexpr int32_t kLargestSize = 64;

  FixedFontWindow();

  // The font and size shown when the dialog opens; a size of 0 or below
  // shows as 12.
  void SetFont(const std::string& name, int32_t size);
  // The popup's rows: every font of list, in its order; the popup and the
  // dialog widen for the longest.
  void SetFontList(CFixedFont& list);
  bool IsCanceled() const { return canceled_; }
  // After OK: the selected row's font (the font of SetFont when no row is
  // selected, or when the row the dialog opened on stands in for it) and
  // the size the label shows (0 when it shows no number). Otherwise what
  // SetFont gave.
  const std::string& GetFontName() const { return fontName_; }
  int32_t GetFontSize() const { return fontSize_; }

  void FontSizeControl_Up();
  void FontSizeControl_Down();
  void OKBtn_Action();
  void CancelBtn_Action();

  rb::PopupMenu* FontPopupMenu() const { return FontPopupMenu_; }
  rb::StaticText* FontSizeText() const { return FontSizeText_; }
  rb::LittleArrows* FontSizeControl() const { return FontSizeControl_; }
  rb::PushButton* OKBtn() const { return OKBtn_; }
  rb::PushButton* CancelBtn() const { return CancelBtn_; }

 private:
  void CreateControls();
  // Selects the row of the current font and shows its size, once both a
  // font name and rows are there. A font that is not listed (a name the
  // program draws in another face) selects the row of the face it is drawn
  // in.
  void setDefaultValues();
  // The last row that lists `font`; -1 when none does.
  int rowOf(const std::string& font) const;
  int32_t shownSize() const;
  void showSize(int32_t size);

  std::string fontName_;
  int32_t fontSize_ = 0;
  bool canceled_ = false;
  // The row selected for the face that draws an unlisted font; -1 when none.
  int standInRow_ = -1;

  rb::PopupMenu* FontPopupMenu_ = nullptr;
  rb::StaticText* StaticText1_ = nullptr;
  rb::StaticText* StaticText2_ = nullptr;
  rb::LittleArrows* FontSizeControl_ = nullptr;
  rb::PushButton* OKBtn_ = nullptr;
  rb::PushButton* CancelBtn_ = nullptr;
  rb::StaticText* FontSizeText_ = nullptr;
};
