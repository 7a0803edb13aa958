// The list window's page setup and its printing with the map: the print
// range chosen in the "Select Sequence Range" dialog, then the print
// dialog, then pages holding the enzyme list and the map side by side under
// a header and an information line. The map prints at 100 % zoom across the
// page beside the list, spanning the print range only; the screen keeps its
// own zoom and widths meanwhile.
#include <QPointer>

#include "app/app.h"
#include "app/app_.h"
#include "app/printjob.h"
#include "app/printsettingdialog.h"
#include "core/dnasequence.h"
#include "framework/graphics.h"
#include "framework/job.h"
#include "framework/printergraphics.h"
#include "framework/printersetup.h"
#include "framework/rbstring.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "listwindow/mapcursormath.h"
#include "listwindow/resultmapdrawer.h"
#include "views/g_.h"
#include "views/graphiclist.h"

bool ListWindow::PrintSetting() {
  int32_t start = 0;
  int32_t end = 0;
  GetPrintRange(start, end);
  QPointer<ListWindow> self(this);
  QPointer<PrintSettingDialog> dialog = new PrintSettingDialog();
  const bool chosen = dialog->OpenPrintSetting(start, end, GetSeqLength(), -1, "", this);
  if (dialog) dialog->Close();
  if (!self) return false;
  if (chosen) SetPrintRange(start, end);
  return chosen;
}

bool ListWindow::DoPageSetup() {
  rb::PrinterSetup setup;
  const std::string stored = m_preferences ? m_preferences->GetPrintPageSetupString() : std::string();
  if (!stored.empty()) setup.SetSetupString(stored);
  if (!setup.PageSetupDialog(this)) return false;
  if (m_preferences) m_preferences->SetPrintPageSetupString(setup.SetupString());
  return true;
}

std::string ListWindow::GetInfoStringForPrint(int width, double scale) {
  if (!mMapDrawer) return {};
  int32_t start = 0;
  int32_t end = 0;
  GetPrintRange(start, end);
  const DNASequence* seq = m_data.sequence.get();
  return MapCursorMath::PrintInfoString(mMapDrawer->GetSeqLength(), start, end,
                                        mMapDrawer->CalcScaleSize(width, scale, true), seq ? seq->GetOrigin() : 0,
                                        m_data.circular, seq && seq->IsReversed());
}

bool ListWindow::DoPrint() {
  QPointer<ListWindow> self(this);
  const bool printed = printWithMap();
  if (self) Refresh();
  return printed;
}

bool ListWindow::printWithMap() {
  if (!m_data.m_resultArray) return false;
  // From the command on the window keeps its rows, range and settings: the
  // dialogs and the pages yield.
  LongJob busy(*this);
  PrintCommand command(this);
  rb::PrinterSetup setup;
  PrintJob::TakeStoredSetup(setup, m_preferences ? m_preferences->GetPrintPageSetupString() : std::string());
  const int baseResolution = setup.HorizontalResolution();
  const bool maximum = TheApp() && TheApp()->IsUseMaximumResolution();
  if (maximum) {
    setup.SetMaxHorizontalResolution(-1);
    setup.SetMaxVerticalResolution(-1);
  }
  if (!PrintSetting() || rb::Job::StopAskedBeforeAQuestion()) return false;
  std::unique_ptr<rb::PrinterGraphics> printer = rb::OpenPrinterDialog(setup, this);
  if (!printer) return false;
  if (m_preferences) m_preferences->SetPrintPageSetupString(setup.SetupString());
  const double s = maximum ? double(setup.HorizontalResolution()) / baseResolution : 1.0;

  PrintJob job(std::move(printer), Title(), command);
  rb::Graphics& g = *job.Graphics();
  const int band = PrintJob::HeaderHeight(g, s);
  App_::SetTextFont(&g, "System");
  g.SetTextSize(rb::ToInteger(10 * s));
  const int infoHeight = g.TextHeight();
  const int pageWidth = g.Width();
  const int rowArea = g.Height() - band - infoHeight;
  // The lists print at widths of their own, taken now: the enzyme list as
  // wide as on screen, the map across the rest of the page at 100 % zoom,
  // whatever the screen shows or becomes meanwhile.
  EnzymeList_->SetPrintScale(s);
  MapList_->SetPrintScale(s);
  EnzymeList_->GetPageCount(rowArea);
  const int pages = MapList_->GetPageCount(rowArea);
  const int listWidth = EnzymeList_->GetPrintWidth();
  MapList_->SetPrintRowWidth(rb::ToInteger((pageWidth - listWidth) / s));

  if ((pages == 0 && MapList_->GetRowCount() > 0) || pageWidth <= listWidth) {
    job.RefuseSmallPage();
    return true;
  }
  const std::string info = GetInfoStringForPrint(MapList_->GetPrintWidth(), s);
  job.PrintPages(pages, [&](int page) {
    PrintJob::DrawHeader(g, Title(), page, pages, s);
    App_::SetTextFont(&g, "System");
    g.SetTextSize(rb::ToInteger(10 * s));
    G_DrawString(&g, info, 10, band + g.TextAscent(), 0, 0);
    EnzymeList_->Print(&g, page, 0, band + infoHeight);
    MapList_->Print(&g, page, listWidth, band + infoHeight);
  });
  return true;
}

bool ListWindow::_FilePageSetup_Action() { return DoPageSetup(); }

bool ListWindow::_FilePrint_Action() { return DoPrint(); }
