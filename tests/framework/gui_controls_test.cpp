// Controls: which changes raise their events (by the user and by code),
// default and cancel buttons, in-place cell editing, tab pages, rows under a
// point and drops delivered through Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "framework/canvas.h"
#include "framework/dragitem.h"
#include "support/dropdelivery.h"

#include "framework/bevelbutton.h"
#include "framework/checkbox.h"
#include "framework/editfield.h"
#include "framework/listbox.h"
#include "framework/popupmenu.h"
#include "framework/progressbar.h"
#include "framework/pushbutton.h"
#include "framework/radiobutton.h"
#include "framework/scrollbar.h"
#include "framework/statictext.h"
#include "framework/tabpanel.h"
#include "framework/textarea.h"
#include "framework/window.h"

namespace {

// Each test gets a window of its own and hangs its controls on it. Tests that make controls in a
// loop delete them as they go; the others leave them to the window.
class GuiControls : public ::testing::Test {
 protected:
  // The window is opened but not shown here. Tests that depend on visibility, row geometry or real
  // input call Show themselves.
  void SetUp() override {
    window = new rb::Window(400, 300, "Controls");
    window->RaiseOpen();
  }
  // Event handlers capture locals of the test body by reference, and those are gone by the time
  // this runs, so destroying the window must not raise an event that a test has handled.
  void TearDown() override { delete window; }
  rb::Window* window = nullptr;
};

TEST_F(GuiControls, ChangeEventsRaisedByCodeWhereTheFrameworkRaisesThem) {
  int popupChanges = 0, listChanges = 0, scrollChanges = 0, checkActions = 0, textChanges = 0, bevelActions = 0;
  auto* popup = new rb::PopupMenu(window, "Popup", 10, 10, 100, 20);
  popup->Change = [&] { ++popupChanges; };
  auto* list = new rb::Listbox(window, "List", 10, 40, 100, 100);
  list->Change = [&] { ++listChanges; };
  auto* bar = new rb::ScrollBar(window, "Bar", 10, 150, 100, 16);
  bar->ValueChanged = [&] { ++scrollChanges; };
  auto* check = new rb::CheckBox(window, "Check", 10, 170, 100, 20, "Check");
  check->Action = [&] { ++checkActions; };
  auto* field = new rb::EditField(window, "Field", 10, 200, 100, 22);
  field->TextChange = [&] { ++textChanges; };
  auto* bevel = new rb::BevelButton(window, "Bevel", 10, 230, 60, 20, "Map");
  bevel->SetButtonType(rb::BevelButton::kStickyType);
  bevel->Action = [&] { ++bevelActions; };

  // Filling lists raises nothing.
  popup->AddRow("a");
  popup->AddRow("b");
  list->AddRow("x");
  list->AddRow("y");
  // -1 means that no row is chosen: adding rows does not select the first one.
  EXPECT_EQ(popup->ListIndex(), -1);
  // The counters only go up, so a sum of 0 proves that both are 0.
  EXPECT_EQ(popupChanges + listChanges, 0);

  // Selection set by code raises Change before the setter returns.
  popup->SetListIndex(1);
  EXPECT_EQ(popupChanges, 1);
  EXPECT_EQ(popup->Text(), "b");
  list->SetListIndex(0);
  EXPECT_EQ(listChanges, 1);
  // The selection moves from row 0 to row 1, yet this counts as one change, not one for the row
  // that goes off and another for the row that comes on.
  list->SetSelected(1, true);  // single selection: row 1 alone
  EXPECT_EQ(listChanges, 2);
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_EQ(list->SelCount(), 1);

  // A row at or beyond the count is no row: nothing changes, nothing raised.
  popup->SetListIndex(2);
  // With two rows the valid indexes are 0 and 1, so 2 is the first one out of range. The 5 in the
  // next call is well past it.
  list->SetListIndex(2);
  list->SetSelected(5, true);
  EXPECT_EQ(popupChanges, 1);
  EXPECT_EQ(listChanges, 2);
  EXPECT_EQ(list->ListIndex(), 1);
  // Reading a cell of a row that does not exist gives an empty string.
  EXPECT_EQ(list->Cell(7, 0), "");

  // Removing and clearing rows raises nothing.
  list->RemoveRow(1);
  list->DeleteAllRows();
  popup->DeleteAllRows();
  // Row 1 was the selected row of the list when it was removed, and the popup still had its row 1
  // chosen when it was cleared, so even losing a selection leaves the counts at 1 and 2.
  EXPECT_EQ(popupChanges, 1);
  EXPECT_EQ(listChanges, 2);

  bar->SetValue(5);
  check->SetValue(true);
  // Text set as a whole counts as one change, not one for each of its two characters.
  field->SetText("12");
  bevel->SetValue(true);  // a bevel button's state set by code raises nothing
  EXPECT_EQ(scrollChanges, 1);
  EXPECT_EQ(checkActions, 1);
  EXPECT_EQ(textChanges, 1);
  EXPECT_EQ(bevelActions, 0);
}

TEST_F(GuiControls, UserActionsRaiseTheirEvents) {
  window->Show();
  int listChanges = 0, bevelActions = 0;
  auto* list = new rb::Listbox(window, "List", 10, 10, 150, 100);
  list->Change = [&] { ++listChanges; };
  for (const char* row : {"one", "two", "three"}) list->AddRow(row);
  auto* bevel = new rb::BevelButton(window, "Bevel", 200, 10, 60, 20, "Map");
  bevel->SetButtonType(rb::BevelButton::kStickyType);
  bevel->Action = [&] { ++bevelActions; };

  // The rectangle is in the viewport's coordinates, which is why the click below goes to the
  // viewport and not to the list itself.
  const QRect second = list->visualItemRect(list->topLevelItem(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(list->ListIndex(), 1);

  // Two clicks raise Action twice but leave the button down. A toggle would be up again after the
  // second click, so the even number is what tells the two apart.
  QTest::mouseClick(bevel, Qt::LeftButton);
  QTest::mouseClick(bevel, Qt::LeftButton);
  EXPECT_EQ(bevelActions, 2);
  EXPECT_TRUE(bevel->Value());  // sticky: stays down
}

TEST_F(GuiControls, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  window->Show();
  std::string pressed;
  auto* ok = new rb::PushButton(window, "OKBtn", 200, 250, 69, 20, "OK");
  auto* cancel = new rb::PushButton(window, "CancelBtn", 120, 250, 69, 20, "Cancel");
  ok->Action = [&] { pressed += "ok "; };
  cancel->Action = [&] { pressed += "cancel "; };
  // One button is made both default and cancel, and it is not the one captioned OK, so the result
  // depends on these two settings and not on captions or order of creation.
  cancel->SetDefault(true);
  cancel->SetCancel(true);
  auto* field = new rb::EditField(window, "Field", 10, 10, 100, 22);
  // The keys are sent to the edit field, so Return and Escape have to get from there to the
  // button.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClick(field, Qt::Key_Escape);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(pressed, "cancel cancel ok ");
}

TEST_F(GuiControls, CellEditingEndsWithItsEventsAlsoWhenTheWindowHides) {
  window->Show();
  auto* list = new rb::Listbox(window, "Markers", 10, 10, 100, 150);
  list->AddRow("10");
  std::vector<std::string> log;
  list->CellGotFocus = [&](int row, int column) {
    log.push_back("got " + std::to_string(row) + "," + std::to_string(column));
  };
  // The handler reads the cell back from the list, so the log also proves order: "lost 25" can
  // only appear if the typed text was stored before the event was raised.
  list->CellLostFocus = [&](int row, int) { log.push_back("lost " + list->Cell(row, 0)); };
  // Answering true swallows the key. 'x' is no digit and not below the space, so it is dropped;
  // '2' and '5' pass, and so do control characters, which sort below the space.
  list->CellKeyDown = [&](int, int, const std::string& key) {
    return !(key[0] >= '0' && key[0] <= '9') && key[0] >= ' ';
  };

  list->AddRow("");
  list->EditCell(1, 0);
  ASSERT_TRUE(list->IsEditing());
  // The editor is a line edit inside the viewport, so it has to be looked up while the cell is
  // being edited.
  auto* editor = list->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "2x5");  // the letter is swallowed
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(list->Cell(1, 0), "25");

  // This edit is ended by hiding the window instead of by a key. The cell keeps its "10", and the
  // log must still hold one "lost" for each "got".
  list->EditCell(0, 0);
  window->Hide();
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(log, (std::vector<std::string>{"got 1,0", "lost 25", "got 0,0", "lost 10"}));
}

// A list with a heading has its rows in a viewport below the heading: a
// point of the list is a point of the viewport moved up by the heading.
TEST_F(GuiControls, ListboxRowsUnderPointsOfTheList) {
  window->Show();
  auto* list = new rb::Listbox(window, "List", 10, 10, 150, 120);
  list->SetHasHeading(true);
  list->SetHeading(0, "Name");
  for (const char* row : {"one", "two", "three"}) list->AddRow(row);
  // Without a visible heading, list and viewport points could coincide and the checks below would
  // prove nothing about the shift.
  ASSERT_GT(list->header()->height(), 0);
  // Takes the centre of a row in viewport coordinates and maps it to the list's, the ones
  // RowFromXY expects.
  const auto inList = [list](int row) {
    return list->viewport()->mapTo(list, list->visualItemRect(list->topLevelItem(row)).center());
  };
  for (int row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list->RowFromXY(inList(row).x(), inList(row).y()), row);
  }
  const QPoint heading = list->header()->geometry().center();
  EXPECT_EQ(list->RowFromXY(heading.x(), heading.y()), -1);
  // The 60 pixels have to reach past the lower half of the last row; much taller rows would need a
  // larger step.
  EXPECT_EQ(list->RowFromXY(inList(2).x(), inList(2).y() + 60), -1) << "below the last row";
}

// What a drag from a list window carries, and what a file manager's carries.
std::unique_ptr<QMimeData> EnzymeDrag(bool withEnzymeData) {
  // The row's name always travels as plain text; the typed "EFnd" data is added only on request,
  // so a target can be offered the text without it.
  rb::DragItem drag;
  drag.SetText("EcoRI");
  if (withEnzymeData) drag.SetMacData("EFnd", "3\tEcoRI");
  return std::unique_ptr<QMimeData>(drag.ToMimeData());
}
// The path goes along both as a URL and as plain text, so a target that takes text is offered a
// file as well. The file need not exist for this.
std::unique_ptr<QMimeData> FileManagerDrag(const std::filesystem::path& file) {
  auto mime = std::make_unique<QMimeData>();
  mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
  mime->setText(QString::fromStdString(file.string()));
  return mime;
}

// The dragged data is given as a function, not as an object, so each run of a case builds its own
// and the table can be shared by several control types.
struct DropCase {
  const char* name;
  bool text, files, enzymeData;          // what the control declared it takes
  std::unique_ptr<QMimeData> (*mime)();  // what is dragged onto it
  bool taken;
  const char* takenText;  // the dropped item's text; "" for none
  bool takenFile, takenEnzymeData;
};

// These wrappers take no arguments, as the plain function pointer in DropCase requires.
std::unique_ptr<QMimeData> EnzymeRow() { return EnzymeDrag(true); }
std::unique_ptr<QMimeData> EnzymeNameOnly() { return EnzymeDrag(false); }
std::unique_ptr<QMimeData> NameFile() { return FileManagerDrag("/tmp/names.txt"); }

const DropCase kDropCases[] = {
    {"enzyme row onto enzyme data", false, false, true, EnzymeRow, true, "EcoRI", false, true},
    {"name alone onto enzyme data", false, false, true, EnzymeNameOnly, false, "", false, false},
    {"file onto enzyme data and files", false, true, true, NameFile, true, "", true, false},
    {"file onto text", true, false, false, NameFile, true, "", true, false},  // the path goes as a file
    {"enzyme row onto files", false, true, false, EnzymeRow, false, "", false, false},
};

// A real drop, delivered through Qt at a point inside the control, reaches
// DropObject with the dragged data and the point in the control's pixels;
// data of a kind the control never declared is refused on entering.
template <class Target>
void CheckRealDrops(rb::Window* window, const std::function<Target*()>& make) {
  // Each case gets a new control, so the kinds declared for one row cannot let through the data of
  // the next.
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.name);
    Target* target = make();
    if (c.text) target->AcceptTextDrop();
    if (c.files) target->AcceptFileDrop();
    if (c.enzymeData) target->AcceptMacDataDrop("EFnd");
    // Staying empty means that DropObject was never raised, which differs from a drop whose item
    // has no text.
    std::optional<rb::DragItem> dropped;
    target->DropObject = [&](const rb::DragItem& item) { dropped = item; };
    window->Show();
    const QPoint at(40, 50);
    const std::unique_ptr<QMimeData> mime = c.mime();
    const testsupport::DropOutcome outcome = testsupport::DeliverDrop(target, at, *mime);
    ASSERT_NE(outcome.receiver, nullptr);
    EXPECT_EQ(outcome.dropped, c.taken);
    ASSERT_EQ(dropped.has_value(), c.taken);
    if (c.taken) {
      EXPECT_EQ(dropped->DropLeft(), at.x());
      EXPECT_EQ(dropped->DropTop(), at.y());
      EXPECT_EQ(dropped->Text(), c.takenText);
      EXPECT_EQ(dropped->FolderItemAvailable(), c.takenFile);
      EXPECT_EQ(dropped->MacDataAvailable("EFnd"), c.takenEnzymeData);
      if (c.takenEnzymeData) {
        EXPECT_EQ(dropped->MacData("EFnd"), "3\tEcoRI");
      }
    }
    // The next control is made at the same place, so this one has to go first or the two would
    // overlap under the drop point.
    delete target;
  }
}

TEST_F(GuiControls, ListboxTakesRealDropsOfTheKindsItDeclared) {
  // The control type is spelled out because it cannot be deduced from a lambda passed as a
  // std::function.
  CheckRealDrops<rb::Listbox>(window, [this] {
    auto* list = new rb::Listbox(window, "List", 10, 10, 150, 120);
    list->SetHasHeading(true);  // the rows' viewport starts below the heading
    list->AddRow("one");
    return list;
  });
}

TEST_F(GuiControls, CanvasTakesRealDropsOfTheKindsItDeclared) {
  CheckRealDrops<rb::Canvas>(window, [this] { return new rb::Canvas(window, "Canvas", 10, 10, 150, 120); });
}

TEST_F(GuiControls, ControlsOnATabShowOnlyWithTheirTab) {
  // Qt reports a widget as visible only when its window is shown too, so the checks below need
  // this first.
  window->Show();
  auto* tabs = new rb::TabPanel(window, "Tabs", 0, 0, 300, 200, {"Enzyme Information", "Length Info.", "Map"});
  int changes = 0;
  tabs->Change = [&] { ++changes; };
  auto* onFirst = new rb::StaticText(window, "A", 10, 30, 50, 20, "a");
  auto* onThird = new rb::StaticText(window, "C", 10, 30, 50, 20, "c");
  onFirst->SetTabPage(tabs, 0);
  onThird->SetTabPage(tabs, 2);
  EXPECT_TRUE(onFirst->isVisible());
  EXPECT_FALSE(onThird->isVisible());
  tabs->SetValue(2);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(onFirst->isVisible());
  EXPECT_TRUE(onThird->isVisible());
  // The control is hidden while its own tab is in front. Leaving that tab and coming back must not
  // show it again: it needs both its tab and its own setting.
  onThird->SetVisible(false);
  tabs->SetValue(0);
  tabs->SetValue(2);
  EXPECT_FALSE(onThird->isVisible());  // its own visibility still counts
}

TEST_F(GuiControls, ListboxColumnWidthsShareWhatIsLeft) {
  // Blank entries and "*" share equally what the fixed and percentage widths leave. For "30, ,"
  // that is 200 - 30 = 170, so 85 each; for ",20" the blank first column gets 180. An empty string
  // leaves all columns blank, so two get 100 each.
  struct Case {
    const char* widths;
    int columns;
    std::vector<int> expected;  // for a list 200 pixels wide without a frame
  };
  const Case cases[] = {
      {",20", 2, {180, 20}},
      {"50%,*", 2, {100, 100}},
      {"30, ,", 3, {30, 85, 85}},
      {"", 2, {100, 100}},
  };
  for (const Case& c : cases) {
    auto* list = new rb::Listbox(window, "List", 0, 0, 200, 100, c.columns);
    // A frame would take pixels from the 200 that the expected widths add up to.
    list->setFrameShape(QFrame::NoFrame);
    list->SetBounds(0, 0, 200, 100);
    list->SetColumnWidths(c.widths);
    for (int col = 0; col < c.columns; ++col) EXPECT_EQ(list->columnWidth(col), c.expected[size_t(col)]) << c.widths;
    delete list;
  }
}

TEST_F(GuiControls, RadioButtonsAreExclusiveWithinTheirGroup) {
  int actions = 0;
  auto* low = new rb::RadioButton(window, "LowBitmapRBtn", 43, 37, 202, 20, "Bitmap (&Low Resolution)");
  auto* high = new rb::RadioButton(window, "HighBitmapRBtn", 43, 69, 202, 20, "Bitmap (&High Resolution)");
  auto* portrait = new rb::RadioButton(window, "Portrait", 43, 150, 202, 20, "Portrait");
  auto* landscape = new rb::RadioButton(window, "Landscape", 43, 180, 202, 20, "Landscape");
  portrait->SetRadioGroup("orientation");
  landscape->SetRadioGroup("orientation");
  low->Action = [&] { ++actions; };
  high->Action = [&] { ++actions; };
  // Low and high share the group that buttons have when none is set, while the other two are in
  // "orientation". Turning high on switches low off but leaves portrait alone.
  low->SetValue(true);
  portrait->SetValue(true);
  high->SetValue(true);  // by code: Action, and the other one goes off
  EXPECT_FALSE(low->Value());
  EXPECT_TRUE(portrait->Value());
  // One Action for low and one for high as each was turned on; low going off in between raised
  // none.
  EXPECT_EQ(actions, 2);
  landscape->SetValue(true);
  EXPECT_FALSE(portrait->Value());
  EXPECT_TRUE(high->Value());
}

TEST_F(GuiControls, TextAreaKeepsCRLineBreaks) {
  auto* log = new rb::TextArea(window, "MessageText", 0, 0, 371, 348);
  int changes = 0;
  log->TextChange = [&] { ++changes; };
  log->SetText("one\rtwo");
  // The break is part of the appended text: AppendText adds none itself, or there would be four
  // blocks instead of three.
  log->AppendText("\rthree");
  EXPECT_EQ(log->Text(), "one\rtwo\rthree");
  EXPECT_EQ(log->document()->blockCount(), 3);
  EXPECT_EQ(changes, 2);
}

TEST_F(GuiControls, ProgressBarWithMaximumZeroIsIndeterminate) {
  auto* bar = new rb::ProgressBar(window, "Progress", 20, 39, 360, 12);
  bar->SetValue(50);
  EXPECT_EQ(bar->value(), 50);
  // A maximum of 0 gives Qt's busy bar, whose range has no room for 50. The value still has to be
  // kept, as it must be back once the maximum is 100.
  bar->SetMaximum(0);
  EXPECT_TRUE(bar->Indeterminate());
  EXPECT_EQ(bar->maximum(), 0);
  bar->SetMaximum(100);
  EXPECT_EQ(bar->value(), 50);
}

}  // namespace
