// A list window and its real sequence window together: Ctrl+1, Ctrl+2 and
// Ctrl+3 are the show modes of the sequence window and the sorts of the
// list window, whichever of the two the keys are typed in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "app/app.h"
#include "app/childwindows.h"
#include "app/documentread.h"
#include "core/dnaseqloader.h"
#include "core/search_fixtures.h"
#include "framework/folderitem.h"
#include "framework/uirecorder.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvane/listandsequencefixture.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "seqwindow/strandrows.h"

namespace {

class ListAndSequence : public testsupport::ListAndSequenceTest {
 protected:
  void SetUp() override {
    searchtest::SearchTest::SetUp();
    InstallListAndSequence({{.id = 1, .name = "EcoRI", .site = "GAATTC", .cutPos = 1},
                            {.id = 2, .name = "BamHI", .site = "GGATCC", .cutPos = 1},
                            {.id = 4, .name = "PstI", .site = "CTGCAG", .cutPos = 5}});
  }
  static ListWindow* OpenPlasmid() {
    return ListWindow_::Open_ListWindow(
        testsupport::ReadDocument(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"), 0, nullptr);
  }
  // Ctrl and a digit typed in window w, as the keyboard sends them.
  static void Type(rb::Window* w, Qt::Key digit) { QTest::keyClick(w, digit, Qt::ControlModifier); }

  rb::UiRecorder ui;
};

TEST_F(ListAndSequence, CtrlDigitsServeTheWindowTheyAreTypedIn) {
  ListWindow* list = OpenPlasmid();
  ASSERT_NE(list, nullptr);
  list->openSequenceView();
  ASSERT_NE(list->SequenceWindow(), nullptr);
  auto* sequence = dynamic_cast<SequenceWdw*>(list->SequenceWindow()->AsWindow());
  ASSERT_NE(sequence, nullptr);
  const int sortType = list->Data().sortType;

  Type(sequence, Qt::Key_3);
  EXPECT_EQ(sequence->ShowMode(), ShowModeORF);
  Type(sequence, Qt::Key_2);
  EXPECT_EQ(sequence->ShowMode(), ShowModeAminoAcid);
  EXPECT_EQ(list->Data().sortType, sortType) << "the list keeps its order";

  for (const auto& [key, type] : {std::pair{Qt::Key_3, 3}, std::pair{Qt::Key_1, 1}, std::pair{Qt::Key_2, 2}}) {
    Type(list, key);
    EXPECT_EQ(list->Data().sortType, type);
  }
  EXPECT_EQ(sequence->ShowMode(), ShowModeAminoAcid) << "the sequence window keeps its mode";
  Type(sequence, Qt::Key_1);
  EXPECT_EQ(sequence->ShowMode(), ShowModeTwoChain);
  EXPECT_EQ(list->Data().sortType, 2);
}

}  // namespace
