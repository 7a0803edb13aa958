// "Print Without Map...": the enzyme list printed as text in columns, in
// name order under "ENZYME ABC LIST" and in map order under "CLEAVAGE
// NUMBER LIST", with its own page setup, asked for every time. Each list is
// ordered apart from the window, whose rows keep their own order.
#include "app/app.h"
#include "app/app_.h"
#include "app/printjob.h"
#include "core/enzyme.h"
#include "core/findresultarray.h"
#include "framework/graphics.h"
#include "framework/job.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/enzymelistprintlayout.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"

namespace {

std::string FixedFont() { return TheApp() ? TheApp()->GetDefaultFixedFont() : std::string("Monaco"); }

int FixedFontSize() { return TheApp() ? TheApp()->GetDefaultFixedFontSize() : 9; }

// One result line: name, cut number at 80 and "(AV.mean)" at 140 pixels.
void DrawRow(rb::Graphics& g, const FindResult& r, int x, int y) {
  g.DrawString(r.info->GetNameWithCC(), x, y);
  g.DrawString(rb::Str(r.score), x + 80, y);
  g.DrawString("(AV." + std::to_string(r.RoundedMean()) + ")", x + 140, y);
}

}  // namespace

bool ListWindow::_FilePrintWithoutMap_Action() {
  DoPrintWithoutMap();
  return true;
}

void ListWindow::DoPrintWithoutMap() {
  if (!m_data.m_resultArray) return;
  // From the command on the window keeps its rows and settings: the dialogs
  // and the pages yield.
  LongJob busy(*this);
  PrintCommand command(this);
  rb::PrinterSetup setup;
  PrintJob::TakeStoredSetup(setup, m_preferences ? m_preferences->GetPrintWithoutMapSetupString() : std::string());
  if (!setup.PageSetupDialog(this) || rb::Job::StopAskedBeforeAQuestion()) return;
  std::unique_ptr<rb::PrinterGraphics> printer = rb::OpenPrinterDialog(setup, this);
  if (!printer) return;
  if (m_preferences) m_preferences->SetPrintWithoutMapSetupString(setup.SetupString());

  PrintJob job(std::move(printer), Title(), command);
  rb::Graphics& g = *job.Graphics();
  const int band = PrintJob::HeaderHeight(g, 1.0);
  App_::SetTextFont(&g, FixedFont());
  g.SetTextSize(FixedFontSize());
  const int32_t n = static_cast<int32_t>(m_data.m_resultArray->data.size());
  const EnzymeListPrintLayout layout(setup.Width(), setup.Height(), band, g.TextHeight(), g.TextAscent(), n);
  if (layout.TooSmall()) {
    job.RefuseSmallPage();
    return;
  }

  const ListWindowData byName = m_data.Sorted(1);
  const ListWindowData byMap = byName.Sorted(3);
  job.PrintPages(layout.Pages(), [&](int page) {
    PrintJob::DrawHeader(g, Title(), page, layout.Pages(), 1.0);
    App_::SetTextFont(&g, FixedFont());
    g.SetTextSize(FixedFontSize());
    for (int64_t k = layout.FirstLine(page); k < layout.EndLine(page); ++k) {
      const int x = layout.X(k);
      const int y = layout.Baseline(k);
      switch (layout.Kind(k)) {
        case EnzymeListPrintLayout::Line::kNameTitle:
          g.DrawString("ENZYME ABC LIST", x, y);
          break;
        case EnzymeListPrintLayout::Line::kMapTitle:
          g.DrawString("CLEAVAGE NUMBER LIST", x, y);
          break;
        case EnzymeListPrintLayout::Line::kNameRow:
          DrawRow(g, *byName.m_resultArray->data[static_cast<size_t>(layout.RowOf(k))], x, y);
          break;
        case EnzymeListPrintLayout::Line::kMapRow:
          DrawRow(g, *byMap.m_resultArray->data[static_cast<size_t>(layout.RowOf(k))], x, y);
          break;
        case EnzymeListPrintLayout::Line::kEmpty:
          break;
      }
      rb::YieldToScheduler();
    }
  });
}
