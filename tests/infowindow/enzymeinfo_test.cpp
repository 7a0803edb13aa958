// The enzyme information block and the "Enzyme Information" pane, drawn
// through a recording Graphics with a vendor table of the test's own.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/fakevendors.h"
#include "celltexts.h"
#include "core/enzymearray.h"
#include "infofixture.h"
#include "infowindow/enzymeinfoblock.h"
#include "infowindow/enzymeinfopane.h"
#include "shippedcatalogue.h"

namespace {

using testsupport::FakeVendors;
using testsupport::Record;
using Strings = std::vector<std::string>;

// Only the first of the four dam texts and the first two dcm texts are filled. The empty ones
// still take a row each, as the bare "* " lines expected in VendorSectionAndMethylationColumn
// show, so the methylation column keeps its height whatever is filled in.
EnzymePtr Entry(int32_t id, const std::string& name, const std::string& cc = "") {
  EnzymePtr e = infotest::Enz(id, name, cc);
  e->seq_text = "GAATTC";
  e->dam = {"d1", "", "", ""};
  e->dcm = {"c1", "c2", "", ""};
  e->star = "yes";
  return e;
}

// The members are changed in place: each passed enzyme gets the flags (true, false) while the key
// gets (true, true). The second flag is what tells the key from its members, and the comment and
// pane tests depend on it. An empty list gives a key isoschizomer without members, which the pane
// draws without a name heading.
EnzymePtr KeyWithMembers(int32_t id, const std::vector<EnzymePtr>& members) {
  EnzymePtr key = Entry(id, "Key" + std::to_string(id));
  key->SetHasIsoshizomers(true, true);
  for (const EnzymePtr& m : members) {
    m->SetHasIsoshizomers(true, false);
    key->AddIsoschizomer(m);
  }
  return key;
}

// The fixture's recorder keeps adding to g.calls with every draw, so a test that draws more than
// once clears it before it compares. The tool is bound to g in SetUp, and g is declared first so
// that it is destroyed after the tool.
class Block : public ::testing::Test {
 protected:
  void SetUp() override { infotest::BindGridTool(tool, g); }
  // The result is the absolute row below the block, not a height: a block begun at row 3 that
  // takes 14 rows gives 17. DrawEnzymeComment differs, as it returns a number of rows.
  int32_t Draw(const Enzyme& e, int32_t y, bool withName) {
    EnzymeInfoBlock block(vendors, &catalogue, 13.0 / 12.0);
    return block.DrawEnzymeInfo(e, &tool, 0, y, withName);
  }

  FakeVendors vendors;
  EnzymeArray catalogue;
  RecordingGraphics g;
  CGridDrawTool tool;
};

// The label stands at column 13 for names of up to 9 characters, and at the name's length plus 2
// for the longer ones. So 10 characters give 12, one column left of the short names, and 12 give
// 14. The sequence follows 12 columns after the label; without a name both move to columns 1 and
// 13.
TEST_F(Block, HeadingRowPlacesTheLabelAfterTheName) {
  struct Case {
    const char* name;
    bool withName;
    Strings heading;
  };
  const Case cases[] = {
      {"EcoRI", false, {"Recognition@1,0", "GAATTC@13,0"}},
      {"Taq1", true, {"Taq1@1,0", "Recognition@13,0", "GAATTC@25,0"}},
      {"ABCDEFGHI", true, {"ABCDEFGHI@1,0", "Recognition@13,0", "GAATTC@25,0"}},
      {"ABCDEFGHIJ", true, {"ABCDEFGHIJ@1,0", "Recognition@12,0", "GAATTC@24,0"}},
      {"ABCDEFGHIJKL", true, {"ABCDEFGHIJKL@1,0", "Recognition@14,0", "GAATTC@26,0"}},
  };
  for (const Case& c : cases) {
    g.calls.clear();
    Draw(*Entry(1, c.name), 0, c.withName);
    const Strings placed = infotest::Placed(g);
    // Stops the test before the next line builds a range from the first texts, which would run
    // past the end if fewer had been drawn. Only the heading is compared, since the methylation
    // column is recorded after it.
    ASSERT_GE(placed.size(), c.heading.size());
    EXPECT_EQ(Strings(placed.begin(), placed.begin() + static_cast<long>(c.heading.size())), c.heading) << c.name;
    EXPECT_EQ(infotest::Texts(g)[0].underline, c.withName) << c.name;
  }
  // The last case drew an underlined name, so this checks that the block switches underlining off
  // again and does not leave it on for whatever is drawn next.
  EXPECT_FALSE(g.Underline());
}

TEST_F(Block, VendorSectionAndMethylationColumn) {
  Record r;
  r.code2 = "R0101S";
  r.units2 = "2500";
  r.buffer = "NEBuffer 2.1";  // 12 bytes: centred 1.5 columns right
  // Records are keyed by enzyme id and vendor index, so the 1 has to match the id given to Entry
  // below; a different id would leave the block without a vendor section.
  vendors.records[{1, 0}] = r;
  // The methylation column decides the height here. Its last line, the star activity, is on row 3
  // + 12 = 15 and the block ends two rows further at 17, while the single vendor section has its
  // last line on row 9.
  EXPECT_EQ(Draw(*Entry(1, "EcoRI"), 3, false), 17);
  // The order is that of the drawing calls, not of the rows: the vendor section comes before the
  // methylation column, although that column starts higher up. The buffer is centred under its
  // 15-character title, (15 - 12) / 2 = 1.5, hence column 14.5.
  EXPECT_EQ(infotest::Placed(g), (Strings{"Recognition@1,3",
                                          "GAATTC@13,3",
                                          "V0@2,5",
                                          "Supplied Buffer@13,5",
                                          "NEBuffer 2.1@14.5,6.5",
                                          "Reaction Temp.@30,5",
                                          "37@36,6.5",
                                          "% Activity in @46,5",
                                          "Set0@60,5",
                                          "1@46,6",
                                          "100@46,7",
                                          "2@51,6",
                                          "75@51,7",
                                          "3@56,6",
                                          "50@56,7",
                                          "4@61,6",
                                          "10@61,7",
                                          "Code R0101/R0101S  Units 500/2500@2,8",
                                          "(last updated 2007/3/9)@2,9",
                                          "Dam Metylation(GATC)@74,3",
                                          "* d1@75,4",
                                          "* @75,5",
                                          "* @75,6",
                                          "* @75,7",
                                          "Dcm Metylation(CC(A/T)GG)@74,9",
                                          "* c1@75,10",
                                          "* c2@75,11",
                                          "* @75,12",
                                          "* @75,13",
                                          "Star Activity: yes@74,15"}));
  EXPECT_TRUE(infotest::Texts(g)[2].underline);  // the vendor's name
}

TEST_F(Block, RowsBelowTheBlock) {
  struct Case {
    std::vector<int32_t> vendorsWithRecords;
    std::string cc;
    int32_t rows;  // from row 10
  };
  // A vendor with a record takes 6 rows from the block's third row on, and one row follows the
  // last section; the methylation column needs 14 rows in any case. One vendor gives max(14, 2 + 6
  // + 1) = 14, two give 15 and three give 21, so from row 10 the results are 24, 25 and 31. With
  // "0" or "05" as cc the block is only 2 rows high, even with three vendors on record.
  const Case cases[] = {
      {{}, "", 24}, {{0}, "", 24}, {{0, 1}, "", 25}, {{0, 1, 2}, "", 31}, {{0, 1, 2}, "0", 12}, {{0}, "05", 12},
  };
  for (const Case& c : cases) {
    vendors.records.clear();
    for (int32_t v : c.vendorsWithRecords) vendors.records[{1, v}] = Record();
    EXPECT_EQ(Draw(*Entry(1, "E", c.cc), 10, false), c.rows) << c.vendorsWithRecords.size() << " cc " << c.cc;
  }
  // "0" leaves the heading alone.
  g.calls.clear();
  Draw(*Entry(1, "E", "0"), 0, false);
  EXPECT_EQ(infotest::Placed(g), (Strings{"Recognition@1,0", "GAATTC@13,0"}));
}

TEST_F(Block, CodesLine) {
  struct Case {
    const char* code2;
    const char* units2;
    const char* line;
  };
  const Case cases[] = {
      {"", "", "Code R0101  Units 500"},
      {"", "2500", "Code R0101  Units 500"},  // a second units value only with a second code
      {"R0101L", "2500", "Code R0101/R0101L  Units 500/2500"},
  };
  for (const Case& c : cases) {
    Record r;
    r.code2 = c.code2;
    r.units2 = c.units2;
    // Assigning the map drops the previous case's record. Vendor 0 has none and takes no rows, so
    // vendor 1's section moves up to row 2 and its codes line is on row 5.
    vendors.records = {{{1, 1}, r}};
    g.calls.clear();
    Draw(*Entry(1, "E"), 0, false);
    const Strings placed = infotest::Placed(g);
    // The whole text and its position must match, so a line with an unwanted "/2500" at its end
    // would not be found.
    EXPECT_NE(std::find(placed.begin(), placed.end(), std::string(c.line) + "@2,5"), placed.end()) << c.line;
  }
}

TEST_F(Block, ABufferSetLongerThanARecordShowsNamesOnly) {
  vendors.records[{1, 2}] = Record();
  Draw(*Entry(1, "E"), 0, false);
  const Strings placed = infotest::Placed(g);
  // Names are 5 columns apart from column 46, so column 76 belongs to the seventh name. The
  // activity at column 66 on the row below is the fifth.
  EXPECT_NE(std::find(placed.begin(), placed.end(), "g@76,3"), placed.end());
  EXPECT_NE(std::find(placed.begin(), placed.end(), "0@66,4"), placed.end());  // the fifth activity
}

TEST_F(Block, MeasuringDrawsNothingAndGivesTheSameRows) {
  vendors.records[{1, 0}] = Record();
  vendors.records[{1, 2}] = Record();
  EnzymeInfoBlock block(vendors, &catalogue, 13.0 / 12.0);
  const int32_t drawn = block.DrawEnzymeInfo(*Entry(1, "E"), &tool, 0, 4, true);
  g.calls.clear();
  // Reset after the drawing pass so that the count below belongs to the measuring pass alone.
  // Passing a null tool is what selects measuring.
  vendors.lookups = 0;
  EXPECT_EQ(block.DrawEnzymeInfo(*Entry(1, "E"), nullptr, 0, 4, true), drawn);
  EXPECT_TRUE(g.calls.empty());
  EXPECT_EQ(vendors.lookups, 3);  // the vendors are still asked
}

// A comment is shown only for a key isoschizomer. Its lines are split at "\r" and stand 13/12 of a
// row apart, and the result is the number of rows taken, whatever row it starts on.
TEST_F(Block, CommentOfAKeyIsoschizomer) {
  EnzymePtr key = KeyWithMembers(5, {Entry(6, "Member")});
  EnzymePtr alone = Entry(7, "Alone");
  catalogue.SetComment(*key, "line one\rline two\rline three");
  catalogue.SetComment(*alone, "never shown");
  EnzymeInfoBlock block(vendors, &catalogue, 13.0 / 12.0);
  EXPECT_EQ(block.DrawEnzymeComment(*key, &tool, 1, 1), 4);  // Int(3 x 13/12 + 1)
  EXPECT_EQ(infotest::Placed(g), (Strings{"line one@1,1", "line two@1,2.08333", "line three@1,3.16667"}));
  g.calls.clear();
  EXPECT_EQ(block.DrawEnzymeComment(*alone, &tool, 1, 1), 0);
  // Nothing is stored for the member itself, so the 0 shows that it is not given its key's comment
  // either.
  EXPECT_EQ(block.DrawEnzymeComment(*key->GetIsoschizomer(0), &tool, 1, 1), 0);
  EXPECT_TRUE(g.calls.empty());
  catalogue.SetComment(*key, "one line");
  // The measured height follows the same formula: Int(1 x 13/12 + 1) = 2.
  EXPECT_EQ(block.DrawEnzymeComment(*key, nullptr, 1, 1), 2);
  catalogue.SetComment(*key, std::string(150, 'x'));  // wrapped at 100 columns
  // 150 characters wrap into lines of 100 and 50, which gives Int(2 x 13/12 + 1) = 3.
  EXPECT_EQ(block.DrawEnzymeComment(*key, &tool, 0, 0), 3);
  EXPECT_EQ(infotest::Texts(g).at(0).text.size(), 100u);
}

// ---- the pane

TEST(EnzymeInfoPane, TheEnzymeShown) {
  auto a = infotest::Result("A", {});
  auto b = infotest::Result("B", {});
  // An index of -1 stands for no selection: it gives the first result's enzyme, or null when there
  // are no results. The pointer returned is the one held by the result, so it is valid only as
  // long as that enzyme lives.
  EXPECT_EQ(EnzymeInfoPane::ShownEnzyme({}, -1), nullptr);
  EXPECT_EQ(EnzymeInfoPane::ShownEnzyme({a, b}, -1), a->info.get());
  EXPECT_EQ(EnzymeInfoPane::ShownEnzyme({a, b}, 1), b->info.get());
}

// The paper ends on the row below the last block the pane draws, so every
// line drawn lies on it with the descenders of the last, and below that
// only the block's own empty rows: enzymes of the shipped catalogue, key
// isoschizomers with their members, with and without a comment.
TEST(EnzymeInfoPane, ThePaperEndsBelowTheLastLineDrawn) {
  infotest::ShippedCatalogue shipped;
  // A fatal failure inside a helper returns only from the helper, so this macro is needed to end
  // the test instead of going on with a half-loaded catalogue.
  ASSERT_NO_FATAL_FAILURE(infotest::LoadShippedCatalogue(shipped));
  EnzymePtr mostMembers;
  for (int32_t i = 0; i < shipped.enzymes.GetCount(); ++i) {
    const EnzymePtr& e = shipped.enzymes.GetData(i);
    // The strict comparison keeps the first of several keys with equally many members. If there
    // were no key at all the pointer would stay null, and the ASSERT_NE in the loop below would
    // report it.
    if (e->IsKeyIsoshizomer() && (!mostMembers || e->GetIsoschiozmerCount() > mostMembers->GetIsoschiozmerCount()))
      mostMembers = e;
  }
  // Every shipped enzyme is sold somewhere: one that is not, EcoRI without
  // its records.
  FakeVendors unsold = shipped.vendors;
  const int32_t ecoRI = shipped.enzymes.GetData(std::string_view("EcoRI"))->id;
  // The first half of a record's key is the enzyme id, so this removes EcoRI at every vendor and
  // leaves the other enzymes' records in place.
  std::erase_if(unsold.records, [&](const auto& record) { return record.first.first == ecoRI; });
  struct Case {
    const char* name;
    EnzymePtr enzyme;
    const char* comment;
    // Held by reference, so the cases use shipped.vendors and unsold themselves; both have to
    // outlive the loop.
    VendorCatalogue& vendors;
  };
  const Case cases[] = {
      {"Sau3AI and its five members", shipped.enzymes.GetData(std::string_view("Sau3AI")), "", shipped.vendors},
      {"Sau3AI with a comment of three lines", shipped.enzymes.GetData(std::string_view("Sau3AI")),
       "Blocked by overlapping CpG methylation\rnot by Dam\rsee the vendor", shipped.vendors},
      {"MboI and DpnII", shipped.enzymes.GetData(std::string_view("MboI")), "", shipped.vendors},
      {"EcoRI at fourteen vendors", shipped.enzymes.GetData(std::string_view("EcoRI")), "", shipped.vendors},
      {"EcoRI, no key isoschizomer, whose comment is not shown", shipped.enzymes.GetData(std::string_view("EcoRI")),
       "stored, never shown", shipped.vendors},
      {"the key isoschizomer of the most members, with a comment", mostMembers, "one line", shipped.vendors},
      {"an enzyme no vendor sells", shipped.enzymes.GetData(std::string_view("EcoRI")), "", unsold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.enzyme, nullptr);
    // A fresh comment store for each case keeps a comment set on Sau3AI or EcoRI from showing up
    // in another case that uses the same enzyme.
    EnzymeArray comments;
    if (*c.comment != '\0') comments.SetComment(*c.enzyme, c.comment);
    EnzymeInfoBlock block(c.vendors, &comments, 13.0 / 12.0);
    RecordingGraphics g;
    g.surfaceHeight = 1000000;
    CGridDrawTool tool;
    infotest::BindGridTool(tool, g);
    EnzymeInfoPane::Paint(*c.enzyme, block, tool, CellArea{0, 0, EnzymeInfoPane::kPaperColumns, 100000});
    double lastRow = 0;
    // The lowest line has to be searched for, as it need not be the last one drawn: with three
    // vendors the last section reaches below the star activity line, which is drawn after it.
    for (const infotest::CellText& t : infotest::Texts(g)) lastRow = std::max(lastRow, t.row);
    const int32_t rows = EnzymeInfoPane::PaperRows(*c.enzyme, block);
    // Both bounds follow from the block's layout. A block at row y that is ruled by its
    // methylation column has its last line at y + 12 and ends at y + 14, two rows on. With three
    // vendors the last line is at y + 18 and the end at y + 21, three rows on.
    EXPECT_GE(rows, lastRow + 2) << "the last line, row " << lastRow << ", and its descenders lie on the paper";
    EXPECT_LE(rows, lastRow + 3) << "below the last line, row " << lastRow << ", only the block's empty rows";
  }
}

TEST(EnzymeInfoPane, PaintStacksCommentAndBlocks) {
  FakeVendors vendors;
  EnzymeArray catalogue;
  EnzymePtr key = KeyWithMembers(10, {Entry(11, "M1"), Entry(12, "M2")});
  // Two vendors make the key's block 15 rows high. The members have no records and take 14 rows
  // each, which puts M2 at 20 + 14 = 34.
  vendors.records[{10, 0}] = Record();
  vendors.records[{10, 1}] = Record();
  catalogue.SetComment(*key, "a\rb\rc");
  EnzymeInfoBlock block(vendors, &catalogue, 1.1);
  RecordingGraphics g;
  CGridDrawTool tool;
  infotest::BindGridTool(tool, g);
  EnzymeInfoPane::Paint(*key, block, tool, CellArea{0, 0, 200, 200});
  Strings names;
  for (const infotest::CellText& t : infotest::Texts(g)) {
    // Underlined texts are the enzyme and vendor names, so together with the label they mark where
    // each block and each vendor section begins.
    if (t.text == "Recognition" || t.underline) names.push_back(t.text + "@" + std::to_string(int(t.row)));
  }
  // The comment takes Int(3 x 1.1 + 1) = 4 rows, so the key's block starts
  // at row 5 headed by its name; it ends at 5 + 15, then each member's.
  EXPECT_EQ(names, (Strings{"Key10@5", "Recognition@5", "V0@7", "V1@13", "M1@20", "Recognition@20", "M2@34",
                            "Recognition@34"}));

  // A key without members: one block without heading.
  g.calls.clear();
  // The enzyme is still flagged as a key, so it is the empty member list that drops the name
  // heading. With no comment stored either, the block starts on row 1.
  EnzymePtr lone = KeyWithMembers(20, {});
  EnzymeInfoPane::Paint(*lone, block, tool, CellArea{0, 0, 200, 200});
  EXPECT_EQ(infotest::Placed(g).front(), "Recognition@1,1");
}

}  // namespace
