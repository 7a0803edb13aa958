// The sequence window's frame: its controls, opening with the shared
// settings, the operations its list window calls, resizing and closing.
#include "seqwindow/sequencewdw.h"

#include "app/app.h"
#include "app/listwindowowner.h"
#include "app/menu.h"
#include "core/cutlist.h"
#include "core/dnasequence.h"
#include "foundation/cfixedfont.h"
#include "foundation/cmultiobject.h"
#include "framework/canvas.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequenceviewsettings.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/strpagedata.h"

namespace {

// Whether name is an installed fixed-pitch font: the application's list, or
// a list of this process's own when no application runs.
bool IsInstalledFixedFont(const std::string& name) {
  // The fallback list is made on first use and kept for later calls.
  CFixedFont* fonts = TheApp() ? TheApp()->GetFixedFontList() : nullptr;
  if (fonts == nullptr) {
    static CFixedFont own;
    fonts = &own;
  }
  for (int i = 0; i < fonts->GetCount(); ++i) {
    if (fonts->GetFont(i) == name) return true;
  }
  return false;
}

}  // namespace

// RaiseOpen stands last because the opening code works on the grid pane and the scroll bars, which
// CreateControls has to make first.
SequenceWdw::SequenceWdw() : rb::Window(kDesignWidth, kDesignHeight, "Untitled", kDocument) {
  SetMenuBar(Menu::Shared());
  SetMinimumSize(200, 100);
  SetMaximumSize(32000, 32000);
  SetResizable(true);
  SetBackColor(rb::kWhite);
  CreateControls();
  AddMenuHandlers();
  RaiseOpen();
}

SequenceWdw::~SequenceWdw() = default;

void SequenceWdw::CreateControls() {
  // The base canvas is locked to all four sides and so stretches with the window, while the grid
  // pane is held at the top left only. Event_Open later hands the canvas to the pane as its base.
  GridPaneBase_ = new rb::Canvas(this, "GridPaneBase", -1, 0, 743, 523);
  GridPaneBase_->SetLocks(true, true, true, true);
  GridPane_ = new CGridPane(this, "GridPane", -1, 0, 290, 282);
  GridPane_->SetLocks(true, true, false, false);
  HorizontalScrollbar_ = new HScrollbar(this, "HorizontalScrollbar", -1, 525, 747, 16);
  HorizontalScrollbar_->SetLocks(true, false, true, true);
  VerticalScrollbar_ = new VScrollbar(this, "VerticalScrollbar", 745, -1, 16, 527);
  VerticalScrollbar_->SetLocks(false, true, true, true);
  for (ExScrollbar* bar :
       {static_cast<ExScrollbar*>(HorizontalScrollbar_), static_cast<ExScrollbar*>(VerticalScrollbar_)}) {
    bar->SetMinimum(0);
    bar->SetMaximum(100);
    bar->SetValue(0);
    bar->SetLineStep(1);
    bar->SetPageStep(20);
  }

  // The callbacks capture this window, so they may run only while it lives. They are set here to
  // be in place before Event_Open initializes the pane.
  GridPane_->OnInitializeLocal = [this] { GridPane_InitializeLocal(); };
  GridPane_->OnPaint = [this](CDrawTool& tool, int x, int y, int w, int h) { GridPane_Paint(tool, x, y, w, h); };
  GridPane_->OnPaintHilite = [this](CDrawTool& tool, int x, int y, int w, int h) {
    GridPane_PaintHilite(tool, x, y, w, h);
  };
  GridPane_->OnMouseDown = [this](double x, double y) { return GridPane_MouseDown(x, y); };
}

void SequenceWdw::Event_Open() {
  // The shared settings; without an application the window keeps a tree of
  // its own that reaches no file.
  preferences_ = SequenceWdwPrefIn(*PreferencesTree());
  preferences_->RestoreWindowSize(*this);
  printing_ = false;
  // The members take the checked values, while preferences_ still holds what was stored.
  const SequenceViewSettings settings = SequenceViewSettings::Read(*preferences_, &IsInstalledFixedFont);
  lineWidth_ = settings.lineWidth;
  pLineWidth_ = settings.pLineWidth;
  usePLineWidth_ = settings.usePLineWidth;
  showMode_ = settings.showMode;
  fontName_ = settings.fontName;
  textSize_ = settings.fontSize;

  // The link is made in both directions: each bar gets the pane as its target, and the pane gets
  // both bars.
  HorizontalScrollbar_->AddTargetView(GridPane_);
  VerticalScrollbar_->AddTargetView(GridPane_);
  GridPane_->SetScrollBar(HorizontalScrollbar_, VerticalScrollbar_);
  GridPane_->SetPaperSize(0, 0);
  GridPane_->SetFont(fontName_, textSize_);
  GridPane_->SetBasePane(GridPaneBase_);
  GridPane_->SetLineWidth(0.5);
  // Comes after the font, bars, base pane and line width are set, so that the pane starts with all
  // of them in place.
  GridPane_->Initialize();
}

// A null owner is accepted: the title then has no name after the colon, and the window opens
// beside no other. The pointer is kept until Event_Close clears it.
void SequenceWdw::SetListWindow(ListWindowOwner* owner) {
  owner_ = owner;
  SetTitle("Sequence: " + (owner ? rb::ShownEscaped(owner->GetName()) : std::string()));
  OpenBeside(owner ? owner->OwnerWindow() : nullptr);
}

bool SequenceWdw::isCircular() const { return owner_ != nullptr && owner_->IsCircular(); }

// The line is looked for row by row over the page, with yields: a job of
// this window.
void SequenceWdw::ShowPosition(int32_t pos) {
  if (!data_) return;
  const rb::Job job(this);
  int64_t next = 1;
  for (int32_t r = 0; r < data_->GetCount(); ++r) {
    const StrRowData* row = data_->GetRow(r);
    if (row == nullptr || row->FindDataIndex(0, StrFlagSequence) < 0) continue;
    // From here next is the first base of the following line, so the first row with pos < next
    // holds the position. Lines count by the full width, so a position just past the last base can
    // still match a short last line; one beyond that leaves both scroll bars as they are.
    next += lineWidth_;
    if (pos < next) {
      const double lineStart = static_cast<double>(next - lineWidth_);
      VerticalScrollbar_->SetValue(static_cast<int>(r - GridPane_->GetViewYsize() / 2.0));
      // Centres the base's column. With width 100 and pos 250, next is 301 and lineStart 201, so
      // the column is 250 + 15 - 201 = 64; a view 80 columns wide then scrolls to 24.
      HorizontalScrollbar_->SetValue(static_cast<int>(pos + 15 - lineStart - GridPane_->GetViewXsize() / 2.0));
      return;
    }
    rb::YieldToScheduler();
  }
}

void SequenceWdw::Event_Resized() { GridPane_->Update(false); }

void SequenceWdw::Event_Close() {
  // The size is saved before the flush so that the flush includes it. Without an application
  // nothing is flushed.
  if (preferences_) {
    preferences_->SaveWindowSize(*this);
    if (TheApp()) TheApp()->FlushPreferences();
  }
  if (owner_) {
    // The owner is told while the pointer is still set, then the pointer is cleared so that later
    // code, such as isCircular, no longer reaches it.
    owner_->SeqWindowClosed(this);
    owner_ = nullptr;
  }
  if (TheApp()) TheApp()->RemoveWindowFromMenu(this);
}
