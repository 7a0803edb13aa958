// The handlers of the information window's three panes: the fragment-length
// table ("Length Info."), the enzyme details ("Enzyme Information") and the
// one-row map ("Map"), with the wheel scrolling of the two grid panes.
#include "app/appvendors.h"
#include "app/listwindowowner.h"
#include "core/enzyme.h"
#include "framework/canvas.h"
#include "infowindow/enzymeinfoblock.h"
#include "infowindow/enzymeinfopane.h"
#include "infowindow/informationwdw.h"
#include "infowindow/mappanedrawer.h"
#include "views/cgridpane.h"
#include "views/clistdrawtool.h"
#include "views/exscrollbar.h"
#include "views/wheelscroll.h"

namespace {

VendorCatalogue* vendorOverride = nullptr;

// Moves a bar by d lines when it has room to scroll; the bar clamps the
// value and moves its pane.
void MoveBar(ExScrollbar& bar, int d) {
  if (bar.Maximum() > 0) bar.SetValue(bar.Value() + d * bar.LineStep());
}

}  // namespace

void InformationWdw::SetVendorCatalogue(VendorCatalogue* vendors) { vendorOverride = vendors; }

VendorCatalogue& InformationWdw::vendors() {
  static AppVendors appVendors;
  return vendorOverride ? *vendorOverride : appVendors;
}

// ---- "Length Info."

void InformationWdw::InfoPane_Update() {
  int columns = 0, rows = 0;
  lengthPane_.Update(table_, lstWdw_ && lstWdw_->IsCircular(), columns, rows);
  InfoPane_->SetPaperSize(columns, rows);
}

void InformationWdw::InfoPane_Paint(CDrawTool& tool, int x, int y, int w, int h) {
  lengthPane_.Paint(tool, table_, selected_, lstWdw_ && lstWdw_->IsCircular(),
                    CellArea{double(x), double(y), double(w), double(h)});
}

// The table only scrolls sideways, whichever way the wheel turns.
bool InformationWdw::InfoPane_MouseWheel(int deltaX, int deltaY) {
  MoveBar(*InfoHorScrollbar_, deltaX != 0 ? deltaX : deltaY);
  return true;
}

// ---- "Map"

void InformationWdw::MapPane_Paint(rb::Graphics* g) {
  MapPaneDrawer drawer(table_, lstWdw_ ? lstWdw_->GetSeqLength() : 0);
  CListDrawTool tool;
  tool.SetCanvas(MapPane_, g);
  tool.SetSize(MapPane_->Width(), MapPane_->Height());
  drawer.PaintBegin(tool, false);
  drawer.PaintRow(tool, 0);
  drawer.PaintEnd(tool);
}

// ---- "Enzyme Information"

const Enzyme* InformationWdw::shownEnzyme() const {
  return EnzymeInfoPane::ShownEnzyme(groups_.Data(), groups_.SelectedRow());
}

// Without an enzyme shown the paper keeps its size.
void InformationWdw::EnzymeInfo_Update() {
  const Enzyme* e = shownEnzyme();
  if (e == nullptr) return;
  EnzymeInfoBlock block(vendors(), lstWdw_ ? lstWdw_->Enzyme() : nullptr, ratioJText_);
  EnzymeInfo_->SetPaperSize(EnzymeInfoPane::kPaperColumns, EnzymeInfoPane::PaperRows(*e, block));
}

void InformationWdw::EnzymeInfo_Paint(CDrawTool& tool, int x, int y, int w, int h) {
  const Enzyme* e = shownEnzyme();
  if (e == nullptr) return;
  EnzymeInfoBlock block(vendors(), lstWdw_ ? lstWdw_->Enzyme() : nullptr, ratioJText_);
  EnzymeInfoPane::Paint(*e, block, tool, CellArea{double(x), double(y), double(w), double(h)});
}

// The details scroll both ways by the windows' common wheel rule.
bool InformationWdw::EnzymeInfo_MouseWheel(int deltaX, int deltaY) {
  WheelScroll::Apply(*EInfoVerScrollbar_, *EInfoHorScrollbar_, deltaX, deltaY);
  return true;
}
