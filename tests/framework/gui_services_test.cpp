// The application-wide services: the menu update and shortcuts, the UI
// seam's recorder, printing to PDF, file types, drag data and the event pump.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/dragitem.h"
#include "framework/editfield.h"
#include "framework/eventpump.h"
#include "framework/filetype.h"
#include "framework/job.h"
#include "framework/menuitem.h"
#include "framework/printergraphics.h"
#include "framework/qtuiseam.h"
#include "framework/scheduler.h"
#include "framework/timer.h"
#include "framework/uirecorder.h"
#include "framework/window.h"
#include "framework/xclientmessages.h"
#include "support/closeddialog.h"
#include "support/eventwait.h"
#include "support/pagesanswer.h"
#include "support/runningclock.h"
#include "support/timerturns.h"
#include "support/xserver.h"

namespace {

std::unique_ptr<rb::MenuItem> Item(const std::string& name, const std::string& text, const std::string& shortcut,
                                   bool autoEnable) {
  auto item = std::make_unique<rb::MenuItem>(name, text);
  item->SetKeyboardShortcut(shortcut);
  item->SetAutoEnable(autoEnable);
  return item;
}

// A small bar: File (Close, Save As Text, Quit) and View (Hide Zero, Sort
// by name and Show Two Chains sharing Cmd+1).
std::unique_ptr<rb::MenuItem> MakeBar() {
  auto bar = std::make_unique<rb::MenuItem>("Menu");
  rb::MenuItem* file = bar->Append(std::make_unique<rb::MenuItem>("UntitledMenu14", "File"));
  file->Append(Item("FileClose", "Close", "Cmd+W", false));
  file->Append(Item("FileSaveAsText", "Save As Text...", "", true));
  file->Append(Item("UntitledItem", "-", "", true));
  file->Append(std::make_unique<rb::MenuItem>("FileQuit", "Quit", rb::MenuItem::kQuit))->SetAutoEnable(true);
  rb::MenuItem* view = bar->Append(std::make_unique<rb::MenuItem>("UntitledMenu3", "View"));
  view->Append(Item("ViewHideZero", "Hide Zero", "Cmd+0", false));
  rb::MenuItem* sort = view->Append(std::make_unique<rb::MenuItem>("ViewSort", "Sort"));
  sort->Append(Item("SortName", "Enzyme", "Cmd+1", false));
  view->Append(Item("ViewShowTwoChain", "Show Two Chains", "Cmd+1", false));
  return bar;
}

class ListLikeWindow : public rb::Window {
 public:
  explicit ListLikeWindow(rb::MenuItem* bar) : rb::Window(300, 200, "Map: pBR322") {
    SetMenuBar(bar);
    AddMenuHandler("FileClose", [this](int) {
      log += "close ";
      return true;
    });
    AddMenuHandler("FileSaveAsText", [this](int) {
      log += "text ";
      return true;
    });
    AddMenuHandler("SortName", [this](int) {
      log += "sort ";
      return true;
    });
    RaiseOpen();
  }
  void Event_EnableMenuItems() override {
    rb::MenuItem* bar = MenuBarModel();
    bar->Find("FileClose")->Enable();
    bar->Find("ViewHideZero")->Enable();
    bar->Find("ViewHideZero")->SetChecked(hideZero);
    bar->Find("ViewSort")->Enable();
    bar->Find("SortName")->Enable();
  }
  bool hideZero = true;
  std::string log;
};

class SequenceLikeWindow : public rb::Window {
 public:
  explicit SequenceLikeWindow(rb::MenuItem* bar) : rb::Window(300, 200, "Sequence") {
    SetMenuBar(bar);
    AddMenuHandler("ViewShowTwoChain", [this](int) {
      log += "twochains ";
      return true;
    });
    RaiseOpen();
  }
  void Event_EnableMenuItems() override { MenuBarModel()->Find("ViewShowTwoChain")->Enable(); }
  std::string log;
};

TEST(GuiMenus, UpdateEnablesAndChecksForTheFrontWindow) {
  auto bar = MakeBar();
  rb::Application app;
  ListLikeWindow list(bar.get());
  SequenceLikeWindow sequence(bar.get());

  app.UpdateMenuItems(&list);
  EXPECT_TRUE(bar->Find("FileClose")->Enabled());
  EXPECT_TRUE(bar->Find("FileSaveAsText")->Enabled());  // AutoEnable with a handler
  EXPECT_FALSE(bar->Find("UntitledItem")->Enabled());
  EXPECT_TRUE(bar->Find("FileQuit")->Enabled());
  EXPECT_TRUE(bar->Find("ViewHideZero")->Checked());
  EXPECT_TRUE(bar->Find("ViewSort")->Enabled());
  EXPECT_TRUE(bar->Find("SortName")->Enabled());
  EXPECT_FALSE(bar->Find("ViewShowTwoChain")->Enabled());

  app.UpdateMenuItems(&sequence);
  EXPECT_FALSE(bar->Find("FileClose")->Enabled());
  EXPECT_FALSE(bar->Find("FileSaveAsText")->Enabled());  // AutoEnable, but no handler here
  EXPECT_FALSE(bar->Find("SortName")->Enabled());
  EXPECT_FALSE(bar->Find("ViewSort")->Enabled()) << "a submenu no window enables";
  EXPECT_TRUE(bar->Find("UntitledMenu3")->Enabled()) << "menu titles stay enabled";
  EXPECT_TRUE(bar->Find("ViewShowTwoChain")->Enabled());

  // A shortcut shared by two items acts on the one the front window enables.
  EXPECT_TRUE(app.ChooseShortcut("Ctrl+1", &list));
  EXPECT_TRUE(app.ChooseShortcut("Ctrl+1", &sequence));
  EXPECT_FALSE(app.ChooseShortcut("Ctrl+0", &sequence));  // Hide Zero disabled there
  EXPECT_EQ(list.log, "sort ");
  EXPECT_EQ(sequence.log, "twochains ");
}

TEST(GuiMenus, AWindowEnablesItemsOfItsOwnBarOnly) {
  auto bar = MakeBar();
  rb::Application app;
  SequenceLikeWindow sequence(bar.get());
  EXPECT_EQ(sequence.EnableMenuItem("SortName"), bar->Find("SortName"));
  EXPECT_TRUE(bar->Find("SortName")->Enabled());
  EXPECT_EQ(sequence.EnableMenuItem("NoSuchItem"), nullptr);
  rb::Window bare(100, 50, "No menu bar");
  EXPECT_EQ(bare.EnableMenuItem("SortName"), nullptr);
}

TEST(GuiMenus, ApplicationHandlersServeWhenTheWindowHasNone) {
  auto bar = MakeBar();
  rb::Application app;
  std::string log;
  app.AddMenuHandler("FileSaveAsText", [&](int index) {
    log += "app" + std::to_string(index);
    return true;
  });
  SequenceLikeWindow sequence(bar.get());
  app.UpdateMenuItems(&sequence);
  EXPECT_TRUE(bar->Find("FileSaveAsText")->Enabled());
  EXPECT_TRUE(app.Choose(bar->Find("FileSaveAsText"), &sequence));
  EXPECT_EQ(log, "app-1");
}

TEST(GuiMenus, ShortcutsAndItemLists) {
  const std::pair<const char*, const char*> shortcuts[] = {
      {"Cmd+N", "Ctrl+N"}, {"Cmd+shift-P", "Ctrl+Shift+P"}, {"Cmd+0", "Ctrl+0"}, {"", ""}};
  for (const auto& [written, portable] : shortcuts) {
    rb::MenuItem item("X", "x");
    item.SetKeyboardShortcut(written);
    EXPECT_EQ(item.PortableShortcut(), portable) << written;
  }
  rb::MenuItem window("UntitledMenu1", "Window");
  for (int i = 0; i < 3; ++i) {
    auto member = std::make_unique<rb::MenuItem>("WindowMenu", "W" + std::to_string(i));
    member->SetIndex(i);
    window.Append(std::move(member));
  }
  EXPECT_EQ(window.Find("WindowMenu", 2)->Text(), "W2");
  EXPECT_EQ(window.Find("WindowMenu")->Text(), "W0");
  EXPECT_TRUE(window.Remove(window.Find("WindowMenu", 1)));
  EXPECT_EQ(window.Find("WindowMenu", 1), nullptr);
  EXPECT_EQ(window.Count(), 2);
}

TEST(GuiMenus, CtrlKeyInAWindowRunsTheUpdateThenTheCommand) {
  auto bar = MakeBar();
  rb::Application app;
  ListLikeWindow list(bar.get());
  list.Show();
  QTest::keyClick(&list, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(list.log, "close ");
}

// A window closed while its menu was still open, or its shortcut on its
// way: the command runs nowhere, not in the window, not in the application.
TEST(GuiMenus, AClosedWindowTakesNoCommandOrShortcut) {
  auto bar = MakeBar();
  rb::Application app;
  std::string appLog;
  app.AddMenuHandler("FileSaveAsText", [&](int) {
    appLog += "app ";
    return true;
  });
  ListLikeWindow list(bar.get());
  list.SetDeleteOnClose(false);
  list.Show();
  list.Close();
  EXPECT_FALSE(app.Choose(bar->Find("SortName"), &list));
  EXPECT_FALSE(app.Choose(bar->Find("FileSaveAsText"), &list));
  EXPECT_FALSE(list.HandleMenu("FileClose", -1));
  rb::UiRecorder ui;
  QTest::keyClick(&list, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(list.log, "");
  EXPECT_EQ(appLog, "");
  EXPECT_EQ(ui.beeps, 0) << "a closing window takes the key silently";
}

// In a window that shows the bar, a key of a disabled item does nothing but
// a bell, but in a field the user types in, which keeps its editing keys
// (the program's document windows have none yet; a dialog shows no bar).
// Each key typed is a disabled item's.
TEST(GuiMenus, ADisabledItemsKeyRingsButAnEditableFieldKeepsIt) {
  auto bar = MakeBar();
  rb::MenuItem* edit = bar->Append(std::make_unique<rb::MenuItem>("UntitledMenu15", "Edit"));
  edit->Append(Item("EditCopy", "Copy", "Cmd+C", false));
  edit->Append(Item("EditPaste", "Paste", "Cmd+V", false));
  edit->Append(Item("EditSelectAll", "Select All", "Cmd+A", false));
  rb::Application app;
  rb::UiRecorder ui;
  ListLikeWindow list(bar.get());
  auto* field = new rb::EditField(&list, "Field", 10, 10, 100, 22, "12");
  auto* shown = new rb::EditField(&list, "Shown", 10, 40, 100, 22, "56");
  shown->SetReadOnly(true);
  list.Show();
  // Each row starts with nothing selected in either field.
  const struct Row {
    const char* what;
    QWidget* target;
    Qt::Key key;
    const char* clipboard;
    const char* selected;  // in the target when it is a field
    int beeps;
  } rows[] = {
      {"Ctrl+A in the field", field, Qt::Key_A, "held", "12", 0},
      {"Ctrl+C in the field, its text selected", field, Qt::Key_C, "12", "12", 0},
      {"Ctrl+C in the window", &list, Qt::Key_C, "held", "", 1},
      {"Ctrl+A in the read-only field", shown, Qt::Key_A, "held", "", 1},
      {"Ctrl+C in the read-only field, its text selected", shown, Qt::Key_C, "held", "56", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QGuiApplication::clipboard()->setText("held");
    ui.beeps = 0;
    field->deselect();
    shown->deselect();
    auto* typedIn = qobject_cast<QLineEdit*>(row.target);
    if (typedIn != nullptr && row.key == Qt::Key_C) typedIn->selectAll();
    QTest::keyClick(row.target, row.key, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.clipboard);
    if (typedIn != nullptr) {
      EXPECT_EQ(typedIn->selectedText().toStdString(), row.selected);
    }
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(ui.beeps, row.beeps);
  }
  QGuiApplication::clipboard()->setText("34");
  ui.beeps = 0;
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->Text(), "34") << "the paste";
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_EQ(list.log, "");
}

// A key typed as the window system hands it over: to the window that has
// the keyboard, which gives it to the open popup, else to its focus.
template <class Key>
void TypeAtTheKeyboard(QWidget* window, Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* focus = QGuiApplication::focusWindow();
  QTest::keyClick(focus != nullptr ? focus : window->windowHandle(), key, modifiers);
}

// The field's text typed as "pP", its completion list open, then Ctrl+A and
// Ctrl+C, and Ctrl+Insert: what the list showed and the clipboard held.
std::string CopiedWithTheCompletionListOpen(QLineEdit* field) {
  QWidget* window = field->window();
  TypeAtTheKeyboard(window, 'p');
  TypeAtTheKeyboard(window, 'P', Qt::ShiftModifier);
  QWidget* list = field->completer() != nullptr ? field->completer()->popup() : nullptr;
  if (list == nullptr || !ProcessEventsUntil([&] { return list->isVisible(); }))
    return "no completion list for \"" + field->text().toStdString() + "\"";
  std::string seen = "list of " + std::to_string(field->completer()->completionCount());
  QGuiApplication::clipboard()->setText("held");
  TypeAtTheKeyboard(window, Qt::Key_A, Qt::ControlModifier);
  TypeAtTheKeyboard(window, Qt::Key_C, Qt::ControlModifier);
  seen += ", Ctrl+C copied " + QGuiApplication::clipboard()->text().toStdString();
  QGuiApplication::clipboard()->setText("held");
  TypeAtTheKeyboard(window, Qt::Key_Insert, Qt::ControlModifier);
  return seen + ", Ctrl+Insert copied " + QGuiApplication::clipboard()->text().toStdString();
}

constexpr const char* kCopiedFromTheField = "list of 2, Ctrl+C copied pP, Ctrl+Insert copied pP";

// A text field keeps its editing keys while its completion list is open,
// which takes the keys typed and hands the field those it does not use to
// choose: in a dialog, and in a window that shows the bar, whose Copy and
// Select All are disabled.
TEST(GuiMenus, ATextFieldKeepsItsEditingKeysWhileItsCompletionListIsOpen) {
  auto bar = MakeBar();
  rb::MenuItem* edit = bar->Append(std::make_unique<rb::MenuItem>("UntitledMenu15", "Edit"));
  edit->Append(Item("EditCopy", "Copy", "Cmd+C", false));
  edit->Append(Item("EditSelectAll", "Select All", "Cmd+A", false));
  rb::Application app;
  rb::UiRecorder ui;
  QDialog dialog;
  ListLikeWindow list(bar.get());
  for (QWidget* window : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&list)}) {
    SCOPED_TRACE(window == &list ? "a window that shows the bar" : "a dialog");
    auto* field = new QLineEdit(window);
    field->setCompleter(new QCompleter(QStringList{"pPCP1.gb", "pPCP1.embl", "pBR322.fa"}, field));
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus();
    ui.beeps = 0;
    EXPECT_EQ(CopiedWithTheCompletionListOpen(field), kCopiedFromTheField);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(list.log, "");
    window->hide();
  }
}

// The same in the file name field of the program's Open dialog, shown on a
// folder that holds pPCP1.gb and pPCP1.embl.
TEST(GuiMenus, TheOpenDialogsFileNameFieldKeepsItsEditingKeysWhileItsCompletionListIsOpen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"pPCP1.gb", "pPCP1.embl", "pBR322.fa"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  rb::UiRecorder ui;
  std::string copied = "the Open dialog did not show";
  QTimer::singleShot(0, [&] {
    const QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return testsupport::CloseTheModalWindowShowing();
    dialog->setDirectory(folder.path());
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (model == nullptr || field == nullptr) {
      copied = "no file name field";
    } else if (!ProcessEventsUntil([&] { return model->rowCount(model->index(folder.path())) == 3; }, 10000)) {
      copied = "the folder's files were never listed";
    } else {
      field->setFocus();
      copied = CopiedWithTheCompletionListOpen(field);
    }
    if (dialog) dialog->reject();
  });
  const rb::FolderItem chosen = rb::QtUiSeam().OpenFileDialog("Open", "");
  EXPECT_EQ(copied, kCopiedFromTheField);
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(chosen.Path().empty());
}

TEST(GuiSeam, RecorderTakesMessagesBeepsAndDialogs) {
  rb::UiRecorder ui;
  rb::MsgBox("enzyme.dat can not load!!");
  rb::Beep();
  rb::Beep();
  ui.fileAnswers.push_back(rb::FolderItem("/tmp/out.txt"));
  const rb::FolderItem chosen = rb::Ui().SaveFileDialog("Save as", "Text Files", "Map_pBR322.txt", rb::FolderItem());
  const rb::FolderItem cancelled = rb::Ui().OpenFileDialog("Open", "Any Files");
  rb::Color colour = rb::kBlack;
  ui.colorAnswers.push_back(rb::RGB(1, 2, 3));
  EXPECT_TRUE(rb::SelectColor(colour, "Methylation"));
  EXPECT_EQ(colour, rb::RGB(1, 2, 3));
  EXPECT_FALSE(rb::SelectColor(colour, "again"));

  EXPECT_EQ(ui.messages, std::vector<std::string>{"enzyme.dat can not load!!"});
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_EQ(chosen.Path(), std::filesystem::path("/tmp/out.txt"));
  EXPECT_TRUE(cancelled.Path().empty());
  EXPECT_EQ(ui.calls[3], "SaveFileDialog: Save as | Text Files | Map_pBR322.txt");
}

int PdfPageCount(const std::string& path) {
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(path)});
  if (!info.waitForFinished(10000)) return -1;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

TEST(GuiPrinting, TwoPagesToPdfAndTheChosenRange) {
  QTemporaryDir dir;
  const std::string pdf = (dir.path() + "/two.pdf").toStdString();
  rb::UiRecorder ui;
  ui.printToFile = pdf;
  ui.printRange = {2, 3};
  rb::PrinterSetup setup;
  {
    std::unique_ptr<rb::PrinterGraphics> g = rb::OpenPrinterDialog(setup);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Pages().Spans(), (std::vector<rb::PageRange::Span>{{2, 3}}));
    EXPECT_EQ(g->Width(), setup.Width());
    EXPECT_GT(g->Height(), g->Width());  // A4 portrait
    g->SetTextSize(12);
    g->DrawString("page 1", 10, 20);
    g->NextPage();
    g->DrawString("page 2", 10, 20);
  }
  EXPECT_EQ(PdfPageCount(pdf), 2);

  ui.acceptPrint = false;
  EXPECT_EQ(rb::OpenPrinterDialog(setup), nullptr);
}

// Qt's print dialog, answered as the user does: left at all pages it gives
// every page, however many; a range typed far beyond 9,999 pages comes back
// as typed; the copies asked for reach the job that prints.
TEST(GuiPrinting, ThePrintDialogGivesAllPagesOrTheRangeTypedBeyond9999) {
  struct Case {
    const char* name;
    int from, to;  // 0: all pages
    int copies;
    bool collate;
    rb::PageRange range;
  };
  const Case cases[] = {
      {"all pages", 0, 0, 1, false, {1, rb::PageRange::kEveryPage, 1, false}},
      {"a range typed past 32,000", 35000, 39758, 1, false, {35000, 39758, 1, false}},
      {"three copies", 0, 0, 3, false, {1, rb::PageRange::kEveryPage, 3, false}},
      {"two collated copies", 2, 5, 2, true, {2, 5, 2, true}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTimer::singleShot(0, [&c] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "the print dialog did not show";
      if (c.from > 0) {
        dialog->findChild<QRadioButton*>("printRange")->setChecked(true);
        dialog->findChild<QSpinBox*>("to")->setValue(c.to);
        dialog->findChild<QSpinBox*>("from")->setValue(c.from);
      }
      dialog->findChild<QSpinBox*>("copies")->setValue(c.copies);
      dialog->findChild<QCheckBox*>("collate")->setChecked(c.collate);
      dialog->accept();
    });
    rb::QtUiSeam seam;
    rb::PrinterSetup setup;
    setup.SetOutputFile(dir.filePath("pages.pdf").toStdString());
    rb::PageRange range{7, 8};
    ASSERT_TRUE(seam.PrintDialog(setup, nullptr, range));
    EXPECT_EQ(range.Spans(), c.range.Spans());
    EXPECT_EQ(range.copies, c.range.copies);
    EXPECT_EQ(range.collate, c.range.collate);
  }
}

// Qt's print dialog with pages typed in its "Pages" field and Print
// clicked: a page, a range or a list of them comes back as the pages
// chosen, with the copies asked for; a text that is no list of pages is
// named to the user and the dialog stays open, and the text corrected
// there prints. (Qt 6.4's dialog refuses every text there itself.)
TEST(GuiPrinting, ThePagesTypedInThePrintDialogComeBackAsTheListChosen) {
  using Spans = std::vector<rb::PageRange::Span>;
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // in turn, Print clicked after each
    int copies;
    bool collate;
    Spans spans;
    std::vector<std::string> messages;
  };
  const auto refused = [](const std::string& typed) {
    return "\"" + typed +
           "\" is not a list of pages. Type page numbers counted from 1 and ranges from a lower page to a higher "
           "one, separated by commas, as in 1-3, 7, 12-20.";
  };
  const Case cases[] = {
      {"a page", {"2"}, 1, false, {{2, 2}}, {}},
      {"a range", {"1-3"}, 1, false, {{1, 3}}, {}},
      {"a range past 9,999", {"27000-27010"}, 1, false, {{27000, 27010}}, {}},
      {"a list, two collated copies", {"1-3, 7, 27000-27010"}, 2, true, {{1, 3}, {7, 7}, {27000, 27010}}, {}},
      {"a list typed out of order, three copies", {"27000-27002,2"}, 3, false, {{2, 2}, {27000, 27002}}, {}},
      {"no list, then corrected", {"1-3; 7", "1-3, 7"}, 1, false, {{1, 3}, {7, 7}}, {refused("1-3; 7")}},
      {"a range counting down, then nothing, then corrected",
       {"5-3", "", "3-5"},
       1,
       false,
       {{3, 5}},
       {refused("5-3"), refused("")}},
      {"a long text, shortened",
       {std::string(100, 'x')},
       1,
       false,
       {},
       {refused(std::string(30, 'x') + "\u2026" + std::string(29, 'x'))}},
      // The message shows a typed text as every text from outside: what it
      // holds cannot pass for an escape of the message's.
      {"a text holding a backslash, escaped, then corrected",
       {"1-3\\x0a", "1-3"},
       1,
       false,
       {{1, 3}},
       {refused("1-3\\\\x0a")}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb::UiRecorder ui;  // takes the messages
    testsupport::AnswerPages(c.typed, c.copies, c.collate);
    rb::QtUiSeam seam;
    rb::PrinterSetup setup;
    setup.SetOutputFile(dir.filePath("pages.pdf").toStdString());
    rb::PageRange range;
    const bool printed = seam.PrintDialog(setup, nullptr, range);
    EXPECT_EQ(ui.messages, c.messages);
    if (c.spans.empty()) {
      EXPECT_FALSE(printed) << "no list was ever typed: the dialog stayed open until cancelled";
      continue;
    }
    ASSERT_TRUE(printed);
    EXPECT_EQ(range.Spans(), c.spans);
    EXPECT_EQ(range.copies, c.copies);
    EXPECT_EQ(range.collate, c.collate);
  }
}

// The copies the print dialog gives are the copies the printer makes.
TEST(GuiPrinting, TheJobPrintsTheCopiesTheDialogGave) {
  rb::UiRecorder ui;
  ui.printRange = {1, rb::PageRange::kEveryPage, 4, true};
  QTemporaryDir dir;
  ui.printToFile = dir.filePath("copies.pdf").toStdString();
  rb::PrinterSetup setup;
  std::unique_ptr<rb::PrinterGraphics> job = rb::OpenPrinterDialog(setup);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->CopyCount(), 4);
  job->Abort();
}

TEST(GuiPrinting, SetupStringRoundTripsAndResolutions) {
  rb::PrinterSetup setup;
  EXPECT_EQ(setup.HorizontalResolution(), 72);
  const int width72 = setup.Width();
  setup.SetPrinterName("Office; 2nd floor");
  setup.SetPageLayout(
      QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40), QPageLayout::Point));
  setup.SetMaxHorizontalResolution(-1);
  setup.SetMaxVerticalResolution(-1);
  const std::string text = setup.SetupString();

  rb::PrinterSetup copy;
  copy.SetSetupString(text);
  EXPECT_EQ(copy.SetupString(), text);
  EXPECT_EQ(copy.PrinterName(), "Office; 2nd floor");
  EXPECT_EQ(copy.MaxHorizontalResolution(), -1);
  EXPECT_EQ(copy.PageLayout().orientation(), QPageLayout::Landscape);

  rb::PrinterSetup plain;
  plain.SetSetupString("not a setup");
  plain.SetSetupString("");
  EXPECT_EQ(plain.Width(), width72);

  plain.SetOutputFile("/tmp/x.pdf");
  plain.SetMaxHorizontalResolution(-1);
  EXPECT_EQ(plain.HorizontalResolution(), plain.PrinterMaxResolution());
  EXPECT_GT(plain.Width(), width72 * 4);
}

TEST(GuiFileTypes, RegisteredNamesBecomeDialogFilters) {
  rb::FileType::ClearRegistry();
  EXPECT_EQ(rb::FileType("Any Files", "", "????", "????").Register(), "Any Files");
  rb::FileType("Text Files", ".txt", "TEXT", "ttxt").Register();
  rb::FileType("Images", ".png;.pict", "PNGf", "ZPQ4").Register();
  EXPECT_EQ(rb::FileType::Find("Text Files")->MacCreator(), "ttxt");
  EXPECT_EQ(rb::FileType::DialogFilters("Text Files;Any Files;Images"),
            (std::vector<std::string>{"Text Files (*.txt)", "Any Files (*)", "Images (*.png *.pict)"}));
  rb::FileType::ClearRegistry();
}

TEST(GuiDrag, EnzymeDataTravelsBesideThePlainText) {
  rb::DragItem item;
  item.SetText("3\tEcoRI");
  item.SetMacData("EFnd", "3\tEcoRI");
  std::unique_ptr<QMimeData> mime(item.ToMimeData());
  EXPECT_TRUE(mime->hasFormat("application/x-orvane-efnd"));
  EXPECT_EQ(mime->text().toStdString(), "3\tEcoRI");
  const rb::DragItem back = rb::DragItem::FromMimeData(*mime, 4, 5);
  EXPECT_TRUE(back.MacDataAvailable("EFnd"));
  EXPECT_EQ(back.MacData("EFnd"), "3\tEcoRI");
  EXPECT_EQ(back.DropTop(), 5);
  EXPECT_TRUE(rb::DragItem::Accepts(*mime, false, false, {"EFnd"}));
  EXPECT_FALSE(rb::DragItem::Accepts(*mime, false, true, {"Other"}));
}

// What the tests' timer turns rely on: a timer lists itself while it is on
// and counts its firings.
TEST(GuiTimer, TimersThatAreOnAreListedAndCountTheirFirings) {
  rb::Timer single, repeating, off;
  int actions = 0;
  single.Action = [&] { ++actions; };
  single.SetPeriod(0);
  single.SetMode(rb::Timer::kSingle);
  repeating.SetPeriod(1);
  repeating.SetMode(rb::Timer::kMultiple);
  const auto listed = [](const rb::Timer& timer) {
    const std::vector<rb::Timer*> running = rb::Timer::Running();
    return std::find(running.begin(), running.end(), &timer) != running.end();
  };
  EXPECT_TRUE(listed(single));
  EXPECT_TRUE(listed(repeating));
  EXPECT_FALSE(listed(off));

  ASSERT_TRUE(ProcessTimerTurns());
  EXPECT_EQ(single.Fires(), 1);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(listed(single)) << "a single shot is off once it fired";
  EXPECT_GE(repeating.Fires(), 1);
  EXPECT_TRUE(listed(repeating));
  EXPECT_EQ(off.Fires(), 0);
}

// The tests of the yield itself yield outside any job, on purpose.

// Counts the key presses the window system hands the program's windows,
// before any filter of the program sees them.
class KeysDelivered : public QObject {
 public:
  KeysDelivered() { QCoreApplication::instance()->installEventFilter(this); }
  ~KeysDelivered() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // A key reaches the window first, then the widget with the focus.
    if (event->type() == QEvent::KeyPress && receiver->isWindowType()) ++count;
    return false;
  }
};

// A message the test sends itself through the X server: once it is back,
// the program has read every event the server sent before it.
class ServerMarker : public QAbstractNativeEventFilter {
 public:
  explicit ServerMarker(const QWidget& window)
      : window_(static_cast<xcb_window_t>(window.winId())), type_(rb::XAtom(rb::XConnection(), "_TEST_MARKER")) {
    qGuiApp->installNativeEventFilter(this);
  }
  ~ServerMarker() override { qGuiApp->removeNativeEventFilter(this); }
  ServerMarker(const ServerMarker&) = delete;
  ServerMarker& operator=(const ServerMarker&) = delete;

  void Send() { rb::SendClientMessage(rb::XConnection(), window_, type_, {0}); }
  bool back = false;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    const xcb_client_message_event_t* client = rb::ClientMessageOf(eventType, message, type_);
    if (client == nullptr || client->window != window_) return false;
    back = true;
    return true;
  }

 private:
  xcb_window_t window_;
  xcb_atom_t type_;
};

// At a real X server: the user types a key in a window, which has the
// keyboard. A yield outside any job runs the program's timers and reads
// what the server sent, but leaves the key waiting; the first yields of a
// job deliver it.
TEST(GuiEventPumpAtAnXServer, AYieldRunsTimersButLeavesTheUsersKeyWaitingUntilAJobRuns) {
  if (testsupport::RanUnderAnXServer(
          "GuiEventPumpAtAnXServer.AYieldRunsTimersButLeavesTheUsersKeyWaitingUntilAJobRuns"))
    return;
  const rb::YieldOutsideJobAllowed yieldsHere;
  rb::UiRecorder ui;  // the job refuses the key with a bell
  rb::Window window(100, 50, "Pump");
  window.SetDeleteOnClose(false);
  window.Show();
  // With no window manager to give it, the window takes the keyboard
  // itself once it shows.
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        if (!window.windowHandle()->isExposed()) return false;
        if (!window.isActiveWindow()) window.activateWindow();
        return testsupport::HasTheKeyboard(window);
      },
      10000))
      << "shown, with the keyboard";
  testsupport::XUser user;
  ASSERT_TRUE(user.HasKey('a'));
  const KeysDelivered keys;
  ServerMarker marker(window);
  rb::InstallEventPump();
  bool timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  {
    // On a clock that gains a second at every reading each yield has the
    // pump's turn, however seldom a loaded machine runs the test.
    const testsupport::RunningClock clock;
    user.Type('a');
    // Sent after the key, the marker comes back after it.
    marker.Send();
    // Until the marker is back the key may not have come: the checks below would prove nothing.
    ASSERT_TRUE(TurnUntil([&] { return marker.back && timerRan; }, 10000, [] { rb::YieldToScheduler(); }))
        << (marker.back ? "" : "the server's answer never read; ") << (timerRan ? "" : "the timer never ran");
    EXPECT_EQ(keys.count, 0) << "the key delivered outside a job";
    {
      const rb::Job job(&window);
      EXPECT_TRUE(TurnUntil([&] { return keys.count > 0; }, 10000, [] { rb::YieldToScheduler(); }))
          << "the key never delivered in the job";
    }
  }
  rb::RemoveEventPump();
  EXPECT_EQ(keys.count, 1);
}

// Qt runs a deferred delete asked for inside a yield at the next yield of
// the same loop; a window closed in a yield is freed only once the loop is
// over, so the loop can go on reading it.
TEST(GuiEventPump, AWindowClosedInAYieldIsFreedOnlyAfterIt) {
  const rb::YieldOutsideJobAllowed yieldsHere;
  QPointer<rb::Window> window = new rb::Window(100, 50, "Closed in a yield");
  bool freedInYield = false;
  int pumped = 0;
  rb::SetEventPump(
      [&] {
        ++pumped;
        if (window) window->Close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        freedInYield = freedInYield || window.isNull();
      },
      0);
  for (int i = 0; i < 5000 && pumped < 2; ++i) rb::YieldToScheduler();
  rb::RemoveEventPump();
  EXPECT_EQ(pumped, 2);
  EXPECT_FALSE(freedInYield);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsClosing());
  // The loop ran outside any event loop: its deferred deletes are delivered
  // as an event loop delivers them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "the window closed in a yield is freed once the yield ended";
}

TEST(GuiEventPump, APumpThatThrowsStillRunsAtTheNextYield) {
  const rb::YieldOutsideJobAllowed yieldsHere;
  int runs = 0;
  rb::SetEventPump(
      [&runs] {
        if (++runs == 1) throw std::runtime_error("pump");
      },
      0);
  const auto yieldUntilPumped = [&runs](int wanted) {
    for (int i = 0; i < 5000 && runs < wanted; ++i) rb::YieldToScheduler();
  };
  EXPECT_THROW(yieldUntilPumped(1), std::runtime_error);
  yieldUntilPumped(2);
  rb::RemoveEventPump();
  EXPECT_EQ(runs, 2);
}

// A drag runs a loop of its own that delivers every event, user input too:
// none begins inside a yield, where the job that yielded is half-way. Out of
// a yield the drag is made as usual.
TEST(GuiDrag, NoDragBeginsInsideAYield) {
  const rb::YieldOutsideJobAllowed yieldsHere;
  rb::Window window(100, 50, "Drag");
  window.Show();
  rb::DragItem item;
  item.SetText("EcoRI");
  int drags = -1;
  rb::SetEventPump(
      [&] {
        if (drags >= 0) return;
        EXPECT_FALSE(item.Drag(&window));
        drags = int(window.findChildren<QDrag*>().size());
      },
      0);
  for (int i = 0; i < 5000 && drags < 0; ++i) rb::YieldToScheduler();
  rb::RemoveEventPump();
  EXPECT_EQ(drags, 0);
  item.Drag(&window);
  EXPECT_EQ(window.findChildren<QDrag*>().size(), 1);
}

// Drawing never yields: a paint of a canvas, and drawing straight on it
// outside a paint, run no pump however often they yield; a yield outside
// them does, and the pump knows it runs inside a yield.
TEST(GuiEventPump, DrawingOnACanvasRunsNoPump) {
  const rb::YieldOutsideJobAllowed yieldsHere;
  rb::Window window(100, 50, "Pump");
  auto* canvas = new rb::Canvas(&window, "Canvas", 0, 0, 80, 40);
  int runs = 0;
  bool inside = false;
  rb::SetEventPump(
      [&] {
        ++runs;
        inside = rb::InsideYield();
      },
      0);
  const auto yieldOften = [] {
    for (int i = 0; i < 5000; ++i) rb::YieldToScheduler();
  };
  canvas->Paint = [&](rb::Graphics*) {
    EXPECT_TRUE(canvas->Drawing());
    yieldOften();
  };
  canvas->RefreshNow();
  {
    const rb::Canvas::DrawingNow drawing(*canvas);
    yieldOften();
  }
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(canvas->Drawing());
  yieldOften();
  EXPECT_GT(runs, 0);
  EXPECT_TRUE(inside);
  EXPECT_FALSE(rb::InsideYield());
  rb::RemoveEventPump();
}

}  // namespace
