// The enzyme groups of the information window, without widgets: adding and
// refusing enzymes, marks, deleting, drag data, and making, switching and
// deleting groups.
#include <gtest/gtest.h>

#include "framework/uirecorder.h"
#include "infofixture.h"
#include "infowindow/enzymegroups.h"

namespace {

struct CountingListener : EnzymeGroups::Listener {
  int contents = 0;
  int selections = 0;
  void GroupContentsChanged() override { ++contents; }
  void SelectionChanged() override { ++selections; }
};

// A model opened as the window opens it: one empty group "1", current.
class Groups : public ::testing::Test {
 protected:
  void SetUp() override {
    auto source = infotest::Source({"EcoRI", "BamHI", "Hind III", "PstI", "SmaI"});
    // An enzyme shown with its cc text, and one whose name holds a "/".
    source->data.push_back(infotest::Result(infotest::Enz(20, "BsaI", "5"), {{700}}));
    source->data.push_back(infotest::Result(infotest::Enz(21, "Bsp/X"), {{800}}));
    groups.SetSource(source);
    groups.SetListener(&listener);
    groups.NewGroup();
  }

  std::string Rows() const {
    std::string out;
    for (int32_t r = 0; r < groups.Count(); ++r) {
      out += (r ? " " : "") + groups.RowText(r);
      if (!groups.RowMark(r).empty()) out += ":" + groups.RowMark(r);
    }
    return out;
  }
  std::string Labels() const {
    std::string out;
    for (const std::string& l : groups.Labels()) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Add(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_TRUE(groups.AppendData(n)) << n;
  }

  rb::UiRecorder ui;
  CountingListener listener;
  EnzymeGroups groups;
};

TEST_F(Groups, OpenWithOneEmptyCurrentGroup) {
  EXPECT_EQ(Labels(), "1");
  EXPECT_EQ(groups.CurrentGroup(), 0);
  EXPECT_EQ(groups.Count(), 0);
  EXPECT_EQ(groups.SelectedRow(), -1);
  EXPECT_EQ(listener.contents, 1);  // the empty group's table
}

TEST_F(Groups, AddingShowsRowsMarksAndSelectsTheNewRow) {
  Add({"EcoRI"});
  EXPECT_EQ(Rows(), "EcoRI");  // one enzyme: no mark
  Add({"bsai", "PstI"});       // letter case ignored; cc text shown after "/"
  EXPECT_EQ(Rows(), "EcoRI:a BsaI/5:b PstI:c");
  EXPECT_EQ(groups.SelectedRow(), 2);
  EXPECT_EQ(listener.contents, 4);
  EXPECT_EQ(ui.beeps, 0);
}

TEST_F(Groups, RefusedAdditions) {
  Add({"EcoRI"});
  EXPECT_FALSE(groups.AppendData("NoSuchEnzyme"));  // silently
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_FALSE(groups.AppendData("ecori"));  // already there: a beep
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_FALSE(groups.AppendData("EcoRI "));  // a trailing blank is another name
  EXPECT_EQ(Rows(), "EcoRI");
}

TEST_F(Groups, TheTwentySeventhEnzymeOnIsMarkedWithAStar) {
  std::vector<std::string> names;
  for (int i = 0; i < 28; ++i) names.push_back("E" + std::to_string(i));
  groups.SetSource(infotest::Source(names));
  for (const auto& n : names) ASSERT_TRUE(groups.AppendData(n));
  EXPECT_EQ(groups.RowMark(25), "z");
  EXPECT_EQ(groups.RowMark(26), "*");
  EXPECT_EQ(groups.RowMark(27), "*");
}

TEST_F(Groups, DeletingTheSelectedEnzymeReletters) {
  Add({"EcoRI", "BamHI", "PstI"});
  groups.SelectRow(0);
  groups.DeleteSelected();
  EXPECT_EQ(Rows(), "BamHI:a PstI:b");
  EXPECT_EQ(groups.SelectedRow(), -1);
  groups.DeleteSelected();  // no row selected: nothing
  EXPECT_EQ(Rows(), "BamHI:a PstI:b");
  groups.SelectRow(1);
  groups.DeleteSelected();
  EXPECT_EQ(Rows(), "BamHI");  // down to one: no mark
}

// Names with blanks, with "/" and with a cc text are all found by their row.
TEST_F(Groups, AnyNameCanBeDeleted) {
  Add({"Hind III", "Bsp/X", "BsaI", "EcoRI"});
  EXPECT_EQ(Rows(), "Hind III:a Bsp/X:b BsaI/5:c EcoRI:d");
  for (const char* expected : {"Bsp/X:a BsaI/5:b EcoRI:c", "BsaI/5:a EcoRI:b", "EcoRI", ""}) {
    groups.SelectRow(0);
    groups.DeleteSelected();
    EXPECT_EQ(Rows(), expected);
  }
}

TEST_F(Groups, DragData) {
  struct Case {
    const char* text;
    int32_t owner;
    bool added;
    int beeps;
  };
  const Case cases[] = {
      {"7\tEcoRI", 7, true, 0},       // from the owner
      {"8\tBamHI", 7, false, 1},      // from another list window
      {"7\tPstI\tx", 7, false, 0},    // three fields: ignored
      {"SmaI", 7, false, 0},          // one field: ignored
      {"7\tNoSuchName", 7, false, 0}  // not among the results
  };
  for (const Case& c : cases) {
    const int32_t before = groups.Count();
    const int beeps = ui.beeps;
    groups.AppendDragData(c.text, c.owner);
    EXPECT_EQ(groups.Count() - before, c.added ? 1 : 0) << c.text;
    EXPECT_EQ(ui.beeps - beeps, c.beeps) << c.text;
  }
}

TEST_F(Groups, NewGroupsNumberOnFromTheLastLabel) {
  groups.NewGroup();
  groups.NewGroup();
  EXPECT_EQ(Labels(), "1 2 3");
  EXPECT_EQ(groups.CurrentGroup(), 2);
  groups.DelGroup(1);
  EXPECT_EQ(Labels(), "1 3");
  groups.NewGroup();
  EXPECT_EQ(Labels(), "1 3 4");
  groups.DelGroup(2);
  groups.DelGroup(1);
  groups.NewGroup();
  EXPECT_EQ(Labels(), "1 2");
}

TEST_F(Groups, SwitchingGroupsKeepsEachGroupInOrder) {
  Add({"PstI", "EcoRI", "BamHI"});
  groups.NewGroup();
  EXPECT_EQ(groups.Count(), 0);
  EXPECT_EQ(groups.SavedGroups().at(0), "PstI\rEcoRI\rBamHI\r");
  Add({"SmaI"});
  groups.SelectGroup(0);
  EXPECT_EQ(Rows(), "PstI:a EcoRI:b BamHI:c");
  EXPECT_EQ(groups.SelectedRow(), 2);  // the last one added back
  EXPECT_EQ(groups.SavedGroups().at(1), "SmaI\r");
  groups.SelectGroup(0);  // the current group: nothing
  EXPECT_EQ(groups.SelectedRow(), 2);
  groups.SelectGroup(-1);
  EXPECT_EQ(groups.CurrentGroup(), 0);
  // The list form reads a saved group without touching the current one.
  std::vector<FindResultPtr> second = groups.LoadGroupInto(1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->info->GetName(), "SmaI");
  EXPECT_TRUE(groups.LoadGroupInto(5).empty());
  EXPECT_EQ(Rows(), "PstI:a EcoRI:b BamHI:c");
}

TEST_F(Groups, DeletingTheOnlyGroupLeavesANewEmptyGroupOne) {
  Add({"EcoRI"});
  groups.DelGroup(0);
  EXPECT_EQ(Labels(), "1");
  EXPECT_EQ(groups.CurrentGroup(), 0);
  EXPECT_EQ(groups.Count(), 0);
}

// After a deletion a group is always current, so what is added next belongs
// to it and comes back when the user returns to it.
TEST_F(Groups, DeletingAGroupLeavesACurrentGroup) {
  Add({"EcoRI"});
  groups.NewGroup();
  Add({"BamHI"});
  groups.NewGroup();
  Add({"PstI"});
  groups.SelectGroup(1);
  groups.DelGroup(1);  // "2", current
  EXPECT_EQ(Labels(), "1 3");
  EXPECT_EQ(groups.CurrentGroup(), 1);
  EXPECT_EQ(Rows(), "PstI");  // group "3" moved into the deleted one's place
  Add({"SmaI"});
  groups.SelectGroup(0);
  EXPECT_EQ(Rows(), "EcoRI");
  groups.SelectGroup(1);
  EXPECT_EQ(Rows(), "PstI:a SmaI:b");

  groups.DelGroup(1);  // the last group: the one before it becomes current
  EXPECT_EQ(Labels(), "1");
  EXPECT_EQ(groups.CurrentGroup(), 0);
  EXPECT_EQ(Rows(), "EcoRI");
  groups.DelGroup(5);  // no such group
  EXPECT_EQ(Labels(), "1");
}

}  // namespace
