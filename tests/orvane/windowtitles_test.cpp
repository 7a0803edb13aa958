// Window titles and the Window menu built from outside text: a file's name,
// a record's name. A format character or a control in them shows escaped,
// as in every message and box ("\u202eaf.lasrever" was titled "Map:
// reversal.fa"); a plain name shows as it is. What reuses a title shows the
// same: the printed pages' header and the image's title.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/multiseqselectorwdw.h"
#include "app/rangeanswer.h"
#include "framework/folderitem.h"
#include "framework/pushbutton.h"
#include "framework/uirecorder.h"
#include "imageexport/imagetypeanswer.h"
#include "infowindow/informationwdw.h"
#include "listwindow/listwindow.h"
#include "orvane/closingwindows.h"
#include "orvane/threewindowsfixture.h"
#include "support/pdftext.h"
#include "support/pictreader.h"

namespace {

using testsupport::Choose;
using testsupport::Type;
using testsupport::WindowMenuEntries;

class WindowTitles : public testsupport::ThreeWindowsTest {
 protected:
  // Writes `text` to a file named `name` in the test's folder and opens it as
  // the user does (a file given to the program).
  void OpenFile(const QString& name, const QByteArray& text) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    app.OpenDocument(std::make_shared<rb::FolderItem>(folder.filePath(name).toStdString()));
    ASSERT_EQ(ui.messages, std::vector<std::string>{}) << "the file opened";
  }
  // The titles of the open windows, read from the real top-level widgets.
  static std::multiset<std::string> Titles() {
    std::multiset<std::string> titles;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* w = qobject_cast<rb::Window*>(top);
      if (w != nullptr && w->isVisible() && !w->IsClosing()) titles.insert(w->Title());
    }
    return titles;
  }
  QTemporaryDir folder;
  // A message the program shows is recorded, never left open.
  rb::UiRecorder ui;
};

// A file of one record is named after the file: the list window and, opened
// from it by the user's keys, its sequence and information windows.
TEST_F(WindowTitles, AFilesNameShowsEscapedInTheTitlesAndTheWindowMenu) {
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* label;
    QString file;
    std::string shown;
  };
  const Case cases[] = {
      {"a plain name", "pMini.fa", "pMini.fa"},
      {"a right-to-left override first", "\u202eaf.lasrever", "\\u202eaf.lasrever"},
      {"a zero-width space and a tab inside", "Eco\u200bRI\tx.fa", "Eco\\u200bRI\\x09x.fa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenFile(c.file, ">pMini\nGCTTCCGAATTCGGACGTTGCAACGTAGCTAGGCTACCATGTCCTGAGTACTACGTAA\n");
    QPointer<ListWindow> list = dynamic_cast<ListWindow*>(rb::Window::FrontWindow());
    ASSERT_TRUE(list) << "the file opened a list window";
    Type(list, Qt::Key_E);
    Type(list, Qt::Key_I);
    const std::multiset<std::string> expected{"Map: " + c.shown, "Sequence: " + c.shown, "Information: " + c.shown};
    EXPECT_EQ(Titles(), expected);
    EXPECT_EQ(WindowMenuEntries(), expected);
    CloseAll();
  }
}

// A file of several records opens the selector, named after the file; its
// rows show the records' names escaped (">" U+202E "A1 x" was listed as
// "1A"). A record opened from it keeps its name, and is titled with it
// escaped.
TEST_F(WindowTitles, TheSelectorAndItsRecordsShowTheirNamesEscaped) {
  ASSERT_TRUE(folder.isValid());
  OpenFile("\u202eaf.lasrever",
           ">\u202eIRoce first\nGCTTCCGAATTCGGACGTTGCAACGTAG\n>second\nAAGAATTCAAAAAAAAAAGGATCCAAAA\n"
           ">\u202eA1 x\nGGATCCAAAA\n>Eco\u200bRI x\nGAATTC\n");
  QPointer<MultiSeqSelectorWdw> selector = dynamic_cast<MultiSeqSelectorWdw*>(rb::Window::FrontWindow());
  ASSERT_TRUE(selector) << "the file opened the selector";
  EXPECT_EQ(Titles(), std::multiset<std::string>{"Select: \\u202eaf.lasrever"});
  EXPECT_EQ(WindowMenuEntries(), std::multiset<std::string>{"Select: \\u202eaf.lasrever"});
  std::vector<std::string> rows;
  for (int32_t r = 0; r < selector->NameList()->ListCount(); ++r) rows.push_back(selector->NameList()->List(r));
  EXPECT_EQ(rows, (std::vector<std::string>{"\\u202eIRoce", "second", "\\u202eA1", "Eco\\u200bRI"}));

  QTest::mouseClick(selector->OpenBtn(), Qt::LeftButton);
  const std::multiset<std::string> expected{"Select: \\u202eaf.lasrever", "Map: \\u202eIRoce"};
  EXPECT_EQ(Titles(), expected);
  EXPECT_EQ(WindowMenuEntries(), expected);
  auto* opened = dynamic_cast<ListWindow*>(selector->ListWindowOf(0));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetName(), "\u202eIRoce") << "the record's own name";
}

// NCBI joins the deflines of one FASTA header with Ctrl-A. Such a file
// opens (it was refused: "nr.fa can not load!!" and "not a text file"), and a
// record's name holding the byte shows it escaped as any control: in the
// selector's rows, the titles and the Window menu; the name a saved text is
// offered takes "_" for it, as for any control.
TEST_F(WindowTitles, ARecordNameJoiningNcbiDeflinesShowsTheJoinEscaped) {
  ASSERT_TRUE(folder.isValid());
  OpenFile("nr.fa",
           ">XP_2.1\x01XP_3.1 hypothetical protein\x01XP_4.1 other\nGCTTCCGAATTCGGACGTTGCAACGTAG\n"
           ">gi|1|a first\x01gi|2|b second\nAAGAATTCAAAAAAAAAAGGATCCAAAA\n");
  QPointer<MultiSeqSelectorWdw> selector = dynamic_cast<MultiSeqSelectorWdw*>(rb::Window::FrontWindow());
  ASSERT_TRUE(selector) << "the file opened the selector";
  std::vector<std::string> rows;
  for (int32_t r = 0; r < selector->NameList()->ListCount(); ++r) rows.push_back(selector->NameList()->List(r));
  EXPECT_EQ(rows, (std::vector<std::string>{"XP_2.1\\x01XP_3.1", "gi|1|a"}));

  QTest::mouseClick(selector->OpenBtn(), Qt::LeftButton);
  QPointer<ListWindow> list = dynamic_cast<ListWindow*>(selector->ListWindowOf(0));
  ASSERT_TRUE(list) << "the record opened";
  EXPECT_EQ(list->GetName(), "XP_2.1\x01XP_3.1") << "the record's own name";
  Type(list, Qt::Key_E);
  Type(list, Qt::Key_I);
  const std::string shown = "XP_2.1\\x01XP_3.1";
  const std::multiset<std::string> expected{"Select: nr.fa", "Map: " + shown, "Sequence: " + shown,
                                            "Information: " + shown};
  EXPECT_EQ(Titles(), expected);
  EXPECT_EQ(WindowMenuEntries(), expected);

  Choose(list, "FileSaveAsText");
  EXPECT_EQ(ui.calls.back(), "SaveFileDialog: Save as | Text Files | XP_2.1_XP_3.1_Map.txt");
}

// A file's name reaches a printout and a picture through the window's
// title: each window's printed pages are headed, and its image titled, with
// the name escaped (an image's title is drawn alike on a PICT and on PNG
// pages; the PICT keeps it as text). A raw right-to-left override would
// have reached the paper and the file.
TEST_F(WindowTitles, PrintedHeadersAndImageTitlesShowTheFilesNameEscaped) {
  ASSERT_TRUE(folder.isValid());
  OpenFile("\u202eaf.lasrever", ">pMini\nGCTTCCGAATTCGGACGTTGCAACGTAGCTAGGCTACCATGTCCTGAGTACTACGTAA\n");
  QPointer<ListWindow> list = dynamic_cast<ListWindow*>(rb::Window::FrontWindow());
  ASSERT_TRUE(list) << "the file opened a list window";
  Type(list, Qt::Key_E);
  Type(list, Qt::Key_I);
  ASSERT_TRUE(list->SequenceWindow() && list->InformationWindow());
  auto* information = dynamic_cast<InformationWdw*>(list->InformationWindow()->AsWindow());
  ASSERT_TRUE(information);
  ASSERT_TRUE(information->AppendData("EcoRI")) << "a group to print and draw";
  struct Case {
    const char* label;
    rb::Window* window;
    const char* print;
    bool asksRange;
    std::string title;
    std::string headerAfterTitle;  // the printed header's words between the title and the page count
  };
  const Case cases[] = {
      {"list window", list, "FilePrint", true, "Map: \\u202eaf.lasrever", ""},
      {"list window without the map", list, "FilePrintWithoutMap", false, "Map: \\u202eaf.lasrever", ""},
      {"sequence window", list->SequenceWindow()->AsWindow(), "FilePrint", true, "Sequence: \\u202eaf.lasrever", ""},
      {"information window", information, "FilePrint", false, "Information: \\u202eaf.lasrever", " (58bp)"},
  };
  const std::filesystem::path out = folder.path().toStdString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string pdf = (out / (std::string(c.label) + ".pdf")).string();
    ui.printToFile = pdf;
    if (c.asksRange) testsupport::AnswerRange(true);
    Choose(c.window, c.print);
    const std::vector<std::string> pages = testsupport::PdfPages(pdf);
    ASSERT_FALSE(pages.empty()) << "printed";
    EXPECT_NE(pages.front().find(c.title + c.headerAfterTitle + " (1/"), std::string::npos) << pages.front();
    EXPECT_EQ(testsupport::PdfInfo(pdf)["Title"], c.title + c.headerAfterTitle) << "the job is named as its header";

    // One picture, or a folder of pages each titled with its number.
    const std::filesystem::path image = out / (std::string(c.label) + ".pct");
    testsupport::AnswerImageType(testsupport::ImageKind::kVector);
    ui.fileAnswers.push_back(rb::FolderItem(image));
    Choose(c.window, "FileSaveAsImage");
    const bool paged = std::filesystem::is_directory(image);
    std::ifstream in(paged ? image / "P001.pct" : image, std::ios::binary);
    const PictFile picture = ReadPict(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(picture.ok()) << picture.error;
    ASSERT_FALSE(picture.texts.empty());
    const std::string& shown = picture.texts.front().macRoman;
    if (paged)
      EXPECT_EQ(shown.rfind(c.title + " (1/", 0), 0u) << shown;
    else
      EXPECT_EQ(shown, c.title);
  }
}

}  // namespace
