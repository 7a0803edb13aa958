// The application's menu commands once running: help links, Open...,
// New From Clipboard and the menu update.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "app/apptestsupport.h"
#include "app/menu.h"
#include "core/enzymearray.h"
#include "framework/clipboard.h"
#include "framework/qtuiseam.h"
#include "framework/rbstring.h"
#include "support/capturedlog.h"
#include "support/filemodes.h"
#include "support/unreadablefiles.h"
#include "views/viewenvironment.h"

namespace {

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    BindPluginOrFail();
    app.AddMenuHandlers();
    ASSERT_TRUE(app.Initialize());
  }

  rb::UiRecorder ui;
  RecordingOpener opener;
  App app;
};

TEST_F(Commands, TheMapsPaintWithTheUsersColourAndTheDefaultFont) {
  app.loadPreferences();
  app.SetMetColor(rb::RGB(10, 20, 30));
  EXPECT_EQ(ViewEnvironment::MetColor(), rb::RGB(10, 20, 30));
  EXPECT_EQ(ViewEnvironment::FixedFont(), app.GetDefaultFixedFont());
  EXPECT_EQ(ViewEnvironment::FixedFontSize(), app.GetDefaultFixedFontSize());
  EXPECT_EQ(ViewEnvironment::DoubleClickTicks(), app.GetDblClickTime());
}

TEST_F(Commands, HelpLinksOpenOnlyWebAddresses) {
  struct Link {
    const char* title;
    const char* url;
    bool opens;
  };
  const std::vector<Link> links = {
      {"Web", "https://www.example.org/enzymes", true},
      {"Plain web", "http://example.org/", true},
      {"Local file", "file:///etc/passwd", false},
      {"Script", "javascript:alert(1)", false},
      {"Program", "/usr/bin/xterm", false},
      {"No address", "", false},
  };
  app.Enzyme()->ClearAllURL();
  for (const Link& link : links) app.Enzyme()->AddURL(link.title, link.url);
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(links[i].title);
    ui.urls.clear();
    ui.beeps = 0;
    app._HelpURLMenu_Action(static_cast<int32_t>(i));
    EXPECT_EQ(ui.urls.size(), links[i].opens ? 1u : 0u);
    EXPECT_EQ(ui.beeps, links[i].opens ? 0 : 1);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// When no browser takes a link, the user is told so, with the address to
// open by hand; a link the browser took shows nothing.
TEST_F(Commands, AHelpLinkNoBrowserOpensIsShownInAMessage) {
  app.Enzyme()->ClearAllURL();
  app.Enzyme()->AddURL("Enzyme database", "http://enzymes.example.org/list/");
  for (bool browserOpens : {true, false}) {
    SCOPED_TRACE(browserOpens ? "a browser opens" : "no browser opens");
    ui.messages.clear();
    ui.showURLSucceeds = browserOpens;
    app._HelpURLMenu_Action(0);
    EXPECT_EQ(ui.urls.back(), "http://enzymes.example.org/list/");
    EXPECT_EQ(ui.beeps, 0);
    if (browserOpens) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0], "No web browser could be opened for this link:\nhttp://enzymes.example.org/list/");
    }
  }
}

// The real message boxes, with a browser that never opens.
class NoBrowser : public rb::QtUiSeam {
 public:
  bool ShowURL(const std::string&) override { return false; }
};

// However long the catalogue's link, the message that gives it to the user
// is never taller than the screen: the link whole up to 2,000 characters,
// else shortened. (Its width is Qt's: a word wider than a small screen makes
// the box as wide as the screen and its margins.)
TEST_F(Commands, TheMessageOfALinkNoBrowserOpensIsNeverTallerThanTheScreen) {
  const std::string start = "https://enzymes.example.org/";
  for (const size_t length : {size_t(2000), size_t(100000)}) {
    SCOPED_TRACE(length);
    const std::string url = start + std::string(length - start.size(), 'u');
    app.Enzyme()->ClearAllURL();
    app.Enzyme()->AddURL("Enzyme list", url);
    NoBrowser real;
    rb::SetUiSeam(&real);
    int height = 0, room = 0;
    std::string shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      height = box->frameGeometry().height();
      room = box->screen()->availableGeometry().height();
      shown = box->text().toStdString();
      box->done(QMessageBox::Ok);
    });
    app._HelpURLMenu_Action(0);
    rb::SetUiSeam(&ui);
    EXPECT_LE(height, room);
    EXPECT_EQ(shown, "No web browser could be opened for this link:\n" + rb::Shortened(url, 2000));
    EXPECT_EQ(shown.size() == url.size() + 46, length <= 2000);
  }
}

TEST_F(Commands, TheHelpMenuListsTheCatalogueLinksAndHidesItsHeadWithoutAny) {
  app.Enzyme()->ClearAllURL();
  app.Enzyme()->AddURL("One", "https://one.example");
  app.Enzyme()->AddURL("Two", "https://two.example");
  app.SetupHelpMenu();
  EXPECT_EQ(Menu::Item("HelpURLMenu", 0)->Text(), "One");
  EXPECT_EQ(Menu::Item("HelpURLMenu", 1)->Text(), "Two");
  rb::MenuItem* help = Menu::Item("UntitledMenu0");
  ASSERT_GE(help->Count(), 3);
  EXPECT_EQ(help->Item(0), Menu::Item("HelpURLMenu", 0));
  EXPECT_EQ(help->Item(1), Menu::Item("HelpURLMenu", 1)) << "links stand together, in catalogue order";
  EXPECT_EQ(help->Item(help->Count() - 1)->Name(), "AppleAboutOrvane") << "the About item stays last";
  app.UpdateMenuItems(nullptr, Menu::Shared());
  EXPECT_TRUE(Menu::Item("HelpURLMenu", 1)->Enabled());

  // Many links: one member each, together and in order, made once.
  app.Enzyme()->ClearAllURL();
  for (int i = 0; i < 40; ++i) app.Enzyme()->AddURL("Link " + std::to_string(i), "https://example.org");
  app.SetupHelpMenu();
  app.SetupHelpMenu();
  const std::vector<rb::MenuItem*> members = Menu::ListMembers("HelpURLMenu");
  ASSERT_EQ(members.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(help->Item(i), members[static_cast<size_t>(i)]);
    EXPECT_EQ(members[static_cast<size_t>(i)]->Index(), i);
    EXPECT_EQ(members[static_cast<size_t>(i)]->Text(), "Link " + std::to_string(i));
  }
  EXPECT_EQ(help->Item(help->Count() - 1)->Name(), "AppleAboutOrvane");
  rb::MenuItem* further = Menu::AddListMember("HelpURLMenu");
  EXPECT_EQ(further, help->Item(40)) << "a further member goes after the last";
  EXPECT_EQ(further->Index(), 40);
  help->Remove(further);

  app.Enzyme()->ClearAllURL();
  app.SetupHelpMenu();
  EXPECT_FALSE(Menu::Item("HelpURLMenu", 0)->Visible());
  Menu::Item("HelpURLMenu", 0)->SetVisible(true);
}

// A link title of millions of characters: a click still opens the Help
// menu, About included, with every text whole inside its item and the menu
// on the screen; the item keeps the catalogue's title for the command.
TEST_F(Commands, AHugeLinkTitleIsShortenedForTheHelpMenu) {
  app.Enzyme()->ClearAllURL();
  const std::string huge = "Begin" + std::string(5000000, 'x') + "End";
  app.Enzyme()->AddURL(huge, "https://one.example");
  app.SetupHelpMenu();
  EXPECT_EQ(Menu::Item("HelpURLMenu", 0)->Text(), huge);
  // Members that earlier tests made stay in the shared bar: out of sight.
  const std::vector<rb::MenuItem*> members = Menu::ListMembers("HelpURLMenu");
  for (size_t i = 1; i < members.size(); ++i) members[i]->SetVisible(false);
  rb::Window window(300, 200, "Map: pBR322");
  window.SetMenuBar(Menu::Shared());
  window.Show();
  QMenuBar* bar = window.MenuBarWidget();
  QAction* help = bar->actions().back();
  ASSERT_EQ(help->text(), "Help");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center());
  QMenu* menu = help->menu();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(menu->screen()->availableGeometry().contains(menu->geometry()));
  const QList<QAction*> items = menu->actions();
  ASSERT_GE(items.size(), 2);
  for (QAction* item : items) {
    SCOPED_TRACE(item->text().left(40).toStdString());
    const QRect place = menu->actionGeometry(item);
    EXPECT_TRUE(menu->rect().contains(place));
    const int advance = QFontMetrics(menu->font()).horizontalAdvance(item->text());
    EXPECT_GT(advance, 0);
    EXPECT_LE(advance, place.width());
  }
  EXPECT_TRUE(items.front()->text().startsWith("Beginxxx"));
  EXPECT_TRUE(items.front()->text().endsWith("xxxEnd"));
  EXPECT_EQ(items.back()->text(), "About GRESHAVO Kelvoran...");
  menu->hide();
  for (rb::MenuItem* member : members) member->SetVisible(true);
}

TEST_F(Commands, TheMenuUpdateEnablesTheApplicationsItems) {
  QGuiApplication::clipboard()->clear();
  app.UpdateMenuItems(nullptr, Menu::Shared());
  for (const char* name : {"FileOpen", "EditPreferences", "AppleAboutOrvane", "FileQuit"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Menu::Item(name)->Enabled());
  }
  for (const char* name :
       {"FileClose", "FileSaveAsImage", "EditUndo", "EditCut", "EditPaste", "ViewSort", "SortName"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Menu::Item(name)->Enabled());
  }
  EXPECT_FALSE(Menu::Item("FileNew")->Enabled()) << "no text on the clipboard";
  rb::Clipboard().SetText("GAATTC");
  if (!rb::Clipboard().TextAvailable()) GTEST_SKIP() << "no clipboard on this platform";
  app.UpdateMenuItems(nullptr, Menu::Shared());
  EXPECT_TRUE(Menu::Item("FileNew")->Enabled());
}

TEST_F(Commands, OpenHandsTheChosenFileToDocumentOpening) {
  ui.fileAnswers.push_back(rb::FolderItem(TestData("one_record.fasta")));
  app._FileOpen_Action();
  EXPECT_EQ(ui.calls, std::vector<std::string>{"OpenFileDialog:  | Any Files"});
  ASSERT_EQ(opener.calls.size(), 1u);
  EXPECT_EQ(opener.calls[0].name, "one_record.fasta");
  EXPECT_EQ(opener.calls[0].selector, nullptr);

  // No answer: the dialog is cancelled and nothing happens.
  app._FileOpen_Action();
  EXPECT_EQ(opener.calls.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

// A file that opens no window says why on the message's second line: the
// reason the reader gives, as orvane-digest gives it; a long name is
// shortened as messages show names. A file without read permission is
// refused to root too (FileModesHold).
TEST_F(Commands, AFileThatCannotLoadSaysWhy) {
  struct Case {
    std::string path;
    std::string message;
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const testsupport::UnreadableFiles unreadable(dir.path().toStdString());
  const std::string longName = std::string(100, 'e') + ".txt";
  std::ofstream(dir.path().toStdString() + "/" + longName) << "\n";
  std::vector<Case> cases = {
      {dir.path().toStdString() + "/" + longName,
       std::string(30, 'e') + "\u2026" + std::string(25, 'e') + ".txt can not load!!\nno sequence found"},
      {TestData("empty.txt"), "empty.txt can not load!!\nno sequence found"},
      {std::string(ORVANE_TEST_DATA) + "/core/seqfiles/page.pdf", "page.pdf can not load!!\nnot a text file"},
  };
  for (const testsupport::UnreadableFiles::Item& item : unreadable.Items())
    cases.push_back({item.path.string(), item.path.filename().string() + " can not load!!\n" + item.reason});
  const testsupport::FileModesHold modesHold;
  ASSERT_TRUE(modesHold.Held());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ui.messages.clear();
    ui.fileAnswers.push_back(rb::FolderItem(c.path));
    app._FileOpen_Action();
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
  }
  EXPECT_TRUE(opener.calls.empty());
}

// A file's name reaches the box and the log escaped, on one line, and a
// long one shortened before it is escaped: a line feed split the name in
// the box and forged a log line, an escape sequence reached the log raw, a
// right-to-left override reversed the rest of the message.
TEST_F(Commands, AFileNameThatCannotLoadIsShownEscaped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  const std::string forged = "x\nforged \x1b[31mline.fa";  // no such file
  const std::string reversed = "\u202e" + std::string(100, 'e') + "\n.txt";
  std::ofstream(folder + "/" + reversed) << "\n";
  struct Case {
    std::string name;
    std::string message;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {forged,
       "x\\x0aforged \\x1b[31mline.fa can not load!!\nNo such file or directory",
       {"x\\x0aforged \\x1b[31mline.fa No such file or directory"}},
      {reversed,
       "\\u202e" + std::string(29, 'e') + "\u2026" + std::string(24, 'e') +
           "\\x0a.txt can not load!!\nno sequence found",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ui.messages.clear();
    const testsupport::CapturedLog log;
    ui.fileAnswers.push_back(rb::FolderItem(folder + "/" + c.name));
    app._FileOpen_Action();
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(log.lines, c.log);
  }
  EXPECT_TRUE(opener.calls.empty());
}

TEST_F(Commands, NewFromClipboardOpensTheClipboardTextOrSaysItCannot) {
  rb::Clipboard clipboard;
  clipboard.SetText(">pasted\nGAATTCAAGCTTGGATCC\n");
  if (!clipboard.TextAvailable()) GTEST_SKIP() << "no clipboard on this platform";
  app._FileNew_Action();
  ASSERT_EQ(opener.calls.size(), 1u);
  EXPECT_EQ(opener.calls[0].name.rfind("Clipboard Text", 0), 0u) << "a single record takes the item's name";

  clipboard.SetText("");
  app._FileNew_Action();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find(" can not load!!\nno sequence found"), std::string::npos);
  EXPECT_EQ(ui.messages[0].rfind("Clipboard Text", 0), 0u);
}

}  // namespace
