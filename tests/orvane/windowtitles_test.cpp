// Window titles and the Window menu built from outside text: a file's name,
// a record's name. A format character or a control in them shows escaped,
// as in every message and box ("\u202eaf.lasrever" was titled "Map:
// reversal.fa"); a plain name shows as it is.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/multiseqselectorwdw.h"
#include "framework/folderitem.h"
#include "framework/pushbutton.h"
#include "listwindow/listwindow.h"
#include "orvane/closingwindows.h"
#include "orvane/threewindowsfixture.h"

namespace {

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

// A file of several records opens the selector, named after the file; a
// record opened from it is named after the record.
TEST_F(WindowTitles, TheSelectorAndItsRecordsShowTheirNamesEscaped) {
  ASSERT_TRUE(folder.isValid());
  OpenFile("\u202eaf.lasrever",
           ">\u202eIRoce first\nGCTTCCGAATTCGGACGTTGCAACGTAG\n>second\nAAGAATTCAAAAAAAAAAGGATCCAAAA\n");
  QPointer<MultiSeqSelectorWdw> selector = dynamic_cast<MultiSeqSelectorWdw*>(rb::Window::FrontWindow());
  ASSERT_TRUE(selector) << "the file opened the selector";
  EXPECT_EQ(Titles(), std::multiset<std::string>{"Select: \\u202eaf.lasrever"});
  EXPECT_EQ(WindowMenuEntries(), std::multiset<std::string>{"Select: \\u202eaf.lasrever"});

  QTest::mouseClick(selector->OpenBtn(), Qt::LeftButton);
  const std::multiset<std::string> expected{"Select: \\u202eaf.lasrever", "Map: \\u202eIRoce"};
  EXPECT_EQ(Titles(), expected);
  EXPECT_EQ(WindowMenuEntries(), expected);
}

}  // namespace
