// Printing an information window as a user does: Page Setup and Print act
// on the shown tab's kind of printout, the recorded print dialog prints to a
// PDF, and the pages are read back with pdftotext. Every tab prints every
// group, the current one with its latest change, also when the list window
// closes the window while it prints; the fragment lengths break pages
// between groups and honour a chosen page range; a range past the last
// page prints what the printout has of it or says how many pages there
// are; a cancelled dialog prints and stores nothing; a page too small
// prints nothing and says so. An enzyme's information, and a group's
// fragment lengths, taller than the page go on over the next pages, each
// line printed once.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include "app/printjob.h"
#include "framework/picture.h"
#include "framework/printergraphics.h"
#include "framework/qtuiseam.h"
#include "framework/scheduler.h"
#include "outputfixture.h"
#include "shippedcatalogue.h"
#include "support/pdftext.h"
#include "support/printdialogexpansion.h"
#include "views/cgriddrawtool.h"

namespace {

using infotest::Cut;
using infotest::Result;
using infotest::Sited;

std::shared_ptr<FindResultArray> Results() {
  EnzymePtr key = Sited(5, "Sau3AI", "GATC");
  EnzymePtr member = Sited(6, "MboI", "GATC");
  key->SetHasIsoshizomers(true, true);
  member->SetHasIsoshizomers(true, false);
  key->AddIsoschizomer(member);
  auto a = std::make_shared<FindResultArray>();
  a->data = {Result(Sited(1, "EcoRI", "GAATTC"), {{100}, {250}}), Result(Sited(2, "BamHI", "GGATCC"), {{400}}),
             Result(Sited(3, "PstI", "CTGCAG"), {{600}, {2000}}), Result(Sited(4, "SmaI", "CCCGGG"), {}),
             Result(key, {{1500}})};
  return a;
}

bool Has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

size_t Count(const std::string& page, const std::string& text) {
  size_t n = 0;
  for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
  return n;
}

// The vendors whose sections a page prints, in order: the word before each
// "Supplied Buffer".
std::vector<std::string> SectionVendors(const std::string& page) {
  std::vector<std::string> vendors;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    const size_t label = line.find("Supplied Buffer");
    if (label == std::string::npos) continue;
    std::istringstream words(line.substr(0, label));
    std::string name;
    words >> name;
    vendors.push_back(name);
  }
  return vendors;
}

// A4 turned as given, with the usual margins of 18 points.
std::string A4(QPageLayout::Orientation orientation) {
  rb::PrinterSetup setup;
  setup.SetPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
  return setup.SetupString();
}

// The pages of `pdf`, rasterised at 72 dpi, that hold ink from pixel row
// `from` of the page down, counted from 1.
std::vector<int> PagesInkedFrom(const std::string& pdf, const QString& prefix, int pages, int from) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  EXPECT_FALSE(pdftoppm.isEmpty()) << "pdftoppm is not installed (scripts/deps.sh installs it)";
  EXPECT_EQ(QProcess::execute(pdftoppm, {"-r", "72", "-png", QString::fromStdString(pdf), prefix}), 0);
  std::vector<int> inked;
  for (int p = 1; p <= pages; ++p) {
    const QString file = prefix + "-" + QString::number(p) + ".png";
    const QImage image(file);
    EXPECT_FALSE(image.isNull()) << file.toStdString();
    for (int y = from; y < image.height() && (inked.empty() || inked.back() != p); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
          inked.push_back(p);
          break;
        }
      }
    }
    QFile::remove(file);
  }
  return inked;
}

class InfoPrinting : public infotest::OutputTest {
 protected:
  // The height of a fragment-length page whose last usable row is lastRow.
  static double LengthPageHeight(int lastRow) {
    rb::Picture probe(10, 10);
    rb::Graphics& g = *probe.Graphics();
    CGridDrawTool tool;
    tool.SetGraphics(&g);
    tool.SetElemSizeWithFont("Monaco", 9);
    return 3 * PrintJob::HeaderLineHeight(g, 1.0) + (lastRow + 2.5) * tool.GetElemSizeY();
  }
  // The height of a map page that holds `blocks` blocks and a half.
  static double MapPageHeight(int blocks) {
    rb::Picture probe(10, 10);
    const double header = 3 * PrintJob::HeaderLineHeight(*probe.Graphics(), 1.0);
    probe.Graphics()->SetTextFont("Monaco");
    probe.Graphics()->SetTextSize(9);
    const double block = 76 + probe.Graphics()->TextHeight();
    return header + (blocks + 0.5) * block;
  }
};

TEST_F(InfoPrinting, EachTabPrintsItsOwnKindForEveryGroup) {
  struct Case {
    const char* name;
    int tab;
    std::vector<std::vector<std::string>> pages;
  };
  const Case cases[] = {
      {"fragment lengths: paragraphs over tables, groups down the page",
       InformationWdw::kLengthTab,
       {{"Information: pXY (2,686bp) (1/1)", "a.EcoRI GAATTC, b.BamHI GGATCC", "3 sites", "100a", "250a", "400b",
         "Band Size", "Sorted", "2286", "PstI CTGCAG", "2 sites", "2000", "1400"}}},
      {"maps: names over a map row of the whole sequence",
       InformationWdw::kMapTab,
       {{"Information: pXY (2,686bp) (1/1)", "a.EcoRI GAATTC, b.BamHI GGATCC", "2286", "PstI CTGCAG", "1400"}}},
      {"enzyme information: a page for each group",
       InformationWdw::kEnzymeTab,
       {{"Information: pXY (2,686bp) (1/2)", "GROUP#1", "a.EcoRI", "b.BamHI", "Recognition", "GAATTC", "V0",
         "Supplied Buffer"},
        {"Information: pXY (2,686bp) (2/2)", "GROUP#2", "PstI", "CTGCAG"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vendors.records[{1, 0}] = {};
    InformationWdw* w = Open(Results(), {{"EcoRI", "BamHI"}, {"PstI"}}, c.tab);
    const int jobs = rb::PrinterGraphics::JobsBegun();
    EXPECT_TRUE(Command(w, "FilePrint"));
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      for (const std::string& text : c.pages[p]) EXPECT_TRUE(Has(pages[p], text)) << text << " in\n" << pages[p];
    }
    EXPECT_EQ(testsupport::PdfInfo(pdf)["Title"], "Information: pXY (2,686bp)") << "the job is named as its header";
    EXPECT_EQ(w->Groups().CurrentGroup(), 1) << "printing leaves the current group";
    EXPECT_EQ(w->Groups().Count(), 1);
    w->Close();
    std::filesystem::remove(pdf);
  }
}

// The list window closes the window at the print's first yield, and the
// window forgets it then: every tab prints what it began with, the owner's
// length, topology and catalogue included.
TEST_F(InfoPrinting, ATabClosedByItsListWindowWhileItPrintsPrintsWhatItBeganWith) {
  owner.circular = true;
  catalogue.SetComment(1, "a comment");
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab, InformationWdw::kMapTab}) {
    SCOPED_TRACE(tab);
    InformationWdw* alone = Open(Results(), {{"EcoRI", "BamHI"}, {"PstI"}}, tab);
    ASSERT_TRUE(Command(alone, "FilePrint"));
    const std::string pages = testsupport::PdfWithoutDate(pdf);
    alone->Close();
    ASSERT_FALSE(pages.empty());

    InformationWdw* w = Open(Results(), {{"EcoRI", "BamHI"}, {"PstI"}}, tab);
    rb::SetEventPump([w] { w->Close(); }, 0);
    {
      const rb::YieldOutsideJobAllowed counting;
      for (int i = 0; i < 1023; ++i) rb::YieldToScheduler();
    }
    ASSERT_TRUE(Command(w, "FilePrint"));
    rb::SetEventPump(nullptr);
    ASSERT_EQ(w->Owner(), nullptr) << "the window closed while it printed";
    EXPECT_TRUE(testsupport::PdfWithoutDate(pdf) == pages) << testsupport::PdfPages(pdf).front();
  }
}

TEST_F(InfoPrinting, AKeyIsoschizomerPrintsItsCommentAndItsMembersBlocks) {
  catalogue.SetComment(5, "Blocked by overlapping dam methylation");
  InformationWdw* w = Open(Results(), {{"Sau3AI"}}, InformationWdw::kEnzymeTab);
  EXPECT_TRUE(Command(w, "FilePrint"));
  const std::vector<std::string> pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(Has(pages[0], "GROUP#")) << "one group has no heading";
  for (const char* text : {"Sau3AI", "Blocked by overlapping dam methylation", "MboI"}) {
    EXPECT_TRUE(Has(pages[0], text)) << text << " in\n" << pages[0];
  }
  EXPECT_LT(pages[0].find("Blocked"), pages[0].find("MboI"));
}

// EcoRI's fourteen vendor sections, and a key isoschizomer's blocks with
// their members', are taller than a page of A4 turned sideways: they go on
// over the next pages, every section once and in order, whole on its page,
// none reaching the margin at the page's foot; the page numbers count the
// pages the entry took, and the second page alone prints the rest.
TEST_F(InfoPrinting, AnEntryTallerThanThePageGoesOnOverTheNextPages) {
  infotest::ShippedCatalogue shipped;
  ASSERT_NO_FATAL_FAILURE(infotest::LoadShippedCatalogue(shipped));
  InformationWdw::SetVendorCatalogue(&shipped.vendors);
  owner.catalogue = &shipped.enzymes;
  for (const char* name : {"EcoRI", "Sau3AI"}) {
    SCOPED_TRACE(name);
    const EnzymePtr e = shipped.enzymes.GetData(std::string_view(name));
    ASSERT_NE(e, nullptr);
    std::vector<const Enzyme*> blocks = {e.get()};
    for (int32_t m = 0; e->IsKeyIsoshizomer() && m < e->GetIsoschiozmerCount(); ++m)
      blocks.push_back(e->GetIsoschizomer(m).get());
    std::vector<std::string> sections;
    for (const Enzyme* block : blocks) {
      for (int32_t v = 0; v < shipped.vendors.VendorCount(); ++v) {
        if (shipped.vendors.FindRecord(block->id, v) > 0) sections.push_back(shipped.vendors.ShortName(v));
      }
    }
    auto results = std::make_shared<FindResultArray>();
    results->data = {Result(e, {{100}})};
    InformationWdw* w = Open(results, {{name}}, InformationWdw::kEnzymeTab);
    w->Preferences()->SetEnzymePrintSetupString(A4(QPageLayout::Landscape));
    ui.printRange = {};
    ASSERT_TRUE(Command(w, "FilePrint"));
    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> printed;
    std::vector<std::string> secondPage;
    size_t stars = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::string header = "(" + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")";
      EXPECT_TRUE(Has(pages[p], header)) << pages[p];
      const std::vector<std::string> vendors = SectionVendors(pages[p]);
      EXPECT_EQ(Count(pages[p], "(last updated "), vendors.size()) << "every section whole on page " << p + 1;
      printed.insert(printed.end(), vendors.begin(), vendors.end());
      if (p == 1) secondPage = vendors;
      stars += Count(pages[p], "Star Activity:");
    }
    EXPECT_EQ(printed, sections);
    EXPECT_EQ(stars, blocks.size());
    EXPECT_EQ(PagesInkedFrom(pdf, folder.filePath("page"), static_cast<int>(pages.size()), 595 - 18),
              std::vector<int>{})
        << "ink in the margin at a page's foot";

    std::filesystem::remove(pdf);
    ui.printRange = {2, 2};
    ASSERT_TRUE(Command(w, "FilePrint"));
    const std::vector<std::string> second = testsupport::PdfPages(pdf);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(Has(second[0], "(2/" + std::to_string(pages.size()) + ")")) << second[0];
    EXPECT_EQ(SectionVendors(second[0]), secondPage);
    w->Close();
    std::filesystem::remove(pdf);
  }

  // Each group's heading stands on its first page only, not over the rest
  // of an entry that goes on.
  auto both = std::make_shared<FindResultArray>();
  for (const char* name : {"EcoRI", "Sau3AI"}) both->data.push_back(Result(shipped.enzymes.GetData(name), {{100}}));
  InformationWdw* w = Open(both, {{"EcoRI"}, {"Sau3AI"}}, InformationWdw::kEnzymeTab);
  w->Preferences()->SetEnzymePrintSetupString(A4(QPageLayout::Landscape));
  ui.printRange = {};
  ASSERT_TRUE(Command(w, "FilePrint"));
  const std::vector<std::string> pages = testsupport::PdfPages(pdf);
  ASSERT_GE(pages.size(), 4u);
  std::string headings;
  for (const std::string& page : pages) headings += std::to_string(Count(page, "GROUP#"));
  // EcoRI takes two pages, as alone.
  std::string expected(pages.size(), '0');
  expected[0] = expected[2] = '1';
  EXPECT_EQ(headings, expected) << "the headings on each page";
  EXPECT_TRUE(Has(pages[2], "GROUP#2")) << pages[2];
}

TEST_F(InfoPrinting, FragmentLengthPagesBreakBetweenGroupsAndAChosenRangePrintsAsLaidOut) {
  // Each group takes six rows; a page holds one.
  const std::vector<std::vector<std::string>> groups = {{"EcoRI", "BamHI"}, {"PstI"}, {"EcoRI"}};
  InformationWdw* w = Open(Results(), groups, InformationWdw::kLengthTab);
  w->Preferences()->SetLengthPrintSetupString(infotest::PageOf(400, LengthPageHeight(12)));
  EXPECT_TRUE(Command(w, "FilePrint"));
  std::vector<std::string> pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Has(pages[0], "(1/3)") && Has(pages[0], "BamHI") && !Has(pages[0], "PstI")) << pages[0];
  EXPECT_TRUE(Has(pages[1], "(2/3)") && Has(pages[1], "PstI")) << pages[1];
  EXPECT_TRUE(Has(pages[2], "(3/3)") && Has(pages[2], "EcoRI") && !Has(pages[2], "BamHI")) << pages[2];

  // Two groups of six rows and their gap fit a page that reaches row 17.
  std::filesystem::remove(pdf);
  w->Preferences()->SetLengthPrintSetupString(infotest::PageOf(400, LengthPageHeight(17)));
  EXPECT_TRUE(Command(w, "FilePrint"));
  pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Has(pages[0], "(1/2)") && Has(pages[0], "PstI")) << pages[0];

  // Page 2 of 3 alone: the first sheet is page 2.
  std::filesystem::remove(pdf);
  w->Preferences()->SetLengthPrintSetupString(infotest::PageOf(400, LengthPageHeight(12)));
  ui.printRange = {2, 2};
  EXPECT_TRUE(Command(w, "FilePrint"));
  pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(Has(pages[0], "(2/3)") && Has(pages[0], "PstI")) << pages[0];
}

// A group of two frequent cutters on a long sequence, 480 positions, is
// taller than a page: its table goes on over the next pages, broken between
// its bands (a band's positions, sizes and sorted sizes on one page), every
// position once and in order and none in the margin at a page's foot, on
// paper turned either way; the page numbers count the pages it took, and a
// later page alone prints its part only.
TEST_F(InfoPrinting, AGroupTallerThanThePageGoesOnOverTheNextPages) {
  owner.length = 150000;
  std::vector<Cut> aCuts;
  std::vector<Cut> bCuts;
  std::vector<std::string> positions;
  for (int32_t i = 0; i < 240; ++i) {
    aCuts.push_back({150 + 600 * i});
    bCuts.push_back({450 + 600 * i});
    positions.push_back(std::to_string(150 + 600 * i) + "a");
    positions.push_back(std::to_string(450 + 600 * i) + "b");
  }
  auto results = std::make_shared<FindResultArray>();
  results->data = {Result(Sited(1, "AbcI", "GATC"), aCuts), Result(Sited(2, "DefI", "GATC"), bCuts)};
  // The positions a page prints, in order: the numbers marked a or b.
  const auto printedPositions = [](const std::string& page) {
    std::vector<std::string> found;
    std::istringstream words(page);
    for (std::string word; words >> word;) {
      if (word.size() > 1 && (word.back() == 'a' || word.back() == 'b') &&
          word.find_first_not_of("0123456789") == word.size() - 1)
        found.push_back(word);
    }
    return found;
  };
  // The rows of its table a page prints, in order: 'p' for a row of
  // positions, 's' for a row of sizes or sorted sizes (numbers alone, the
  // first band's titles aside). A whole band reads "pss".
  const auto tableRows = [&](const std::string& page) {
    std::string rows;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
      if (!printedPositions(line).empty()) {
        rows += 'p';
        continue;
      }
      bool numbers = false;
      bool others = false;
      std::istringstream words(line);
      for (std::string word; words >> word;) {
        if (word == "Band" || word == "Size" || word == "Sorted") continue;
        (word.find_first_not_of("0123456789") == std::string::npos ? numbers : others) = true;
      }
      if (numbers && !others) rows += 's';
    }
    return rows;
  };
  struct Paper {
    const char* name;
    QPageLayout::Orientation orientation;
    int height;
  };
  for (const Paper& paper :
       {Paper{"A4 turned sideways", QPageLayout::Landscape, 595}, Paper{"A4 upright", QPageLayout::Portrait, 842}}) {
    SCOPED_TRACE(paper.name);
    InformationWdw* w = Open(results, {{"AbcI", "DefI"}}, InformationWdw::kLengthTab);
    w->Preferences()->SetLengthPrintSetupString(A4(paper.orientation));
    ui.printRange = {};
    ASSERT_TRUE(Command(w, "FilePrint"));
    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> printed;
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::string header = "(" + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")";
      EXPECT_TRUE(Has(pages[p], header)) << pages[p];
      const std::vector<std::string> own = printedPositions(pages[p]);
      printed.insert(printed.end(), own.begin(), own.end());
      // Each band's positions, sizes and sorted sizes on one page.
      const std::string rows = tableRows(pages[p]);
      bool wholeBands = rows.size() % 3 == 0;
      for (size_t r = 0; wholeBands && r < rows.size(); r += 3) wholeBands = rows.compare(r, 3, "pss") == 0;
      EXPECT_TRUE(wholeBands) << "page " << p + 1 << " prints the rows " << rows << ":\n" << pages[p];
    }
    EXPECT_EQ(printed, positions);
    EXPECT_EQ(Count(pages[0], "a.AbcI GATC, b.DefI GATC"), 1u) << "the paragraph on the first page only";
    EXPECT_EQ(PagesInkedFrom(pdf, folder.filePath("page"), static_cast<int>(pages.size()), paper.height - 18),
              std::vector<int>{})
        << "ink in the margin at a page's foot";

    const std::string last = std::to_string(pages.size());
    std::filesystem::remove(pdf);
    ui.printRange = {2, 2};
    ASSERT_TRUE(Command(w, "FilePrint"));
    const std::vector<std::string> second = testsupport::PdfPages(pdf);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(Has(second[0], "(2/" + last + ")")) << second[0];
    EXPECT_EQ(printedPositions(second[0]), printedPositions(pages[1]));
    w->Close();
    std::filesystem::remove(pdf);
  }
}

TEST_F(InfoPrinting, MapBlocksFillPagesAndTheLastPageHoldsTheRest) {
  // Five groups, two blocks a page.
  InformationWdw* w = Open(Results(), {{"EcoRI"}, {"BamHI"}, {"PstI"}, {"SmaI"}, {}}, InformationWdw::kMapTab);
  w->Preferences()->SetMapPrintSetupString(infotest::PageOf(500, MapPageHeight(2)));
  ui.printRange = {2, 3};
  EXPECT_TRUE(Command(w, "FilePrint"));
  const std::vector<std::string> pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Has(pages[0], "(2/3)") && Has(pages[0], "PstI") && Has(pages[0], "SmaI")) << pages[0];
  EXPECT_FALSE(Has(pages[0], "BamHI")) << pages[0];
  // The last group has no enzyme: its map row alone, one stretch of 2,686.
  EXPECT_TRUE(Has(pages[1], "(3/3)") && Has(pages[1], "2686")) << pages[1];
}

TEST_F(InfoPrinting, ARangeFromPageZeroStartsOnTheFirstSheet) {
  struct Case {
    int tab;
    size_t pages;
  };
  ui.printRange = {0, 32000};
  for (const Case& c :
       {Case{InformationWdw::kEnzymeTab, 2}, Case{InformationWdw::kLengthTab, 1}, Case{InformationWdw::kMapTab, 1}}) {
    SCOPED_TRACE(c.tab);
    InformationWdw* w = Open(Results(), {{"EcoRI"}, {"PstI"}}, c.tab);
    EXPECT_TRUE(Command(w, "FilePrint"));
    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_EQ(pages.size(), c.pages);
    EXPECT_TRUE(Has(pages[0], "(1/")) << pages[0];
    w->Close();
    std::filesystem::remove(pdf);
  }
}

// Each tab's printout against a page range past its last page: wholly past
// it no job reaches the printer and the user is told how many pages there
// are; partly past it the last page prints under its header.
TEST_F(InfoPrinting, ARangePastTheLastPagePrintsThePagesItHoldsOrSaysHowManyThereAre) {
  struct Case {
    int tab;
    int pages;
    std::string count;
  };
  const Case tabs[] = {{InformationWdw::kEnzymeTab, 2, "2 pages"},
                       {InformationWdw::kLengthTab, 1, "1 page"},
                       {InformationWdw::kMapTab, 1, "1 page"}};
  for (const Case& c : tabs) {
    for (const bool partly : {false, true}) {
      SCOPED_TRACE(std::to_string(c.tab) + (partly ? ", partly past the end" : ", wholly past the end"));
      ui.printRange = {partly ? c.pages : c.pages + 1, c.pages + 4};
      ui.messages.clear();
      InformationWdw* w = Open(Results(), {{"EcoRI"}, {"PstI"}}, c.tab);
      const int jobs = rb::PrinterGraphics::JobsBegun();
      EXPECT_TRUE(Command(w, "FilePrint"));
      const std::vector<std::string> pages = testsupport::PdfPages(pdf);
      if (partly) {
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1);
        ASSERT_EQ(pages.size(), 1u);
        const std::string header = "(" + std::to_string(c.pages) + "/" + std::to_string(c.pages) + ")";
        EXPECT_TRUE(Has(pages[0], header)) << pages[0];
      } else {
        EXPECT_EQ(ui.messages, std::vector<std::string>{"The printout has " + c.count + "."});
        EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
        EXPECT_FALSE(std::filesystem::exists(pdf));
      }
      w->Close();
      std::filesystem::remove(pdf);
    }
  }
}

// Each tab's printout of three pages against a list of pages: the pages of
// it that the printout has print in page order under their headers; a list
// wholly past the last page prints nothing and says how many pages there
// are.
TEST_F(InfoPrinting, AListOfPagesPrintsThePagesOfItThePrintoutHas) {
  struct Tab {
    int tab;
    std::vector<std::vector<std::string>> groups;
  };
  const Tab tabs[] = {
      {InformationWdw::kEnzymeTab, {{"EcoRI"}, {"BamHI"}, {"PstI"}}},             // a page a group
      {InformationWdw::kLengthTab, {{"EcoRI", "BamHI"}, {"PstI"}, {"EcoRI"}}},    // a page a group
      {InformationWdw::kMapTab, {{"EcoRI"}, {"BamHI"}, {"PstI"}, {"SmaI"}, {}}},  // two groups a page
  };
  struct Case {
    const char* typed;
    std::vector<std::string> headers;  // of the pages printed
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"3, 1", {"(1/3)", "(3/3)"}, {}},
      {"3, 5-9", {"(3/3)"}, {}},
      {"4, 6-9", {}, {"The printout has 3 pages."}},
  };
  for (const Tab& t : tabs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(t.tab) + ": " + c.typed);
      ui.printRange = *rb::PageRange::FromText(c.typed);
      ui.messages.clear();
      InformationWdw* w = Open(Results(), t.groups, t.tab);
      w->Preferences()->SetLengthPrintSetupString(infotest::PageOf(400, LengthPageHeight(12)));
      w->Preferences()->SetMapPrintSetupString(infotest::PageOf(500, MapPageHeight(2)));
      EXPECT_TRUE(Command(w, "FilePrint"));
      EXPECT_EQ(ui.messages, c.messages);
      const std::vector<std::string> pages = testsupport::PdfPages(pdf);
      ASSERT_EQ(pages.size(), c.headers.size());
      for (size_t k = 0; k < pages.size(); ++k) EXPECT_TRUE(Has(pages[k], c.headers[k])) << pages[k];
      w->Close();
      std::filesystem::remove(pdf);
    }
  }
}

TEST_F(InfoPrinting, ACancelledPrintDialogPrintsAndStoresNothing) {
  ui.acceptPrint = false;
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab, InformationWdw::kMapTab}) {
    SCOPED_TRACE(tab);
    InformationWdw* w = Open(Results(), {{"EcoRI"}}, tab);
    const int jobs = rb::PrinterGraphics::JobsBegun();
    EXPECT_TRUE(Command(w, "FilePrint"));
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(w->Preferences()->getPrintPageSetupString(""), "");
    w->Close();
  }
}

// The print dialog of a window sitting low, expanded with "Options >>", lies
// on the screen with its Print button: it reached past the screen's bottom.
TEST_F(InfoPrinting, ThePrintDialogExpandedOverTheWindowSittingLowStaysOnTheScreen) {
  InformationWdw* w = Open(Results(), {{"EcoRI"}}, InformationWdw::kLengthTab);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  w->SetPosition(area.left() + 40, area.bottom());
  w->Show();
  ASSERT_EQ(w->frameGeometry().bottom(), area.bottom()) << "the window sits low";
  const int jobs = rb::PrinterGraphics::JobsBegun();
  rb::QtUiSeam real;
  rb::SetUiSeam(&real);
  const testsupport::ExpandedPrintDialog seen =
      testsupport::ExpandThePrintDialog([&] { EXPECT_TRUE(Command(w, "FilePrint")); });
  rb::SetUiSeam(&ui);
  EXPECT_TRUE(seen.openedOnScreen);
  EXPECT_TRUE(seen.grew) << "the options did not show";
  EXPECT_TRUE(seen.onScreen) << "the expanded frame " << seen.frame;
  EXPECT_TRUE(seen.printReachable);
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
}

TEST_F(InfoPrinting, APageTooSmallPrintsNothingAndSaysSo) {
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab, InformationWdw::kMapTab}) {
    SCOPED_TRACE(tab);
    ui.messages.clear();
    ui.beeps = 0;
    InformationWdw* w = Open(Results(), {{"EcoRI"}}, tab);
    w->Preferences()->setPrintPageSetupString(infotest::PageOf(300, 40), "");
    const int jobs = rb::PrinterGraphics::JobsBegun();
    EXPECT_TRUE(Command(w, "FilePrint"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The page is too small to print."});
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    w->Close();
  }
}

// A print dialog that notes the resolution the setup asks for when it opens.
class ResolutionDialog : public rb::UiRecorder {
 public:
  std::vector<int> seen;
  bool PrintDialog(rb::PrinterSetup& setup, rb::Window* parent, rb::PageRange& range) override {
    seen.push_back(setup.MaxHorizontalResolution());
    return rb::UiRecorder::PrintDialog(setup, parent, range);
  }
};

TEST_F(InfoPrinting, AStoredMaximumResolutionIsReadAt72AndBeginsNoJobOfItsOwn) {
  rb::PrinterSetup asked;
  asked.SetMaxHorizontalResolution(-1);
  asked.SetMaxVerticalResolution(-1);
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab, InformationWdw::kMapTab}) {
    SCOPED_TRACE(tab);
    ResolutionDialog dialog;
    dialog.printToFile = pdf;
    InformationWdw* w = Open(Results(), {{"EcoRI"}}, tab);
    w->Preferences()->setPrintPageSetupString(asked.SetupString(), "");
    const int jobs = rb::PrinterGraphics::JobsBegun();
    dialog.acceptPrint = false;
    EXPECT_TRUE(Command(w, "FilePrint"));
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs) << "a cancelled print begins no job";
    dialog.acceptPrint = true;
    EXPECT_TRUE(Command(w, "FilePrint"));
    EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs + 1) << "only the printout itself";
    EXPECT_EQ(dialog.seen, (std::vector<int>{72, 72}));
    EXPECT_EQ(testsupport::PdfPages(pdf).size(), 1u);
    w->Close();
    std::filesystem::remove(pdf);
  }
}

// A page setup dialog that sets the paper to the size it is given.
class PaperDialog : public rb::UiRecorder {
 public:
  double width = 0;
  bool PageSetupDialog(rb::PrinterSetup& setup, rb::Window* parent) override {
    const bool ok = rb::UiRecorder::PageSetupDialog(setup, parent);
    if (ok) setup.SetSetupString(infotest::PageOf(width, 700));
    return ok;
  }
};

TEST_F(InfoPrinting, PageSetupEditsTheShownTabsKindOnly) {
  PaperDialog dialog;
  InformationWdw* w = Open(Results(), {{"EcoRI"}}, InformationWdw::kMapTab);
  const auto width = [](const std::string& setup) {
    rb::PrinterSetup s;
    s.SetSetupString(setup);
    return s.Width();
  };
  CInfoWdwPref& pref = *w->Preferences();
  // The first page setup stored serves the kinds without their own.
  dialog.width = 300;
  EXPECT_TRUE(w->doPageSetup());
  EXPECT_EQ(width(pref.GetMapPrintSetupString()), 300);
  EXPECT_EQ(width(pref.GetLengthPrintSetupString()), 300);
  w->TabPanel1()->SetValue(InformationWdw::kLengthTab);
  dialog.width = 400;
  EXPECT_TRUE(Command(w, "FilePageSetup"));
  w->TabPanel1()->SetValue(InformationWdw::kEnzymeTab);
  dialog.width = 500;
  EXPECT_TRUE(Command(w, "FilePageSetup"));
  EXPECT_EQ(width(pref.GetMapPrintSetupString()), 300);
  EXPECT_EQ(width(pref.GetLengthPrintSetupString()), 400);
  EXPECT_EQ(width(pref.GetEnzymePrintSetupString()), 500);

  // Cancelled: nothing changes, and no print job is begun.
  dialog.acceptPageSetup = false;
  dialog.width = 600;
  const int jobs = rb::PrinterGraphics::JobsBegun();
  EXPECT_FALSE(w->doPageSetup());
  EXPECT_EQ(width(pref.GetEnzymePrintSetupString()), 500);
  EXPECT_EQ(rb::PrinterGraphics::JobsBegun(), jobs);
  EXPECT_EQ(dialog.calls, std::vector<std::string>(4, "PageSetupDialog"));
}

}  // namespace
