// The user's hand on every pane of the program's windows while no job runs:
// a click, a double-click, a key, the wheel or a pointer move, delivered
// through Qt to the real child widget at a point over real content (an
// enzyme name in the sequence window, a row of a list, a tab), and the
// windows' commands that ask nothing. Whatever an input sets going that
// yields must run as a job of its window: the tests' main fails a test that
// yields outside one while a window is open, and these tests run with the
// program's event pump. Each input is a test of its own, on the list window
// of a plasmid searched with the whole catalogue, its sequence and
// information windows and a selector of a file of three records; an input
// meant to change something must show it changed, so that no row of the
// table misses its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "app/childwindows.h"
#include "app/multiseqselectorwdw.h"
#include "core/dnaseqloader.h"
#include "framework/bevelbutton.h"
#include "framework/eventpump.h"
#include "framework/job.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/statictext.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/userswindows.h"
#include "orvane/windowfacts.h"
#include "seqwindow/sequencewdw.h"
#include "support/testname.h"
#include "views/cgridpane.h"
#include "views/exscrollbar.h"
#include "views/graphiclist.h"
#include "views/stringdata.h"
#include "views/strpagedata.h"
#include "views/strrowdata.h"

namespace {

using testsupport::Choose;

using Windows = testsupport::UsersWindows;

// ---- where on a pane

// The middle of row `row` of a graphic list.
QPoint RowPoint(GraphicList& list, int row) {
  return {list.width() / 2, (row - list.GetYposition()) * list.mRowHeight + list.mRowHeight / 2};
}

// The middle of row `row` of a list box, in its viewport.
QPoint ItemPoint(const rb::Listbox& list, int row) { return list.visualItemRect(list.topLevelItem(row)).center(); }

// The middle of cell (column, row) of a grid pane's content.
QPoint CellPoint(CGridPane& pane, double column, int row) {
  double w = 0, h = 0;
  pane.GetGridSize(w, h);
  return {static_cast<int>((column - pane.GetXposition()) * w),
          static_cast<int>((row - pane.GetYposition() + 0.5) * h)};
}

// The middle of every enzyme name of the sequence window's page that shows
// whole in the pane.
std::vector<QPoint> EnzymeNamesInView(SequenceWdw& w) {
  std::vector<QPoint> points;
  CGridPane& pane = *w.GridPane();
  const StrPageData& page = *w.Data();
  const int last = std::min(page.GetCount(), pane.GetYposition() + pane.GetViewYsize());
  for (int r = pane.GetYposition(); r < last; ++r) {
    const StrRowData* row = page.GetRow(r);
    for (int32_t i = 0; row != nullptr && i < row->GetCount(); ++i) {
      if ((row->GetFlags(i) & StrFlagLabel) == 0) continue;
      const double middle = row->GetX(i) + static_cast<double>(row->GetText(i).size()) / 2;
      const QPoint at = CellPoint(pane, middle, r);
      if (at.x() > 0 && at.x() < pane.width()) points.push_back(at);
    }
  }
  return points;
}

// The first row of the sequence window's page in view holding an item of
// the kind given (flags), and that item's first column.
bool FirstItemInView(SequenceWdw& w, int32_t flags, int& row, int& column) {
  CGridPane& pane = *w.GridPane();
  const StrPageData& page = *w.Data();
  for (int r = pane.GetYposition(); r < std::min(page.GetCount(), pane.GetYposition() + pane.GetViewYsize()); ++r) {
    const StrRowData* items = page.GetRow(r);
    for (int32_t i = 0; items != nullptr && i < items->GetCount(); ++i) {
      if ((items->GetFlags(i) & flags) == 0) continue;
      row = r;
      column = items->GetX(i);
      return true;
    }
  }
  return false;
}

// ---- the user's hand, through Qt

void Click(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at); }
void DoubleClick(QWidget* w, QPoint at) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
}
void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(w, key, modifiers);
}
// Notches of the wheel at `at` of w (down for notches > 0), handed on to the
// parents as the system's own wheel events are when w ignores them.
void Wheel(QWidget* w, QPoint at, int notches) {
  const QPointF global = w->mapToGlobal(QPointF(at));
  for (QWidget* target = w; target != nullptr; target = target->isWindow() ? nullptr : target->parentWidget()) {
    QWheelEvent wheel(target->mapFromGlobal(global), global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, true);
    if (QApplication::sendEvent(target, &wheel) && wheel.isAccepted()) return;
  }
}
// The middle of the arrow at the far end of a scroll bar, and of its track.
QPoint FarArrow(const QScrollBar& bar) {
  return bar.orientation() == Qt::Vertical ? QPoint(bar.width() / 2, bar.height() - 3)
                                           : QPoint(bar.width() - 3, bar.height() / 2);
}
QPoint Track(const QScrollBar& bar) {
  return bar.orientation() == Qt::Vertical ? QPoint(bar.width() / 2, bar.height() * 3 / 4)
                                           : QPoint(bar.width() * 3 / 4, bar.height() / 2);
}

// Brings w to the front, as the user's click on its frame does.
void Activate(rb::Window* w) {
  QApplication::setActiveWindow(w);
  QCoreApplication::processEvents();
}

// ---- the table

struct Input {
  std::string window;
  std::string pane;
  std::string event;
  std::string where;
  std::function<void(Windows&)> deliver;
  // The input changes what the windows show (their facts, the windows open
  // or the list window's cursor): it reached its content.
  bool changes = true;
};

std::vector<Input> Inputs() {
  std::vector<Input> inputs = {
      // The list window.
      {"list", "enzyme list", "click", "row 2",
       [](Windows& w) { Click(w.list->EnzymeList(), RowPoint(*w.list->EnzymeList(), 2)); }},
      {"list", "enzyme list", "double-click", "row 3",
       [](Windows& w) { DoubleClick(w.list->EnzymeList(), RowPoint(*w.list->EnzymeList(), 3)); }},
      {"list", "enzyme list", "key Down", "row 0 selected", [](Windows& w) { Key(w.list->EnzymeList(), Qt::Key_Down); },
       false},
      {"list", "enzyme list", "wheel", "row 2",
       [](Windows& w) { Wheel(w.list->EnzymeList(), RowPoint(*w.list->EnzymeList(), 2), 3); }},
      {"list", "map", "click", "row 2", [](Windows& w) { Click(w.list->MapList(), RowPoint(*w.list->MapList(), 2)); }},
      {"list", "map", "double-click", "row 1",
       [](Windows& w) { DoubleClick(w.list->MapList(), RowPoint(*w.list->MapList(), 1)); }},
      {"list", "map", "pointer move", "a third across row 1, the window in front",
       [](Windows& w) {
         Activate(w.list);
         GraphicList* map = w.list->MapList();
         QTest::mouseMove(map, QPoint(map->width() / 3, RowPoint(*map, 1).y()));
       },
       false},
      {"list", "map", "key M", "the pointer a third across row 1, the window in front",
       [](Windows& w) {
         Activate(w.list);
         GraphicList* map = w.list->MapList();
         QTest::mouseMove(map, QPoint(map->width() / 3, RowPoint(*map, 1).y()));
         Key(map, Qt::Key_M);
       },
       false},
      {"list", "map", "wheel", "row 2",
       [](Windows& w) { Wheel(w.list->MapList(), RowPoint(*w.list->MapList(), 2), 3); }},
      {"list", "column title", "click", "Enzyme",
       [](Windows& w) { Click(w.list->EnzymeCTitle(), w.list->EnzymeCTitle()->rect().center()); }},
      {"list", "column title", "click", "Count",
       [](Windows& w) { Click(w.list->CountCTitle(), w.list->CountCTitle()->rect().center()); }},
      {"list", "column title", "click", "Map, the order the window opens in",
       [](Windows& w) { Click(w.list->MapCTitle(), w.list->MapCTitle()->rect().center()); }, false},
      {"list", "zoom button", "click", "larger",
       [](Windows& w) { Click(w.list->ToLargeBtn(), w.list->ToLargeBtn()->rect().center()); }},
      {"list", "zoom button", "click", "smaller, after larger",
       [](Windows& w) {
         Click(w.list->ToLargeBtn(), w.list->ToLargeBtn()->rect().center());
         Click(w.list->ToSmallBtn(), w.list->ToSmallBtn()->rect().center());
       },
       false},
      {"list", "information bar", "click", "its middle",
       [](Windows& w) { Click(w.list->InfoPane(), w.list->InfoPane()->rect().center()); }, false},
      {"list", "vertical scroll bar", "click", "its far arrow",
       [](Windows& w) { Click(w.list->VerticalScrollbar(), FarArrow(*w.list->VerticalScrollbar())); }},
      {"list", "vertical scroll bar", "click", "its track",
       [](Windows& w) { Click(w.list->VerticalScrollbar(), Track(*w.list->VerticalScrollbar())); }},
      {"list", "horizontal scroll bar", "click", "its far arrow, zoomed in",
       [](Windows& w) {
         Click(w.list->ToLargeBtn(), w.list->ToLargeBtn()->rect().center());
         Click(w.list->HorizontalScrollbar(), FarArrow(*w.list->HorizontalScrollbar()));
       }},
      // The sequence window.
      {"sequence", "grid pane", "click", "every enzyme name in view",
       [](Windows& w) {
         const std::vector<QPoint> names = EnzymeNamesInView(*w.sequence);
         ASSERT_GE(names.size(), 10u) << "the window shows enzyme names";
         for (const QPoint& at : names) Click(w.sequence->GridPane(), at);
       }},
      {"sequence", "grid pane", "double-click", "an enzyme name",
       [](Windows& w) {
         const std::vector<QPoint> names = EnzymeNamesInView(*w.sequence);
         ASSERT_FALSE(names.empty());
         DoubleClick(w.sequence->GridPane(), names.back());
       }},
      {"sequence", "grid pane", "click", "the bases of a line",
       [](Windows& w) {
         int row = 0, column = 0;
         ASSERT_TRUE(FirstItemInView(*w.sequence, StrFlagSequence, row, column));
         Click(w.sequence->GridPane(), CellPoint(*w.sequence->GridPane(), column + 3.5, row));
       },
       false},
      {"sequence", "grid pane", "click", "a base number in the margin",
       [](Windows& w) {
         int row = 0, column = 0;
         ASSERT_TRUE(FirstItemInView(*w.sequence, StrFlagPosition, row, column));
         Click(w.sequence->GridPane(), CellPoint(*w.sequence->GridPane(), column + 0.5, row));
       },
       false},
      {"sequence", "grid pane", "click", "the blank top row",
       [](Windows& w) { Click(w.sequence->GridPane(), CellPoint(*w.sequence->GridPane(), 2.5, 0)); }, false},
      {"sequence", "grid pane", "wheel", "its middle",
       [](Windows& w) { Wheel(w.sequence->GridPane(), w.sequence->GridPane()->rect().center(), 3); }},
      {"sequence", "grid pane", "keys Down and Page Down", "its middle",
       [](Windows& w) {
         Key(w.sequence->GridPane(), Qt::Key_Down);
         Key(w.sequence->GridPane(), Qt::Key_PageDown);
       },
       false},
      {"sequence", "vertical scroll bar", "click", "its track",
       [](Windows& w) { Click(w.sequence->VerticalScrollbar(), Track(*w.sequence->VerticalScrollbar())); }},
      {"sequence", "horizontal scroll bar", "click", "its far arrow, the window narrowed",
       [](Windows& w) {
         w.sequence->SetSize(300, w.sequence->Height());
         Click(w.sequence->HorizontalScrollbar(), FarArrow(*w.sequence->HorizontalScrollbar()));
       }},
      // The information window, on the tab given first by a click.
      {"information", "enzyme list", "click", "row 1",
       [](Windows& w) { Click(w.information->EnzymeList()->viewport(), ItemPoint(*w.information->EnzymeList(), 1)); }},
      {"information", "enzyme list", "double-click", "row 2",
       [](Windows& w) {
         DoubleClick(w.information->EnzymeList()->viewport(), ItemPoint(*w.information->EnzymeList(), 2));
       }},
      {"information", "enzyme list", "key Down", "row 0 selected",
       [](Windows& w) { Key(w.information->EnzymeList(), Qt::Key_Down); }},
      {"information", "enzyme list", "key Delete", "row 0 selected",
       [](Windows& w) { Key(w.information->EnzymeList(), Qt::Key_Delete); }},
      {"information", "group popup", "key Up", "the second group current",
       [](Windows& w) { Key(w.information->GroupPopup(), Qt::Key_Up); }},
      {"information", "New button", "click", "its middle",
       [](Windows& w) { Click(w.information->NewGroupBtn(), w.information->NewGroupBtn()->rect().center()); }},
      {"information", "DEL button", "click", "its middle",
       [](Windows& w) { Click(w.information->DelGroupBtn(), w.information->DelGroupBtn()->rect().center()); }},
  };
  const char* tabs[] = {"Enzyme Information", "Length Info.", "Map"};
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab, InformationWdw::kMapTab}) {
    const auto onTab = [tab](const std::function<void(Windows&)>& then) {
      return [tab, then](Windows& w) {
        auto* bar = w.information->TabPanel1()->findChild<QTabBar*>();
        Click(bar, bar->tabRect(tab).center());
        ASSERT_EQ(w.information->TabPanel1()->Value(), tab);
        then(w);
      };
    };
    const std::string where = std::string("on \"") + tabs[tab] + "\"";
    inputs.push_back(
        {"information", "tab bar", "click", tabs[tab], onTab([](Windows&) {}), tab != InformationWdw::kLengthTab});
    if (tab == InformationWdw::kLengthTab) {
      inputs.push_back({"information", "length table", "click", where, onTab([](Windows& w) {
                          Click(w.information->InfoPane(), w.information->InfoPane()->rect().center());
                        }),
                        false});
      inputs.push_back({"information", "length table", "wheel", where, onTab([](Windows& w) {
                          Wheel(w.information->InfoPane(), w.information->InfoPane()->rect().center(), 3);
                        }),
                        false});
    } else if (tab == InformationWdw::kEnzymeTab) {
      inputs.push_back({"information", "enzyme details", "click", where, onTab([](Windows& w) {
                          Click(w.information->EnzymeInfo(), w.information->EnzymeInfo()->rect().center());
                        }),
                        false});
      inputs.push_back({"information", "enzyme details", "wheel", where, onTab([](Windows& w) {
                          Wheel(w.information->EnzymeInfo(), w.information->EnzymeInfo()->rect().center(), 3);
                        })});
      inputs.push_back({"information", "enzyme details' scroll bar", "click", where, onTab([](Windows& w) {
                          Click(w.information->EInfoVerScrollbar(), Track(*w.information->EInfoVerScrollbar()));
                        })});
    } else {
      inputs.push_back({"information", "map", "click", where, onTab([](Windows& w) {
                          Click(w.information->MapPane(), w.information->MapPane()->rect().center());
                        })});
      inputs.push_back({"information", "map", "double-click", where, onTab([](Windows& w) {
                          DoubleClick(w.information->MapPane(), w.information->MapPane()->rect().center());
                        })});
    }
  }
  // The selector of a file of several records.
  inputs.push_back({"selector", "record list", "click", "row 2", [](Windows& w) {
                      Click(w.selector->NameList()->viewport(), ItemPoint(*w.selector->NameList(), 2));
                    }});
  inputs.push_back({"selector", "record list", "double-click", "row 1", [](Windows& w) {
                      DoubleClick(w.selector->NameList()->viewport(), ItemPoint(*w.selector->NameList(), 1));
                    }});
  inputs.push_back({"selector", "record list", "key Down", "row 0 selected",
                    [](Windows& w) { Key(w.selector->NameList(), Qt::Key_Down); }});
  inputs.push_back(
      {"selector", "record list", "key Return", "row 0 selected", [](Windows& w) { Key(w.selector, Qt::Key_Return); }});
  inputs.push_back({"selector", "Open button", "click", "its middle",
                    [](Windows& w) { Click(w.selector->OpenBtn(), w.selector->OpenBtn()->rect().center()); }});
  // The windows' commands that ask nothing, chosen or typed.
  const auto command = [&inputs](const std::string& window, const char* item, bool changes) {
    inputs.push_back({window, "menu", "choose", item,
                      [window, item](Windows& w) {
                        rb::Window* in = window == "list"       ? static_cast<rb::Window*>(w.list)
                                         : window == "sequence" ? static_cast<rb::Window*>(w.sequence)
                                                                : static_cast<rb::Window*>(w.information);
                        Choose(in, item);
                      },
                      changes});
  };
  // The plasmid opens circular, sorted by map, in the first show mode.
  for (const char* item : {"SequenceAddMarkerbyEnzyme", "ViewHideZero", "ViewPackIsoschizomers", "SortCount",
                           "SortName", "EditAddtoInformation", "SequenceLinear", "SequenceReverse"})
    command("list", item, true);
  for (const char* item : {"SortMap", "SequenceCircular"}) command("list", item, false);
  command("sequence", "ViewShowTwoChain", false);
  for (const char* item : {"ViewShowAminoAcid", "ViewShowORF"}) command("sequence", item, true);
  for (const char* item : {"EditCopy", "EditClear"}) command("information", item, std::string(item) == "EditClear");
  inputs.push_back({"list", "window", "keys Ctrl+3, Ctrl+1, Ctrl+2", "the window in front", [](Windows& w) {
                      for (Qt::Key key : {Qt::Key_3, Qt::Key_1, Qt::Key_2}) Key(w.list, key, Qt::ControlModifier);
                    }});
  inputs.push_back({"sequence", "window", "keys Ctrl+1, Ctrl+3, Ctrl+2", "the window in front", [](Windows& w) {
                      for (Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_2}) Key(w.sequence, key, Qt::ControlModifier);
                    }});
  return inputs;
}

void PrintTo(const Input& input, std::ostream* out) {
  *out << input.window << " window, " << input.pane << ", " << input.event << ", " << input.where;
}

// A test's name from its row.
std::string NameOf(const ::testing::TestParamInfo<Input>& info) {
  return testsupport::TestNameOf({info.param.window, info.param.pane, info.param.event, info.param.where});
}

class InputOutsideJobs : public testsupport::ThreeWindowsTest, public ::testing::WithParamInterface<Input> {
 protected:
  void SetUp() override {
    testsupport::ThreeWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(folder.isValid());
    std::ofstream records(Records());
    for (const char* name : {"first", "second", "third"}) records << ">" << name << "\nGAATTCAAGCTTGGATCCCTGCAG\n";
  }
  std::string Records() const { return folder.filePath("records.fasta").toStdString(); }

  // The windows, opened as the user opens them: the plasmid's list window,
  // Ctrl+E and Ctrl+I in it, two groups of enzymes in the information
  // window with its second group current, and the selector of the file of
  // records; the first row of every list selected.
  Windows Open() {
    Windows w;
    w.list = testsupport::OpenPlasmid();
    if (!w.list) return w;
    w.list->EnzymeList()->SetSelectedRow(0);
    w.list->MapList()->SetSelectedRow(0);
    testsupport::OpenCompanions(w);
    if (w.information) {
      for (const char* name : {"EcoRI", "HindIII", "PstI"}) EXPECT_TRUE(w.information->AppendData(name)) << name;
      const rb::Job job(w.information);  // a new group is chosen as the popup chooses it
      w.information->Groups().NewGroup();
      for (const char* name : {"BamHI", "NdeI", "Sau3AI"}) EXPECT_TRUE(w.information->AppendData(name)) << name;
      w.information->Groups().SelectRow(0);
      w.information->TabPanel1()->SetValue(InformationWdw::kLengthTab);
    }
    w.selector = testsupport::OpenSelector(Records());
    rb::DeliverPendingEvents();
    QCoreApplication::processEvents();
    return w;
  }

  // What an input may change: every window's facts, the windows open and
  // the list window's cursor.
  static std::string Shown(const Windows& w) {
    std::string shown = std::to_string(rb::Window::Windows().size()) + " windows\n";
    for (rb::Window* window : {static_cast<rb::Window*>(w.list), static_cast<rb::Window*>(w.sequence),
                               static_cast<rb::Window*>(w.information), static_cast<rb::Window*>(w.selector)})
      shown += (window ? testsupport::WindowFacts(window) : std::string("closed")) + "\n";
    if (w.list) shown += "cursor " + w.list->CursorPositionText()->Text() + "\n";
    if (w.information) shown += "rows " + std::to_string(w.information->EnzymeList()->ListCount()) + "\n";
    return shown;
  }

  rb::UiRecorder ui;
  QTemporaryDir folder;
};

TEST_P(InputOutsideJobs, RunsWhatYieldsAsAJobOfItsWindow) {
  const Input& input = GetParam();
  Windows w = Open();
  ASSERT_TRUE(w.list && w.sequence && w.information && w.selector) << "the windows opened";
  const std::string before = Shown(w);
  input.deliver(w);
  if (HasFatalFailure()) return;
  // What the input posted runs at the event loop's next turn.
  QCoreApplication::processEvents();
  if (input.changes) {
    EXPECT_NE(Shown(w), before) << "the input reached nothing";
  }
  EXPECT_EQ(ui.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPane, InputOutsideJobs, ::testing::ValuesIn(Inputs()), NameOf);

}  // namespace
