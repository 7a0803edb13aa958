// What the user's clicks, keys, wheel, drops and commands change of a
// window, as one line of text: its zoom, order, selection, scroll and tab.
// A test reads it before and after a move to see whether the move reached
// the window.
#pragma once

#include <string>

#include "app/multiseqselectorwdw.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/tabpanel.h"
#include "framework/window.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "seqwindow/sequencewdw.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"

namespace testsupport {

inline std::string WindowFacts(rb::Window* w) {
  const auto n = [](auto value) { return std::to_string(value); };
  if (auto* l = dynamic_cast<ListWindow*>(w)) {
    const ListWindowData& d = l->Data();
    return "zoom " + n(l->ZoomPercent()) + ", sort " + n(d.sortType) + ", hide zero " + n(d.hideZero) + ", packed " +
           n(d.m_packIsoschizomer) + ", circular " + n(d.circular) + ", markers " + n(d.m_marker.size()) +
           ", enzyme row " + n(l->EnzymeList()->GetSelectedRow()) + ", map row " + n(l->MapList()->GetSelectedRow()) +
           ", scroll " + n(l->VerticalScrollbar()->Value()) + "/" + n(l->HorizontalScrollbar()->Value());
  }
  if (auto* s = dynamic_cast<SequenceWdw*>(w)) {
    return "show mode " + n(s->ShowMode()) + ", line width " + n(s->LineWidth()) + ", text size " + n(s->TextSize()) +
           ", highlights " + n(s->Hilite().size()) + ", markers " + n(s->Markers().size()) + ", scroll " +
           n(s->VerticalScrollbar()->Value()) + "/" + n(s->HorizontalScrollbar()->Value());
  }
  if (auto* i = dynamic_cast<InformationWdw*>(w)) {
    return "tab " + n(i->TabPanel1()->Value()) + ", group " + n(i->Groups().CurrentGroup()) + " of " +
           n(i->Groups().Labels().size()) + ", row " + n(i->Groups().SelectedRow()) + " of " + n(i->Groups().Count()) +
           ", scroll " + n(i->InfoHorScrollbar()->Value()) + " " + n(i->EInfoHorScrollbar()->Value()) + "/" +
           n(i->EInfoVerScrollbar()->Value());
  }
  if (auto* m = dynamic_cast<MultiSeqSelectorWdw*>(w)) {
    int opened = 0;
    for (int32_t r = 0; r < m->NameList()->ListCount(); ++r) opened += m->ListWindowOf(r) != nullptr ? 1 : 0;
    return "row " + n(m->NameList()->ListIndex()) + ", list windows " + n(opened);
  }
  return "";
}

}  // namespace testsupport
