// InformationWdw: the information window of one list window. The user
// collects enzymes of the list window's results into numbered groups; the
// window lists the current group's enzymes beside three tabs: "Enzyme
// Information" (the catalogue details of the selected enzyme and its
// isoschizomers), "Length Info." (the group's fragment-length table) and
// "Map" (the group as one restriction-map row).
//
// The groups are an EnzymeGroups model, which this window mirrors in its
// group popup and enzyme list; every change of the current group recomputes
// the fragment-length table, and every change of the selection repaints the
// panes. The list window makes the window through the factory of
// app/childwindows.h, feeds it (SetListWindow, SetResult, AppendData) and
// closes it; the window reports its closing back. It deletes itself when it
// closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/appvendors.h"
#include "app/childwindows.h"
#include "framework/window.h"
#include "imageexport/iinfowdw_image.h"
#include "imageexport/imagesavecommand.h"
#include "imageexport/imagesaveresult.h"
#include "infowindow/enzymegroups.h"
#include "infowindow/fragmentlengths.h"
#include "infowindow/lengthpane.h"
#include "vector/imaprowdraw.h"

class CDrawTool;
class Enzyme;
class EnzymeArray;
class CGridPane;
class CInfoWdwPref;
class HScrollbar;
class ListWindowOwner;
class PrintCommand;
class ProgressWindow;
class VendorCatalogue;
class VScrollbar;
namespace rb {
class BevelButton;
class Canvas;
class DragItem;
class FolderItem;
class Graphics;
class Listbox;
class PopupMenu;
class PrinterGraphics;
class PrinterSetup;
class TabPanel;
}  // namespace rb

class InformationWdw : public rb::Window,
                       public IInformationWindow,
                       public IInfoWdw_Image,
                       public IMapRowDraw,
                       private EnzymeGroups::Listener {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 711;
  static constexpr int kDesignHeight = 200;
  // The tabs, by the tab panel's value.
  enum Tab { kEnzymeTab = 0, kLengthTab = 1, kMapTab = 2 };

  // Made hidden and opened, with one empty group "1".
  InformationWdw();
  ~InformationWdw() override;

  // ---- IInformationWindow
  rb::Window* AsWindow() override { return this; }
  void SetListWindow(ListWindowOwner* owner) override;
  void SetResult(std::shared_ptr<const FindResultArray> results, const std::string& name) override;
  bool AppendData(const std::string& name) override;
  void Show() override { rb::Window::Show(); }
  void Close() override { rb::Window::Close(); }

  // ---- the current group and its table, for the panes, printing and export
  ListWindowOwner* Owner() const { return lstWdw_; }
  const EnzymeGroups& Groups() const { return groups_; }
  EnzymeGroups& Groups() { return groups_; }
  const FragmentLengthTable& LengthTable() const { return table_; }
  const std::vector<bool>& Selected() const { return selected_; }
  // The rows one comment line takes in the enzyme pane.
  double RatioJText() const { return ratioJText_; }
  std::shared_ptr<CInfoWdwPref> Preferences() const { return preferences_; }

  // Rebuilds the table from the current group, the selection flags, and
  // repaints the length and map panes.
  void makeLength();
  // Rebuilds the selection flags from the enzyme list's selected row.
  void makeSelected();

  // ---- menu commands (the result: whether the command was handled)
  void AddMenuHandlers();
  bool _FileClose_Action();
  bool _EditClear_Action();
  bool _FilePageSetup_Action();
  bool _FilePrint_Action();
  bool _EditCopy_Action();
  bool _FileSaveAsText_Action();

  // ---- printing: each tab prints every group in its own way, with a page
  // setup of its own
  // The page setup of the tab shown; true when the user confirmed it.
  bool doPageSetup();
  // Prints what the tab shown holds, for every group.
  void doPrint();
  // The fragment lengths of every group as the Copy command gives them.
  std::string CopyText();
  // "Save As Image..." of the shown tab's image of the current group.
  bool _FileSaveAsImage_Action();
  // Writes the shown tab's image: the enzyme information, the fragment
  // lengths or the map, in the window's fixed font under its title.
  ImageSaveResult SaveImage(const rb::FolderItem& file, int32_t imageType, ProgressWindow* progress);

  // ---- the image's data: the current group and its table (as they stood
  // when the save running started)
  int32_t iwiCount() override;
  const FindResult& iwiResult(int32_t i) override;
  const Enzyme& iwiEnzyme(int32_t i) override;
  std::string iwiEnzymeComment(int32_t i) override;
  bool iwiIsEnglish() override;
  bool iwiIsCircular() override;
  int32_t iwiLengthCount() override;
  int32_t iwiLength(int32_t i) override;
  int32_t iwiSize(int32_t i) override;
  int32_t iwiSortedSize(int32_t i) override;
  std::string iwiLengthStr(int32_t i) override;
  // The group as map row 0 over the whole molecule; -1, False or "" for any
  // other row.
  int mrdCount(int row) override;
  int mrdPosition(int row, int j) override;
  bool mrdIsMethylation(int row, int j) override;
  bool mrdWithInfo() override;
  std::string mrdInfo(int row, int j) override;

  // ---- framework events
  void Event_Open() override;
  void Event_Close() override;
  void Event_Resized() override;
  void Event_Activate() override;
  void Event_EnableMenuItems() override;

  // ---- controls, for the window's other parts and tests
  rb::Listbox* EnzymeList() const { return EnzymeList_; }
  rb::TabPanel* TabPanel1() const { return TabPanel1_; }
  CGridPane* InfoPane() const { return InfoPane_; }
  HScrollbar* InfoHorScrollbar() const { return InfoHorScrollbar_; }
  rb::Canvas* MapPane() const { return MapPane_; }
  CGridPane* EnzymeInfo() const { return EnzymeInfo_; }
  HScrollbar* EInfoHorScrollbar() const { return EInfoHorScrollbar_; }
  VScrollbar* EInfoVerScrollbar() const { return EInfoVerScrollbar_; }
  rb::PopupMenu* GroupPopup() const { return GroupPopup_; }
  rb::BevelButton* NewGroupBtn() const { return NewGroupBtn_; }
  rb::BevelButton* DelGroupBtn() const { return DelGroupBtn_; }

  // The vendors the enzyme pane reads (the application's unless a test
  // gives others; null puts the application's back).
  static void SetVendorCatalogue(VendorCatalogue* vendors);

  // Control events, public for tests that cannot raise them through Qt.
  bool EnzymeList_KeyDown(const std::string& key);
  void EnzymeList_DropObject(const rb::DragItem& item);
  bool InfoPane_MouseWheel(int deltaX, int deltaY);
  bool EnzymeInfo_MouseWheel(int deltaX, int deltaY);

 private:
  void CreateControls();
  void EnzymeList_Change();
  void GroupPopup_Change();
  void NewGroupBtn_Action();
  void DelGroupBtn_Action();
  void InfoPane_Update();
  void InfoPane_Paint(CDrawTool& tool, int x, int y, int w, int h);
  void MapPane_Paint(rb::Graphics* g);
  void EnzymeInfo_Update();
  void EnzymeInfo_Paint(CDrawTool& tool, int x, int y, int w, int h);
  const Enzyme* shownEnzyme() const;
  static VendorCatalogue& vendors();

  // What the window's printouts, image and texts read of the owner, read
  // when the command starts: the owner may close the window while the
  // command yields.
  struct OwnerFacts {
    std::string name;
    int32_t seqLength = 0;
    bool circular = false;
    const EnzymeArray* catalogue = nullptr;
  };
  OwnerFacts ownerFacts() const;

  // Printing (informationwdwprint*.cpp). tab: the tab whose kind of
  // printout is meant.
  bool doPageSetup(int tab);
  std::string storedSetup(int tab) const;
  void storeSetup(int tab, const std::string& setup);
  // The print dialog on the tab's stored page setup, read without opening a
  // printer; the confirmed setup is stored. atMaximum asks for the printer's
  // most dots per inch, and baseResolution receives the stored setup's.
  // Null when the user cancelled.
  std::unique_ptr<rb::PrinterGraphics> openPrinter(int tab, rb::PrinterSetup& setup, bool atMaximum = false,
                                                   int* baseResolution = nullptr);
  // Every group's enzymes, the current group saved first, as the groups
  // stand when it is called.
  std::vector<std::vector<FindResultPtr>> savedGroups();
  static FragmentLengthTable lengthTableOf(const std::vector<FindResultPtr>& group, const OwnerFacts& owner);
  // The page header: a band three title lines high holding the title with
  // the sequence length and the page number, one line down, and the date.
  int pageHeaderHeight(rb::Graphics& g, double scale) const;
  static void drawPageHeader(rb::Graphics& g, const std::string& title, int page, int pages, double scale);
  // The title the page header prints, which also names the print job: the
  // window title and the sequence length.
  std::string pageHeaderTitle(const OwnerFacts& owner) const;
  void doPrintLength(const OwnerFacts& owner, PrintCommand& command);
  void doPrintMap(const OwnerFacts& owner, PrintCommand& command);
  void doPrintEnzyme(const OwnerFacts& owner, PrintCommand& command);

  // The image (informationwdwimage.cpp): what the save of the tab shown
  // reads, taken when the command starts; the window answers the image
  // builder (IInfoWdw_Image, IMapRowDraw) from the content of the save
  // running, or from the current group when none runs.
  struct ImageContent;
  ImageSaveCommand::Save ImageOfWindow();
  const std::vector<FindResultPtr>& imageGroup() const;
  const FragmentLengthTable& imageTable() const;
  OwnerFacts imageOwner() const;
  const ImageContent* imageContent_ = nullptr;

  // EnzymeGroups::Listener
  void GroupContentsChanged() override;
  void SelectionChanged() override;
  // Brings the group popup and the enzyme list in line with the model; the
  // controls' Change handlers ignore what this sets.
  void showGroups();

  EnzymeGroups groups_;
  ListWindowOwner* lstWdw_ = nullptr;
  std::string fontName_;
  int32_t textSize_ = 0;
  FragmentLengthTable table_;
  // The tables makeLength began, so that one begun in another's yields wins.
  uint64_t lengthTablesBegun_ = 0;
  std::vector<bool> selected_;
  LengthPane lengthPane_;
  std::shared_ptr<CInfoWdwPref> preferences_;
  double ratioJText_ = 1.0;
  bool showingGroups_ = false;

  rb::Listbox* EnzymeList_ = nullptr;
  rb::TabPanel* TabPanel1_ = nullptr;
  rb::Canvas* InfoPaneBase_ = nullptr;
  CGridPane* InfoPane_ = nullptr;
  HScrollbar* InfoHorScrollbar_ = nullptr;
  rb::Canvas* MapPane_ = nullptr;
  rb::Canvas* EnzymeInfoBase_ = nullptr;
  CGridPane* EnzymeInfo_ = nullptr;
  HScrollbar* EInfoHorScrollbar_ = nullptr;
  rb::PopupMenu* GroupPopup_ = nullptr;
  rb::BevelButton* NewGroupBtn_ = nullptr;
  rb::BevelButton* DelGroupBtn_ = nullptr;
  VScrollbar* EInfoVerScrollbar_ = nullptr;
};
