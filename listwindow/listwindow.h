// ListWindow: the document window of one sequence. It runs the site search
// of the whole catalogue over its sequence and shows the results as an
// enzyme list (name, cut number) beside a scaled restriction map, with
// sorting, hiding, packing, the map cursor and selection, the information
// line and zoom.
//
// The document itself (sequence, results, order, markers, print range) is a
// ListWindowData; this class adds the controls, wires their events and
// answers the menu commands. Made hidden; Open_ListWindow (listwindow_.h)
// runs the first search and shows it. It deletes itself when it closes,
// closing its sequence and information windows first; they call it back
// through ListWindowOwner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "app/childwindows.h"
#include "app/listwindowowner.h"
#include "framework/folderitem.h"
#include "framework/window.h"
#include "imageexport/imagesavecommand.h"
#include "imageexport/imagesaveresult.h"
#include "listwindow/listwindowdata.h"

class CListWindowPref;
class DNASequence;
class EnzymeArray;
class GraphicList;
class HScrollbar;
class MultiSeqSelectorWdw;
class ProgressWindow;
class ResultEnzymeDrawer;
class ResultMapDrawer;
class VScrollbar;
namespace rb {
class BevelButton;
class Canvas;
class DragItem;
class Graphics;
class Placard;
class StaticText;
}  // namespace rb

class ListWindow : public rb::Window, public ListWindowOwner {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 618;
  static constexpr int kDesignHeight = 278;

  ListWindow();
  ~ListWindow() override;

  // ---- the search run: makes seq the sequence and searches again; selector
  // is the multi-sequence selector the window now belongs to (or none).
  void setSequence(std::shared_ptr<DNASequence> seq, MultiSeqSelectorWdw* selector);
  // The catalogue every later search uses instead of the application's
  // (tests and benchmarks); null returns to the application's.
  static void SetSearchCatalogue(std::shared_ptr<const EnzymeArray> catalogue);

  // ---- read interface of the child windows, dialogs and drawers
  std::string GetName() const override;
  int32_t GetSeqLength() const override { return m_data.GetSeqLength(); }
  bool IsCircular() const override { return m_data.circular; }
  int32_t GetWindowId() const override { return windowId; }
  const EnzymeArray* Enzyme() const override { return m_data.m_enzyme.get(); }
  int32_t GetMarkerCount() const override { return m_data.GetMarkerCount(); }
  int32_t GetMarker(int32_t i) const override { return m_data.GetMarker(i); }
  void GetPrintRange(int32_t& start, int32_t& end) const { m_data.GetPrintRange(start, end); }
  void SetPrintRange(int32_t start, int32_t end) { m_data.SetPrintRange(start, end); }
  // The map selection as a sequence range; false when there is none.
  bool GetSelectRange(int32_t& start, int32_t& end) const override;
  void SeqWindowClosed(rb::Window* w) override;
  void InfoWindowClosed(rb::Window* w) override;
  rb::Window* OwnerWindow() override { return this; }
  // The open companions (null when there is none).
  ISequenceWindow* SequenceWindow() const { return seqWdw.get(); }
  IInformationWindow* InformationWindow() const { return infoWdw.get(); }

  // ---- ordering (column titles and the View menu)
  void SortResultLocal(int32_t type, bool update);
  void SortResult(int32_t type, bool update);
  void ShowHideZero(bool hide);
  void PackIsoschizomer(bool pack, bool update);

  // ---- map cursor, selection and information line
  void mapListMouseMove(int x, int y);
  int getXDrawPosition(int32_t pos) const;
  std::string GetInfoString() const;
  // The row of the enzyme list's selection, or -1 when none is selected or
  // the selected row lies at or beyond the rows shown.
  int SelectedEnzymeRow() const;
  bool IsRow(int row) const;

  // ---- markers (in memory only; ascending but for SetMarker's own order)
  // Replaces every marker by the given ones, in their order, and repaints.
  void SetMarker(const std::vector<int32_t>& markers);
  // Toggles a marker at base pos, told apart by pixel column.
  void setMarker(int32_t pos);
  // Moves the markers for a new origin (before the sequence takes it).
  void setMarkerOrigin(int32_t origin);
  // Runs the marker editor on this window.
  void EditMarker() override;

  // ---- printing, text export and the search of a selection
  // Edits the print range in the "Select Sequence Range" dialog; true on OK.
  bool PrintSetting();
  // The page setup of printing with the map, stored for every list window.
  bool DoPageSetup();
  // Prints the enzyme list and the map over the print range; true when both
  // dialogs were confirmed.
  bool DoPrint();
  // The information line of a printed page whose map is `width` pixels
  // wide at print scale `scale`.
  std::string GetInfoStringForPrint(int width, double scale);
  // The image of the whole list and map (all rows, the whole sequence, the
  // map as wide as the zoom shows it) in `file`, as the image-type word says.
  ImageSaveResult SaveImage(const rb::FolderItem& file, int32_t type, ProgressWindow& progress);
  // Prints the two enzyme lists without the map.
  void DoPrintWithoutMap();

  // ---- the information window: opened by command or by a double-click on
  // an enzyme row, fed by "Add to Information" and by row drags. None is
  // opened or fed while the window closes or a long job of it runs.
  void openInformationWindow();
  void EnzymeList_DoubleClick(int row);
  // Fills a drag of row (either list) with its enzyme drag data.
  bool dragRow(rb::DragItem& drag, int row);

  // ---- the sequence window: made and fed from the last search when there
  // is none, brought forward otherwise, then scrolled to the map cursor;
  // not while the window closes or a long job of it runs.
  void openSequenceView();
  // Closes the sequence window, then opens a new one.
  void ReopenSequenceView();
  // Opens the sequence window on the map's selected row and highlights its
  // enzyme (by its key isoschizomer's name).
  void MapList_DoubleClick(int row);

  // ---- zoom and wheel
  void ToSmallBtn_Action();
  void ToLargeBtn_Action();
  int ZoomPercent() const;

  // ---- menu commands (true: handled)
  void AddMenuHandlers();
  bool _FileClose_Action();
  bool _ViewHideZero_Action();
  bool _SortName_Action();
  bool _SortCount_Action();
  bool _SortMap_Action();
  bool _ViewPackIsoschizomers_Action();
  bool _SequenceSetOrigin_Action();
  bool _SequenceReverse_Action();
  bool _SequenceCircular_Action();
  bool _SequenceLinear_Action();
  bool _SequenceEditMarker_Action();
  bool _SequenceAddMarkerbyEnzyme_Action();
  bool _FilePageSetup_Action();
  bool _FilePrint_Action();
  bool _FilePrintWithoutMap_Action();
  bool _FileSaveAsText_Action();
  bool _FileSaveAsTextWithoutMap_Action();
  bool _FileSaveAsImage_Action();
  bool _SequenceSearchSelection_Action();
  bool _WindowInformation_Action();
  bool _EditAddtoInformation_Action();
  bool _WindowSequenceView_Action();

  // ---- framework events
  void Event_Open() override;
  void Event_Close() override;
  void Event_Resized() override;
  void Event_Activate() override;
  void Event_Deactivate() override;
  void Event_EnableMenuItems() override;
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
  // Any key ends a map selection; M alone toggles a marker at the cursor.
  bool Event_KeyDown(const std::string& key) override;

  // ---- state for the other parts of the window and for tests
  const ListWindowData& Data() const { return m_data; }
  ListWindowData& Data() { return m_data; }
  bool IsActive() const { return active; }
  int32_t SelectStart() const { return m_selectStart; }
  GraphicList* MapList() const { return MapList_; }
  GraphicList* EnzymeList() const { return EnzymeList_; }
  rb::Canvas* InfoPane() const { return InfoPane_; }
  rb::StaticText* ScaleText() const { return ScaleText_; }
  rb::StaticText* CursorPositionText() const { return CursorPositionText_; }
  rb::BevelButton* EnzymeCTitle() const { return EnzymeCTitle_; }
  rb::BevelButton* CountCTitle() const { return CountCTitle_; }
  rb::BevelButton* MapCTitle() const { return MapCTitle_; }
  rb::BevelButton* ToSmallBtn() const { return ToSmallBtn_; }
  rb::BevelButton* ToLargeBtn() const { return ToLargeBtn_; }
  VScrollbar* VerticalScrollbar() const { return VerticalScrollbar_; }
  HScrollbar* HorizontalScrollbar() const { return HorizontalScrollbar_; }
  ResultEnzymeDrawer* EnzymeDrawer() const { return mEnzymeDrawer.get(); }
  ResultMapDrawer* MapDrawer() const { return mMapDrawer.get(); }
  // The modifier keys held, as the cursor and key code see them; tests
  // replace the keyboard's state (null puts the keyboard back).
  enum Modifier { kShiftKey = 1, kCommandKey = 2, kOptionKey = 4 };
  static void SetModifierSource(int (*modifiersDown)());

 private:
  void CreateControls();
  void MapList_Update();
  void EnzymeList_Update();
  void MapList_PaintOverlap(rb::Graphics* g);
  void MapList_PaintHilite(rb::Graphics* g);
  void MapList_Selected(int row);
  void EnzymeList_Selected(int row);
  void MapList_MouseExit();
  void InfoPane_Paint(rb::Graphics* g);
  void installDrawers();
  // The name of the enzyme of a shown row; "" for no row.
  std::string rowEnzymeName(int row) const;
  void showTitleDown(int title);
  void updateLists();
  // The companions' commands without the checks and the long job their
  // callers hold.
  void showSequenceView();
  void showInformationWindow();
  void closeChildren();
  void forgetSelector();
  static int ModifiersDown();
  static bool ShiftDown() { return (ModifiersDown() & kShiftKey) != 0; }
  void refreshMarkers();
  void changeTopology(bool toCircular);
  // A copy of the sequence to set origin or reverse on, leaving the one
  // shown untouched.
  std::shared_ptr<DNASequence> changedSequence() const;
  // Shows the map at the given percent; 0 (no further step) beeps.
  void zoomTo(int percent);
  // The print job of DoPrint, without the refresh that follows it.
  bool printWithMap();
  // The save of the image (SaveImage) of the window as it shows now.
  ImageSaveCommand::Save ImageOfWindow() const;

  // A long job (search, sort, ...) is running: its window stays open and
  // the user's commands reach neither it nor any window until it ends.
  struct LongJob;
  // True when no companion may be opened or fed now: the window is closing.
  bool refusedCompanion() const;

  ListWindowData m_data;
  std::shared_ptr<CListWindowPref> m_preferences;
  std::shared_ptr<ResultEnzymeDrawer> mEnzymeDrawer;
  std::shared_ptr<ResultMapDrawer> mMapDrawer;
  ChildWindowRef<ISequenceWindow> seqWdw;
  ChildWindowRef<IInformationWindow> infoWdw;
  QPointer<MultiSeqSelectorWdw> m_selectorWdw;
  bool active = false;
  int32_t windowId = 0;
  bool cursorFixed = false;
  int32_t m_selectStart = -1;

  rb::StaticText* ScaleText_ = nullptr;
  rb::Canvas* MapListBase_ = nullptr;
  GraphicList* MapList_ = nullptr;
  rb::Canvas* EnzymeListBase_ = nullptr;
  GraphicList* EnzymeList_ = nullptr;
  rb::Canvas* InfoPane_ = nullptr;
  rb::BevelButton* EnzymeCTitle_ = nullptr;
  rb::BevelButton* CountCTitle_ = nullptr;
  rb::Placard* Placard1_ = nullptr;
  rb::BevelButton* MapCTitle_ = nullptr;
  VScrollbar* VerticalScrollbar_ = nullptr;
  HScrollbar* HorizontalScrollbar_ = nullptr;
  rb::BevelButton* ToSmallBtn_ = nullptr;
  rb::BevelButton* ToLargeBtn_ = nullptr;
  rb::Placard* Placard2_ = nullptr;
  rb::StaticText* CursorPositionText_ = nullptr;
};
