// The sequence commands and markers of a list window, with the set-origin
// dialog and the marker editor driven from the tests while they run
// modally: origin arithmetic and marker moves, reverse after set origin,
// circular and linear with their setting, the M key, "Add Marker by
// Enzyme" and its enabling, and the editor's OK that ends an open edit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/documentread.h"
#include "app/menu.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "foundation/numberedit.h"
#include "framework/application.h"
#include "framework/folderitem.h"
#include "framework/listbox.h"
#include "framework/pushbutton.h"
#include "framework/rbstring.h"
#include "framework/statictext.h"
#include "framework/uirecorder.h"
#include "listfixture.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "listwindow/markereditor.h"
#include "listwindow/resultmapdrawer.h"
#include "listwindow/setorigindialog.h"
#include "support/whenshown.h"
#include "views/graphiclist.h"

namespace {

using Markers = std::vector<int32_t>;

// The modifier keys the list window believes are held. It lives outside the fixture because
// FakeModifiers, a plain function, has to read it; SetUp clears it so that no test inherits keys
// from the one before.
int modifiers = 0;
int FakeModifiers() { return modifiers; }

using testsupport::WhenShown;

// The editor of the marker editor's open cell (an ended one may linger
// hidden until it is deleted).
QLineEdit* OpenCell(MarkerEditor& e) {
  // Hidden editors are passed over, so the result is the cell being edited now, or null when no
  // edit is open.
  for (QLineEdit* editor : e.MarkerList()->viewport()->findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

// Types into the open cell and ends the edit as Return does.
void TypeIntoOpenCell(MarkerEditor& e, const std::string& text) {
  QLineEdit* editor = OpenCell(e);
  // A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_NE(editor, nullptr);
  // setText sends no key events, so the filter on typed keys plays no part here. What is tested
  // this way is the check made when the edit ends.
  editor->setText(QString::fromStdString(text));
  e.MarkerList()->EndEdit();
}

// Each test gets a list window on the same circular sequence of 5386 bases, in which EcoRI cuts
// after 100 and 3000. The expected numbers in the tests are worked out from these.
class Commands : public searchtest::SearchTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    // The catalogue and the modifier source are static, so they are set before the window opens
    // and taken back in TearDown; otherwise they would carry over into later tests.
    ListWindow::SetSearchCatalogue(listtest::SiteCatalogue());
    ListWindow::SetModifierSource(&FakeModifiers);
    modifiers = 0;
    auto loader = testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb");
    // The bases as read from the file, kept to compare with after rotating and reversing. The
    // window holds them in upper case, so the tests convert this copy first.
    original = loader->GetSequence(0);
    w = ListWindow_::Open_ListWindow(loader, 0, nullptr);
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    for (rb::Window* x : rb::Window::Windows()) x->Close();
    // Deletes closed windows that wait for a deferred delete now, before the catalogue and the
    // modifier source are withdrawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListWindow::SetSearchCatalogue(nullptr);
    ListWindow::SetModifierSource(nullptr);
  }
  // The dialog runs modally inside HandleMenu, so the code that fills it in has to be registered
  // before the command is sent. By the time this returns, the dialog is closed and the command is
  // done.
  void SetOrigin(const std::string& typed) {
    WhenShown<SetOriginDialog>([typed](SetOriginDialog& d) {
      d.EditField1()->SetText(typed);
      d.OKButton()->Push();
    });
    ASSERT_TRUE(w->HandleMenu("SequenceSetOrigin", -1));
  }
  Markers MarkersOf() const {
    Markers m;
    for (int32_t i = 0; i < w->GetMarkerCount(); ++i) m.push_back(w->GetMarker(i));
    return m;
  }
  // The cut positions drawn for the named enzyme. The row found in the result array is also used
  // as the row of the map drawer, so both must be in the same order. An unknown name gives an
  // empty list, just as an enzyme without cuts does.
  std::vector<int> CutsOf(const std::string& name) const {
    const auto& rows = w->Data().m_resultArray->data;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r]->info->GetName() != name) continue;
      std::vector<int> cuts;
      for (int i = 0; i < w->MapDrawer()->GetCount(static_cast<int>(r)); ++i)
        cuts.push_back(w->MapDrawer()->GetPosition(static_cast<int>(r), i));
      return cuts;
    }
    return {};
  }
  // Brings the items' enabled and checked states up to date with the window; call it before
  // reading either.
  void UpdateMenus() { rb::Application::Instance()->UpdateMenuItems(w, Menu::Shared()); }

  // Collects the messages and counts the bells, which the tests read as ui.messages and ui.beeps.
  rb::UiRecorder ui;
  ListWindow* w = nullptr;
  std::string original;
};

// A text pasted over the field's number with a character no digits field
// takes (another notation of a number, a sign, a space, digits of other
// scripts) is refused whole with one bell: OK takes the number the field
// shows, with no message. Digits go in.
TEST(SetOriginDialogAlone, APasteIntoTheFieldTakesDigitsOnly) {
  rb::UiRecorder ui;
  std::vector<std::string> seen, expected;
  // "1e3" and the digits of other scripts could be read as numbers, and " 7 " could be trimmed to
  // one. All are refused, so the field keeps 10. With "15" the paste replaces the 10 rather than
  // joining it, since SetValue leaves the proposed value selected.
  for (const char* text : {"1e3", "12\u20ac", " 7 ", "\u0661\u0662\u0663", "\uff11\uff12", "-5", "15"}) {
    auto* d = new SetOriginDialog();
    d->SetMinMaxValue(0, 5386);
    d->SetValue(10);
    d->Show();
    ui.messages.clear();
    // The bell count runs on through all cases, so each case compares with its own start.
    const int beeps = ui.beeps;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    QTest::keyClick(d->EditField1(), Qt::Key_V, Qt::ControlModifier);
    d->OKButton()->Push();
    // One string per case holds whether the dialog closed, its value, the bells and the messages,
    // so the single comparison at the end shows all cases at once.
    seen.push_back(std::string(text) + ": " + (d->Visible() ? "open" : "taken") + ", " + std::to_string(d->GetValue()) +
                   ", " + std::to_string(ui.beeps - beeps) + " bell, " + std::to_string(ui.messages.size()) +
                   " message");
    const bool digits = std::string_view(text) == "15";
    expected.push_back(std::string(text) + ": taken, " + (digits ? "15, 0" : "10, 1") + " bell, 0 message");
    d->Close();
  }
  EXPECT_EQ(seen, expected);
}

TEST(SetOriginDialogAlone, AcceptsTheRangeAndRefusesTheRest) {
  rb::UiRecorder ui;
  struct Case {
    const char* name;
    const char* typed;
    bool accepted;
    int32_t value;
  };
  // Both ends of the range are allowed, so 5386 passes and 5387 does not. The last case has more
  // digits than an int32_t can hold and must be refused like any number above the maximum, not
  // wrap round into the range.
  const Case cases[] = {
      {"empty field is 0", "", true, 0},
      {"the minimum", "0", true, 0},
      {"the maximum", "5386", true, 5386},
      {"the maximum plus one", "5387", false, 0},
      {"digits beyond any Integer", "99999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    auto* d = new SetOriginDialog();
    d->SetMinMaxValue(0, 5386);
    d->Show();
    d->EditField1()->SetText(c.typed);
    d->PushButton1_Action();
    // An accepted value closes the dialog; a refused one leaves it open for another try.
    EXPECT_EQ(d->Visible(), !c.accepted);
    EXPECT_EQ(d->GetValue(), c.value);
    // A refusal is not a cancel, and the value stays 0 as before.
    EXPECT_FALSE(d->IsCanceled());
    if (c.accepted) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0], "Enter 0 to 5386 value.");
      EXPECT_EQ(d->EditField1()->Text(), c.typed) << "the field stays as typed";
    }
    d->Close();
  }
  auto* reset = new SetOriginDialog();
  reset->SetMinMaxValue(0, 10);
  reset->Show();
  reset->EditField1()->SetText("500");
  reset->ResetBtn_Action();
  // -1 lies outside any range set here and so tells Reset apart from a typed origin, 0 included.
  // The 500 in the field is above the maximum of 10, yet it does not stop Reset.
  EXPECT_EQ(reset->GetValue(), -1) << "Reset ignores the field";
  EXPECT_FALSE(reset->Visible());
  reset->Close();
  auto* cancel = new SetOriginDialog();
  cancel->SetValue(0);
  EXPECT_EQ(cancel->EditField1()->Text(), "0");
  EXPECT_EQ(cancel->EditField1()->SelLength(), 1) << "the proposed value is selected";
  cancel->Show();
  cancel->PushButton2_Action();
  // Cancel leaves the value alone, so a caller has to ask IsCanceled to tell it from an accepted
  // 0.
  EXPECT_TRUE(cancel->IsCanceled());
  EXPECT_EQ(cancel->GetValue(), 0);
  cancel->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Commands, SetOriginRotatesSearchesAgainAndMovesTheMarkers) {
  w->SetMarker({10, 30, 45});
  std::string proposed = "none";
  WhenShown<SetOriginDialog>([&proposed](SetOriginDialog& d) {
    proposed = d.EditField1()->Text();
    d.EditField1()->SetText("30");
    d.OKButton()->Push();
  });
  w->HandleMenu("SequenceSetOrigin", -1);
  EXPECT_EQ(proposed, "0") << "no cursor: the dialog proposes 0";
  EXPECT_EQ(w->Data().sequence->GetOrigin(), 30);
  const std::string upper = rb::Uppercase(original);
  EXPECT_TRUE(w->Data().sequence->GetSequenceStr() == upper.substr(30) + upper.substr(0, 30));
  // Each marker moves back by 30 and wraps at 5386: 30 becomes 0, 45 becomes 15, and 10 becomes 10
  // - 30 + 5386 = 5366. The list comes back in ascending order, so the wrapped marker is now last.
  EXPECT_EQ(MarkersOf(), (Markers{0, 15, 5366}));
  EXPECT_EQ(CutsOf("EcoRI"), (std::vector<int>{70, 2970})) << "searched again at the new origin";
  EXPECT_NE(w->GetInfoString().find("Origin: 30"), std::string::npos);

  // The typed number counts from the present origin, so this one adds to the 30 and gives 5030.
  // The marker at 5366 goes to 366, while 0 and 15 wrap to 386 and 401.
  SetOrigin("5000");
  EXPECT_EQ(w->Data().sequence->GetOrigin(), (30 + 5000) % 5386);
  EXPECT_EQ(MarkersOf(), (Markers{366, 386, 401}));

  // Reset turns the sequence back by the whole 5030, which must bring markers and cuts to where
  // they began.
  WhenShown<SetOriginDialog>([](SetOriginDialog& d) { d.ResetBtn()->Push(); });
  w->HandleMenu("SequenceSetOrigin", -1);
  EXPECT_EQ(w->Data().sequence->GetOrigin(), 0);
  EXPECT_EQ(MarkersOf(), (Markers{10, 30, 45}));
  EXPECT_EQ(CutsOf("EcoRI"), (std::vector<int>{100, 3000}));
  EXPECT_EQ(w->GetInfoString().find("Origin"), std::string::npos);
}

// A whole turn is an origin of 0 again. Plain wrapping would also send a marker at 5386 to 0, so
// this case has to leave the markers alone. The command still counts as a change, and the result
// array is a new one.
TEST_F(Commands, OriginAtTheLengthMovesNothingButSearchesAgain) {
  w->SetMarker({1, 2693, 5386});
  const auto before = w->Data().m_resultArray;
  SetOrigin("5386");
  EXPECT_EQ(w->Data().sequence->GetOrigin(), 0);
  EXPECT_EQ(MarkersOf(), (Markers{1, 2693, 5386})) << "no marker jumps from the end to 0";
  EXPECT_NE(w->Data().m_resultArray, before);
}

TEST_F(Commands, OutOfRangeOriginIsRefusedAndCancelChangesNothing) {
  // The window must be activated and the mouse moved over the map before there is a cursor base to
  // propose.
  w->Event_Activate();
  w->mapListMouseMove(200, 5);
  const std::string cursor = w->CursorPositionText()->Text();
  w->SetMarker({40});
  const auto before = w->Data().m_resultArray;
  std::string proposed;
  WhenShown<SetOriginDialog>([&](SetOriginDialog& d) {
    proposed = d.EditField1()->Text();
    d.EditField1()->SetText("5387");
    d.OKButton()->Push();
    // The refusal must not end the modal run; Cancel then does, from the same dialog.
    EXPECT_TRUE(d.Visible()) << "refused: the dialog stays";
    d.CancelButton()->Push();
  });
  w->HandleMenu("SequenceSetOrigin", -1);
  EXPECT_EQ(proposed, cursor) << "the dialog proposes the cursor base";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Enter 0 to 5386 value.");
  EXPECT_EQ(w->Data().m_resultArray, before) << "Cancel runs no search";
  EXPECT_EQ(MarkersOf(), (Markers{40}));
}

TEST_F(Commands, ReverseAfterSetOriginDropsTheOriginAndKeepsTheMarkers) {
  SetOrigin("30");
  // The markers are set after the origin, so the command under test is the one thing that could
  // move them.
  w->SetMarker({5, 77});
  ASSERT_TRUE(w->HandleMenu("SequenceReverse", -1));
  const DNASequence& seq = *w->Data().sequence;
  EXPECT_EQ(seq.GetOrigin(), 0);
  EXPECT_TRUE(seq.IsReversed());
  const std::string bases = seq.GetSequenceStr();
  // Knows the four upper-case bases alone; whatever is not A, T or G comes out as G.
  const auto complement = [](char c) { return c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'G' ? 'C' : 'G'; };
  // Clearing bit 0x20 turns an ASCII letter into upper case, as the window holds its bases.
  EXPECT_EQ(bases[0], complement(original.back() & ~0x20)) << "begins with the complement of the last base as read";
  EXPECT_EQ(MarkersOf(), (Markers{5, 77}));
  EXPECT_NE(w->GetInfoString().find("(Circular, Reversed)"), std::string::npos);
  // EcoRI's site is its own reverse complement: the site after base p
  // starts, read on the other strand, after base 5386 - p - 4.
  EXPECT_EQ(CutsOf("EcoRI"), (std::vector<int>{5386 - 3000 - 4, 5386 - 100 - 4}));
  // The cuts come to 2382 and 5282: the site at 3000 is now the first, because reversing also
  // turns the order round.
  UpdateMenus();
  EXPECT_TRUE(Menu::Item("SequenceReverse")->Checked());
  w->HandleMenu("SequenceReverse", -1);
  EXPECT_FALSE(w->Data().sequence->IsReversed());
  EXPECT_TRUE(w->Data().sequence->GetSequenceStr() == rb::Uppercase(original)) << "a second Reverse gives it back";
}

TEST_F(Commands, CircularAndLinearStoreTheirSettingAndSearchAgain) {
  // A range other than the whole sequence, so that the reset to 0 to 5386 by the linear command
  // can be seen.
  w->SetPrintRange(100, 200);
  w->SetMarker({60});
  const auto before = w->Data().m_resultArray;
  // The command counts as handled even when there is nothing to change; the unchanged result array
  // shows that no search ran.
  ASSERT_TRUE(w->HandleMenu("SequenceCircular", -1));
  EXPECT_EQ(w->Data().m_resultArray, before) << "already circular: nothing happens";
  ASSERT_TRUE(w->HandleMenu("SequenceLinear", -1));
  EXPECT_FALSE(w->IsCircular());
  EXPECT_FALSE(w->Data().Preferences()->GetShowCircular());
  EXPECT_NE(w->Data().m_resultArray, before);
  // Starts at -1, which neither end can be afterwards, so the values read below must come from
  // GetPrintRange.
  int32_t start = -1;
  int32_t end = -1;
  w->GetPrintRange(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5386);
  EXPECT_EQ(MarkersOf(), (Markers{60}));
  EXPECT_NE(w->GetInfoString().find("(Linear)"), std::string::npos);
  UpdateMenus();
  EXPECT_TRUE(Menu::Item("SequenceLinear")->Checked());
  EXPECT_FALSE(Menu::Item("SequenceCircular")->Checked());
  const auto linear = w->Data().m_resultArray;
  w->HandleMenu("SequenceLinear", -1);
  EXPECT_EQ(w->Data().m_resultArray, linear);
  w->HandleMenu("SequenceCircular", -1);
  EXPECT_TRUE(w->IsCircular());
  EXPECT_TRUE(w->Data().Preferences()->GetShowCircular());
}

TEST_F(Commands, TheMKeyTogglesAtTheCursorWithoutModifiers) {
  w->Event_KeyDown("m");
  EXPECT_EQ(w->GetMarkerCount(), 0) << "no cursor: nothing";
  w->Event_Activate();
  w->mapListMouseMove(200, 5);
  // The cursor base is read from the window's own text, so the test does not depend on how the map
  // turns x = 200 into a base.
  const int32_t base = rb::ToInteger(rb::Val(w->CursorPositionText()->Text()));
  // Capital and small M do the same: the first press sets the marker, the next one removes it.
  EXPECT_FALSE(w->Event_KeyDown("M")) << "the key is never consumed";
  EXPECT_EQ(MarkersOf(), (Markers{base}));
  w->Event_KeyDown("m");
  EXPECT_EQ(w->GetMarkerCount(), 0);

  for (int held : {ListWindow::kShiftKey, ListWindow::kCommandKey, ListWindow::kOptionKey}) {
    SCOPED_TRACE(held);
    // Shift has to be held while the mouse moves to make a selection; the key under test replaces
    // it just before M is pressed.
    modifiers = ListWindow::kShiftKey;
    // The x differs with each key, so every round moves the mouse to a new place.
    w->mapListMouseMove(250 + 10 * held, 5);  // a selection from the cursor
    // Without a selection here, the -1 expected below would prove nothing.
    ASSERT_GE(w->SelectStart(), 1);
    modifiers = held;
    w->Event_KeyDown("m");
    EXPECT_EQ(w->GetMarkerCount(), 0);
    EXPECT_EQ(w->SelectStart(), -1) << "any key ends the selection";
  }
}

TEST_F(Commands, AddMarkerByEnzymeNeedsARowThatNamesAResult) {
  w->HandleMenu("SortName", -1);  // BamHI EcoRI HindIII PstI
  UpdateMenus();
  EXPECT_FALSE(Menu::Item("SequenceAddMarkerbyEnzyme")->Enabled());
  // Sorted by name, row 1 is EcoRI.
  w->EnzymeList()->SetSelectedRow(1);
  UpdateMenus();
  EXPECT_TRUE(Menu::Item("SequenceAddMarkerbyEnzyme")->Enabled());
  w->SetMarker({100});
  EXPECT_TRUE(w->HandleMenu("SequenceAddMarkerbyEnzyme", -1));
  // EcoRI cuts after 100 and 3000. A marker already stands at 100 and is not doubled.
  EXPECT_EQ(MarkersOf(), (Markers{100, 3000}));
  // Hiding the uncut leaves three rows: row 3 names no result.
  w->HandleMenu("ViewHideZero", -1);
  w->EnzymeList()->SetSelectedRow(3);
  UpdateMenus();
  EXPECT_FALSE(Menu::Item("SequenceAddMarkerbyEnzyme")->Enabled());
  // The disabled command still reports itself handled when sent directly, but it has to check the
  // row itself and change nothing.
  EXPECT_TRUE(w->HandleMenu("SequenceAddMarkerbyEnzyme", -1));
  EXPECT_EQ(MarkersOf(), (Markers{100, 3000}));
}

TEST_F(Commands, MarkerEditorOkAtOnceHandsBackTheSameMarkers) {
  w->SetMarker({50, 20});  // kept in the order given
  EXPECT_EQ(w->GetMarker(0), 50);
  int rowsShown = -1;
  bool editing = false;
  // The captures by reference are fine because EditMarker returns after the dialog is done, while
  // these variables still exist.
  WhenShown<MarkerEditor>([&](MarkerEditor& e) {
    rowsShown = e.MarkerList()->ListCount();
    editing = e.MarkerList()->IsEditing();
    e.OKBtn()->Push();
  });
  w->EditMarker();
  EXPECT_EQ(rowsShown, 3) << "the markers and a new empty row";
  EXPECT_TRUE(editing);
  EXPECT_EQ(MarkersOf(), (Markers{50, 20})) << "the same markers in the same order, no marker at 0";

  // With no markers the editor has just its new empty row, which OK must drop rather than hand
  // back as 0. TearDown closes this second window along with the first.
  auto* empty = ListWindow_::Open_ListWindow(
      testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
  WhenShown<MarkerEditor>([](MarkerEditor& e) { e.OKBtn()->Push(); });
  empty->EditMarker();
  EXPECT_EQ(empty->GetMarkerCount(), 0);
}

TEST_F(Commands, MarkerEditorEditsAddsDeletesAndCancels) {
  w->SetMarker({10, 30});
  WhenShown<MarkerEditor>([](MarkerEditor& e) {
    // Real key presses, unlike TypeIntoOpenCell, go through the key filter: "a", "-" and "x" are
    // dropped and "20" remains.
    QTest::keyClicks(OpenCell(e), "a-2x0");
    EXPECT_EQ(OpenCell(e)->text(), "20") << "only digits and editing keys reach the cell";
    e.MarkerList()->EndEdit();
    e.AddBtn()->Push();
    // 5387 costs the one bell counted below and adds no marker; the row added next takes 5386, the
    // last base, which is allowed.
    TypeIntoOpenCell(e, "5387");  // beyond the sequence: refused
    e.AddBtn()->Push();
    TypeIntoOpenCell(e, "5386");
    e.OKBtn()->Push();
  });
  w->EditMarker();
  // The 20 was typed after 10 and 30 but comes back between them: edited markers are handed back
  // in ascending order, unlike the untouched list of the test above.
  EXPECT_EQ(MarkersOf(), (Markers{10, 20, 30, 5386}));
  EXPECT_EQ(ui.beeps, 1);

  WhenShown<MarkerEditor>([](MarkerEditor& e) {
    // Ends the edit in the new row with nothing in it. No row is selected then, so Delete is
    // disabled.
    TypeIntoOpenCell(e, "");
    EXPECT_FALSE(e.DeleteBtn()->Enabled());
    e.MarkerList()->SetSelected(0, true);
    // Rows 0 and 2 hold 10 and 30. Deleting both at once checks that removing the first does not
    // shift the second out of reach, which would leave 30 and take another marker.
    e.MarkerList()->SetSelected(2, true);
    EXPECT_TRUE(e.DeleteBtn()->Enabled());
    e.DeleteBtn()->Push();
    e.OKBtn()->Push();
  });
  w->EditMarker();
  EXPECT_EQ(MarkersOf(), (Markers{20, 5386}));

  // One value typed and one row deleted, so either would show in the window if Cancel handed the
  // rows back.
  WhenShown<MarkerEditor>([](MarkerEditor& e) {
    TypeIntoOpenCell(e, "77");
    e.MarkerList()->SetSelected(0, true);
    e.DeleteBtn()->Push();
    e.CancelBtn()->Push();
  });
  w->EditMarker();
  EXPECT_EQ(MarkersOf(), (Markers{20, 5386})) << "Cancel hands nothing back";
}

TEST_F(Commands, EscapeEndsTheOpenEditThenLeavesTheMarkerEditorAsCancel) {
  w->SetMarker({10, 30});
  bool closedByEscape = false;
  WhenShown<MarkerEditor>([&](MarkerEditor& e) {
    QTest::keyClicks(OpenCell(e), "20");
    QTest::keyClick(OpenCell(e), Qt::Key_Escape);
    EXPECT_FALSE(e.MarkerList()->IsEditing()) << "the first Escape ends the cell's edit";
    EXPECT_TRUE(e.Visible()) << "and leaves the dialog open";
    // This Escape goes to the list, as no cell editor is open any more to take it.
    QTest::keyClick(e.MarkerList(), Qt::Key_Escape);
    closedByEscape = !e.Visible();
    if (!closedByEscape) e.CancelBtn()->Push();  // ends the modal run all the same
  });
  w->EditMarker();
  EXPECT_TRUE(closedByEscape) << "Escape with no edit open is the Cancel button";
  EXPECT_EQ(MarkersOf(), (Markers{10, 30})) << "Cancel hands nothing back";
}

// The window manager's close button (close()) is Cancel, not OK.
TEST_F(Commands, ClosingTheMarkerEditorsWindowHandsNothingBack) {
  w->SetMarker({10, 30});
  WhenShown<MarkerEditor>([](MarkerEditor& e) {
    // The edit is complete and valid, so OK would have added 20; its absence afterwards shows that
    // closing is not OK.
    TypeIntoOpenCell(e, "20");
    e.close();
  });
  w->EditMarker();
  EXPECT_EQ(MarkersOf(), (Markers{10, 30}));
}

TEST_F(Commands, OkEndsAnEditInProgressBeforeTheRowsAreRead) {
  w->SetMarker({10});
  WhenShown<MarkerEditor>([](MarkerEditor& e) {
    QLineEdit* editor = OpenCell(e);
    ASSERT_NE(editor, nullptr);
    // The editor refuses a marker at 0. If OK read the rows without ending the edit first, there
    // would be no bell, and the typed value would be lost or let in unchecked.
    editor->setText("0");  // still being edited when OK is pressed
    e.OKBtn()->Push();
  });
  w->EditMarker();
  EXPECT_EQ(MarkersOf(), (Markers{10}));
  EXPECT_EQ(ui.beeps, 1) << "the open cell passed the rules";
}

}  // namespace
