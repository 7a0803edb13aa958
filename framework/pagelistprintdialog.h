// PageListPrintDialog: Qt's print dialog whose "Pages" field (a CUPS queue
// shows it) is read by the program. Qt 6.4 refuses every text typed there
// ("Invalid Pages Definition": it checks the printer's page ranges, which
// it sets only once the dialog is accepted), and would send the list to the
// queue to pick the pages from a job that holds only them. So the program
// reads the field itself when the dialog is accepted: a list of pages
// (PageRange::FromText) is kept for the printout to pick its pages from,
// and Qt is told all pages; a text that is no list of pages is named to
// the user and the dialog stays open for a correction.
#pragma once

#include <optional>

#include <QPrintDialog>

#include "framework/pagerange.h"

namespace rb {

class PageListPrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;

  // The pages typed in the "Pages" field, when the dialog was accepted with
  // that choice. (rb:: is written out: inside Qt's dialog, PageRange names
  // its print range.)
  const std::optional<rb::PageRange>& TypedPages() const { return typedPages_; }

  void accept() override;

 private:
  std::optional<rb::PageRange> typedPages_;
};

}  // namespace rb
