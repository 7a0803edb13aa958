// Row order, hiding and isoschizomer packing of a list window's document,
// over a fixture with an isoschizomer group and two enzymes without cuts.
#include <gtest/gtest.h>

#include "listfixture.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindowdata.h"

namespace {

using listtest::Names;

// The tests build a document over packed sample results, sort it, hide its uncut enzymes or unpack
// its group, and compare the names of the rows in order. Sorting rearranges the result array
// itself, and hiding only moves the uncut rows to the end and lowers the count of shown rows, so
// the names still list all of them. The document and the fixture share one preference object,
// through which the tests see which settings were stored.
struct OrderCase {
  const char* name;
  int32_t sortType;
  bool packed;
  bool hideZero;
  const char* rows;
  int title;
  int shownRows;
};

class Ordering : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new preference object for each test keeps the settings stored by one from reaching the
    // next.
    pref = std::make_shared<CListWindowPref>();
    pref->Initialize();
  }
  ListWindowData Document(bool packed, bool hideZero) {
    ListWindowData data(pref);
    data.m_resultArray = listtest::PackedResults();
    // The flags are set directly and not through SetHideZero or SetPacking, so that preparing a
    // document stores no setting.
    data.hideZero = hideZero;
    if (!packed) {
      data.m_packIsoschizomer = false;
      // Unpacking gives MboI and DpnII rows of their own beside Sau3AI, turning five rows into
      // seven.
      data.m_resultArray = data.m_resultArray->UnpackIsoschzomer();
    }
    return data;
  }
  std::shared_ptr<CListWindowPref> pref;
};

TEST_F(Ordering, EachSortTypeOrdersTheRows) {
  // In map order BamHI and Sau3AI tie at a mean of 300 and EcoRI follows at 500. By cut number,
  // ties fall in name order: EcoRI and Sau3AI both have two. Hiding leaves 5 - 2 = 3 rows shown
  // when packed and 7 - 2 = 5 when unpacked.
  const OrderCase cases[] = {
      {"name, packed", 1, true, false, "ApaI BamHI EcoRI HindIII Sau3AI", 1, 5},
      {"name, packed, hide zero", 1, true, true, "BamHI EcoRI Sau3AI ApaI HindIII", 1, 3},
      {"name, unpacked: members by their own names", 1, false, false, "ApaI BamHI DpnII EcoRI HindIII MboI Sau3AI", 1,
       7},
      {"cut number, packed", 2, true, false, "ApaI HindIII BamHI EcoRI Sau3AI", 2, 5},
      {"cut number, packed, hide zero", 2, true, true, "BamHI EcoRI Sau3AI ApaI HindIII", 2, 3},
      {"cut number, unpacked: members stay behind their key", 2, false, false,
       "ApaI HindIII BamHI EcoRI Sau3AI MboI DpnII", 2, 7},
      {"map order: uncut last, then mean cut position", 3, true, false, "BamHI Sau3AI EcoRI HindIII ApaI", 3, 5},
      {"map order, unpacked", 3, false, true, "BamHI Sau3AI MboI DpnII EcoRI HindIII ApaI", 3, 5},
      {"unknown type orders as map", 9, true, false, "BamHI Sau3AI EcoRI HindIII ApaI", 3, 5},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ListWindowData data = Document(c.packed, c.hideZero);
    const ListWindowData::Outcome outcome = data.SortLocal(c.sortType);
    EXPECT_EQ(Names(*data.m_resultArray), c.rows);
    EXPECT_EQ(outcome.titleDown, c.title);
    EXPECT_EQ(data.ShownRowCount(), c.shownRows);
    // An unknown type such as 9 sorts and titles as map order, yet is kept and stored as 9.
    EXPECT_EQ(data.sortType, c.sortType);
    EXPECT_EQ(pref->GetSortType(), c.sortType) << "every applied sort is stored";
    EXPECT_EQ(data.m_packIsoschizomer, c.packed);
  }
}

// Sorting by name puts DpnII ahead of MboI, but the count sort brings back MboI before DpnII
// behind their key. Merely keeping the previous order among equal counts would not do that.
TEST_F(Ordering, UnpackedGroupSeparatesByNameAndRegroupsByCount) {
  ListWindowData data = Document(false, false);
  data.SortLocal(2);
  EXPECT_EQ(Names(*data.m_resultArray), "ApaI HindIII BamHI EcoRI Sau3AI MboI DpnII");
  data.SortLocal(1);
  EXPECT_EQ(Names(*data.m_resultArray), "ApaI BamHI DpnII EcoRI HindIII MboI Sau3AI");
  data.SortLocal(2);
  EXPECT_EQ(Names(*data.m_resultArray), "ApaI HindIII BamHI EcoRI Sau3AI MboI DpnII");
}

TEST_F(Ordering, PackingReplacesTheRowsAndIsStoredOnlyWhenItChanges) {
  ListWindowData data = Document(true, false);
  data.SortLocal(3);
  EXPECT_FALSE(data.SetPacking(true));
  bool stored = true;
  // GetBool returns false when the setting has no stored value, which proves that the unchanged
  // packing wrote nothing.
  EXPECT_FALSE(pref->GetBool("PackIsoschizomer", stored)) << "no setting written for no change";

  ASSERT_TRUE(data.SetPacking(false));
  // No sort is called here: SetPacking itself has to leave the new rows in the current order.
  EXPECT_EQ(Names(*data.m_resultArray), "BamHI Sau3AI MboI DpnII EcoRI HindIII ApaI");
  EXPECT_FALSE(pref->PackIsoschizomer());
  ASSERT_TRUE(data.SetPacking(true));
  EXPECT_EQ(Names(*data.m_resultArray), "BamHI Sau3AI EcoRI HindIII ApaI");
  EXPECT_TRUE(pref->PackIsoschizomer());
}

TEST_F(Ordering, UnpackingUnderNameOrderSortsTheMembersIn) {
  ListWindowData data = Document(true, false);
  data.SortLocal(1);
  ASSERT_TRUE(data.SetPacking(false));
  EXPECT_EQ(Names(*data.m_resultArray), "ApaI BamHI DpnII EcoRI HindIII MboI Sau3AI");
}

TEST_F(Ordering, HidingPutsTheUncutLastUnderEverySortAndShowingRestoresThem) {
  for (int32_t type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    ListWindowData data = Document(true, false);
    data.SortLocal(type);
    // The setters report whether the value changed, so repeating the same one returns false. The
    // sort that follows is what the row checks rely on to find the uncut enzymes at indexes 3 and
    // 4.
    ASSERT_TRUE(data.SetHideZero(true));
    EXPECT_FALSE(data.SetHideZero(true));
    data.SortLocal(type);
    EXPECT_EQ(data.ShownRowCount(), 3);
    const auto& rows = data.m_resultArray->data;
    EXPECT_EQ(rows[3]->score, 0);
    EXPECT_EQ(rows[4]->score, 0);
    ASSERT_TRUE(data.SetHideZero(false));
    data.SortLocal(type);
    EXPECT_EQ(data.ShownRowCount(), 5);
  }
}

TEST_F(Ordering, SettingsAreReadIntoTheDocument) {
  pref->SetSortType(2);
  pref->SetHideZero(true);
  pref->SetShowCircular(false);
  pref->PackIsoschizomer(false);
  // The document is created after the settings are changed, and ReadSettings then copies them into
  // its fields.
  ListWindowData data(pref);
  data.ReadSettings();
  EXPECT_EQ(data.sortType, 2);
  EXPECT_TRUE(data.hideZero);
  EXPECT_FALSE(data.circular);
  EXPECT_FALSE(data.m_packIsoschizomer);
}

}  // namespace
