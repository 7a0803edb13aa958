// Every long job of the three windows, and of a selector, under the user's
// hand. A job yields to the event loop, and at every yield a sweep makes one
// of the user's moves: a repaint, the wheel, a resize, clicks on the
// controls of the list window or of the job's window, Ctrl+W in either or in
// the companions, their commands, a close by the window manager, drops of
// enzyme names. Each job runs once undisturbed and then once under each
// move, on a fresh list window of part of a plasmid: a test of its own a
// job, so that the shards of the program share them. Its result (the printed
// PDF's bytes, the image's, the exported text, the rows or the window it
// made) must be the undisturbed one; only a move that closed the job's
// window (the program's own close) may leave nothing instead. After every
// move no window was freed while the job ran, and a window of the job (the
// job's window; for a job of the list window its companions too) that the
// move was meant for neither closed nor changed its zoom, order, selection,
// scroll or tab. No move may begin inside a drawing, and no closing window
// may stay visible or listed in the Window menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/app.h"
#include "app/childwindows.h"
#include "app/confirmdialog.h"
#include "app/documentread.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "app/rangeanswer.h"
#include "core/dnaseqloader.h"
#include "core/findresultarray.h"
#include "core/search_fixtures.h"
#include "framework/application.h"
#include "framework/bevelbutton.h"
#include "framework/dragitem.h"
#include "framework/eventpump.h"
#include "framework/folderitem.h"
#include "framework/listbox.h"
#include "framework/menuitem.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/tabpanel.h"
#include "framework/uirecorder.h"
#include "imageexport/cimagepref.h"
#include "imageexport/imagetypeanswer.h"
#include "infowindow/cinfowdwpref.h"
#include "infowindow/informationwdw.h"
#include "infowindow/informationwdw_.h"
#include "listwindow/clistwindowpref.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindow_.h"
#include "orvane/closingwindows.h"
#include "orvane/threewindowsfixture.h"
#include "orvane/whenshownatlast.h"
#include "orvane/windowfacts.h"
#include "seqwindow/csequencewdwpref.h"
#include "seqwindow/seqfixture.h"
#include "seqwindow/sequencewdw.h"
#include "seqwindow/sequencewdw_.h"
#include "support/dropdelivery.h"
#include "support/pdftext.h"
#include "support/testname.h"
#include "support/yieldsweep.h"
#include "views/cgridpane.h"
#include "views/graphiclist.h"

namespace {

using testsupport::YieldSweep;

// The names of the enzymes the information window collects, two groups of
// them: enzymes that cut the plasmid a few times, an isoschizomer key among
// them.
const std::vector<std::vector<std::string>> kGroups = {{"EcoRI", "HindIII", "PstI"}, {"BamHI", "Sau3AI", "NdeI"}};

class JobsUnderMoves : public testsupport::ThreeWindowsTest {
 public:
  // Every output of a run goes into this folder, emptied before each run.
  std::string Out(const std::string& name) const { return (OutFolder() / name).string(); }
  std::filesystem::path OutFolder() const { return std::filesystem::path(folder.path().toStdString()) / "out"; }
  // A text file of enzyme names, one a line, as a file manager drops it.
  std::string NamesFile() const { return folder.filePath("names.txt").toStdString(); }
  // A document of many short records, which a selector lists.
  std::string RecordsFile() const { return folder.filePath("records.fasta").toStdString(); }
  // Every run starts from the same settings (the windows store what the
  // moves change, such as the sort order) and an empty output folder.
  void FreshRun() {
    app.PreferencesFile().Delete();
    app.loadPreferences();
    // Enzymes without a cut show no rows: rows enough, pages few.
    ListWindowPrefIn(*PreferencesTree())->SetHideZero(true);
    std::filesystem::remove_all(OutFolder());
    std::filesystem::create_directories(OutFolder());
  }
  // The bytes of every file of the output folder, with its name, the
  // folders of pages walked in name order; a PDF without the time it was
  // made.
  std::string Output() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(OutFolder()))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string bytes;
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string content(std::istreambuf_iterator<char>(in), {});
      if (file.extension() == ".pdf") {
        const size_t date = content.find("/CreationDate (");
        if (date != std::string::npos) content.erase(date, content.find(')', date) + 1 - date);
      }
      bytes += file.lexically_relative(OutFolder()).string() + ":\n" + content;
    }
    return bytes;
  }
  // The text of the printed pages, when the output is a printout.
  std::string PrintedText() const {
    std::string text;
    for (const std::string& page : testsupport::PdfPages(Out("printed.pdf"))) text += page + "\f";
    return text;
  }

  rb::UiRecorder ui;
  // The move of the run under way (none while the job runs undisturbed),
  // for the questions a job asks between its yields: the user moves there
  // too.
  std::function<void()> moveInQuestion;

 protected:
  void SetUp() override {
    testsupport::ThreeWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(folder.isValid());
    const DNASeqLoader plasmid(
        std::make_shared<rb::FolderItem>(std::string(ORVANE_TEST_DATA) + "/listwindow/plw5386.gb"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(">pLW5386\n" + plasmid.GetSequence(0).substr(0, 2000) + "\n"));
    // Enzymes that cut the plasmid (some in the groups already, which beep),
    // far apart among names of none, so that the moves come between them.
    std::ofstream names(NamesFile());
    const char* cutters[] = {"HindIII", "EcoRI", "SmaI", "PstI", "BamHI", "KpnI", "NdeI", "XbaI"};
    for (int line = 0; line < 3200; ++line) names << (line % 400 == 0 ? cutters[line / 400] : "NoSuchEnzyme") << "\n";
    std::ofstream records(RecordsFile());
    for (int r = 0; r < 5000; ++r) records << ">record " << r << "\nGAATTCAAGCTT\n";
  }
  // The list window of the plasmid's first 2,000 bases, opened as a
  // document is, its first enzyme row selected.
  ListWindow* OpenList() const {
    ListWindow* l = ListWindow_::Open_ListWindow(testsupport::ReadDocument(document.toStdString()), 0, nullptr);
    if (l) l->EnzymeList()->SetSelectedRow(0);
    return l;
  }
  QTemporaryDir folder;
  const QString document = folder.filePath("plasmid.fasta");
};

// Where two results part: the first line that differs in each.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const auto lineAt = [at](const std::string& s) {
    const size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    std::string shown;
    for (char c : s.substr(from, std::min<size_t>(s.find('\n', at) - from, 120))) {
      const auto byte = static_cast<unsigned char>(c);
      shown += byte >= 32 && byte < 127 ? std::string(1, c) : "\\x" + QByteArray(1, c).toHex().toStdString();
    }
    return "\"" + shown + "\"";
  };
  return "undisturbed " + lineAt(a) + ", under the move " + lineAt(b);
}

// ---- the jobs

using Begin = std::function<void()>;

struct Job {
  std::string name;
  // Makes ready the window that runs the job, from the list window: the
  // list window itself, a companion, or another window.
  std::function<rb::Window*(ListWindow*)> prepare;
  // Starts the job in window w, answering its dialogs; `begin` is called
  // once they are answered: the moves begin there.
  std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> run;
  // What the job made, read once it ended, from the list window (when it
  // is still open) and the job's window (when it is).
  std::function<std::string(JobsUnderMoves&, ListWindow*, rb::Window*)> result;
  // Lays out what the job finds before it runs, beside what each run
  // starts from (none: nothing more).
  std::function<void(JobsUnderMoves&)> before = {};
};

using testsupport::Choose;
using testsupport::Type;

// The shown rows of a list window: name, cut number and cuts.
std::string Rows(ListWindow* l) {
  if (l == nullptr || !l->Data().m_resultArray) return "no list";
  std::string text = l->Title() + "\n";
  for (const FindResultPtr& r : l->Data().m_resultArray->data) {
    text += r->info->GetName() + " " + std::to_string(r->score) + ":";
    for (int32_t i = 0; i < r->GetPosCount(); ++i) text += " " + std::to_string(r->GetPos(i));
    text += "\n";
  }
  return text;
}

// The rows of a list window's sequence window; "" when it has none.
std::string SequencePage(ListWindow* l) {
  auto* seq = l && l->SequenceWindow() ? dynamic_cast<SequenceWdw*>(l->SequenceWindow()->AsWindow()) : nullptr;
  if (seq == nullptr || seq->Data() == nullptr) return "";
  std::string text = seq->Title() + "\n";
  for (int32_t r = 0; r < seq->Data()->GetCount(); ++r) text += seqtest::RowText(*seq->Data(), r) + "\n";
  return text;
}

// The current group of a list window's information window and its
// fragment lengths; "" when it has none.
std::string InformationGroup(ListWindow* l) {
  auto* info =
      l && l->InformationWindow() ? dynamic_cast<InformationWdw*>(l->InformationWindow()->AsWindow()) : nullptr;
  if (info == nullptr) return "";
  std::string text = info->Title() + "\n";
  for (int32_t r = 0; r < info->Groups().Count(); ++r) text += info->Groups().RowText(r) + "\n";
  for (size_t i = 0; i < info->LengthTable().length.size(); ++i)
    text += std::to_string(info->LengthTable().length[i]) + " " + info->LengthTable().lengthStr[i] + "\n";
  return text;
}

// A selector's rows, its selection, whether it shows, and the records
// that have a list window; "" once it closed.
std::string Records(rb::Window* w) {
  auto* selector = dynamic_cast<MultiSeqSelectorWdw*>(w);
  if (selector == nullptr || selector->IsClosing()) return "";
  std::string text = selector->Title() + (selector->Visible() ? " shows\n" : " hidden\n");
  for (int32_t r = 0; r < selector->NameList()->ListCount(); ++r)
    text += selector->NameList()->List(r) + (selector->ListWindowOf(r) ? " has a list window\n" : "\n");
  return text + testsupport::WindowFacts(selector) + "\n";
}

SequenceWdw* OpenSequence(ListWindow* l) {
  l->openSequenceView();
  return dynamic_cast<SequenceWdw*>(l->SequenceWindow()->AsWindow());
}

// The information window with the two groups, on the tab given; the first
// group is current.
std::function<rb::Window*(ListWindow*)> OpenInformation(int tab) {
  return [tab](ListWindow* l) -> rb::Window* {
    l->openInformationWindow();
    auto* info = dynamic_cast<InformationWdw*>(l->InformationWindow()->AsWindow());
    for (size_t g = kGroups.size(); g-- > 0;) {
      if (g + 1 < kGroups.size()) info->Groups().NewGroup();
      for (const std::string& name : kGroups[g]) EXPECT_TRUE(info->AppendData(name)) << name;
    }
    info->Groups().SelectGroup(1);
    info->Groups().SelectRow(0);
    info->TabPanel1()->SetValue(tab);
    return info;
  };
}

// The groups of a list window's information window, the current one and
// its selected row, beside the current group's table; "" when it has none.
std::string InformationGroups(ListWindow* l) {
  const std::string group = InformationGroup(l);
  if (group.empty()) return "";
  const EnzymeGroups& groups = dynamic_cast<InformationWdw*>(l->InformationWindow()->AsWindow())->Groups();
  std::string text = group + "groups";
  for (const std::string& label : groups.Labels()) text += " " + label;
  return text + ", current " + std::to_string(groups.CurrentGroup()) + ", row " + std::to_string(groups.SelectedRow()) +
         "\n";
}

rb::Window* Self(ListWindow* l) { return l; }

// A new selector, as a document of several records makes one; it shows
// once it has listed them.
rb::Window* NewSelector(ListWindow*) { return new MultiSeqSelectorWdw(); }

std::string Files(JobsUnderMoves& t, ListWindow*, rb::Window*) { return t.Output(); }

// Runs a menu command of w at once.
std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> Command(const char* item) {
  return [item](JobsUnderMoves&, rb::Window* w, const Begin& begin) {
    begin();
    Choose(w, item);
  };
}

// Prints from w: the range dialog, when the window asks one, is answered
// with the whole sequence.
std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> Print(bool asksRange) {
  return [asksRange](JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
    t.ui.printToFile = t.Out("printed.pdf");
    if (asksRange) {
      testsupport::AnswerRange(true);
      QTimer::singleShot(0, begin);
    } else {
      begin();
    }
    Choose(w, "FilePrint");
  };
}

std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> PrintWithoutMap() {
  return [](JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
    t.ui.printToFile = t.Out("printed.pdf");
    begin();
    Choose(w, "FilePrintWithoutMap");
  };
}

// Saves w's image as bitmap pages of PNG.
void SaveImage(JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
  testsupport::AnswerImageType(testsupport::ImageKind::kLowBitmap, true);
  QTimer::singleShot(0, begin);
  t.ui.fileAnswers.push_back(rb::FolderItem(t.Out("image.png")));
  Choose(w, "FileSaveAsImage");
}

// A file where the image is saved.
void EarlierImageFile(JobsUnderMoves& t) { std::ofstream(t.Out("image.png")) << "an earlier file"; }

// Saves w's image over that file: the save, once it has laid its pages out,
// asks whether their folder may replace the file. The question runs inside
// the job, between its yields: the moves begin there, the user makes the
// run's move in it and answers yes, and the moves go on while the pages are
// written.
void SaveImageOverAFile(JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
  const auto looking = std::make_shared<bool>(true);
  testsupport::WhenShownAtLast<ConfirmDialog>(
      [&t, begin](ConfirmDialog& question) {
        QPointer<ConfirmDialog> asking = &question;
        begin();
        if (t.moveInQuestion) t.moveInQuestion();
        if (asking) asking->OKBtn()->Push();
      },
      looking);
  SaveImage(t, w, [] {});
  EXPECT_FALSE(*looking) << "the save asked nothing";
  *looking = false;
}

// Saves w's text through the menu item given.
std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> SaveText(const char* item) {
  return [item](JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
    t.ui.fileAnswers.push_back(rb::FolderItem(t.Out("text.txt")));
    begin();
    Choose(w, item);
  };
}

// Drops on the middle of an information window's enzyme list what the
// mime data holds, as Qt delivers a drop.
void DropOnEnzymeList(rb::Window* w, const QMimeData& mime) {
  if (auto* info = dynamic_cast<InformationWdw*>(w))
    testsupport::DeliverDrop(info->EnzymeList(), info->EnzymeList()->rect().center(), mime);
}

// What a drag of row `row` of the list window's enzyme list carries.
std::unique_ptr<QMimeData> RowDrag(ListWindow* l, int row) {
  rb::DragItem drag;
  if (!l->EnzymeList()->OnDragRow || !l->EnzymeList()->OnDragRow(drag, row)) return nullptr;
  return std::unique_ptr<QMimeData>(drag.ToMimeData());
}

// What a file manager's drag of a file carries.
std::unique_ptr<QMimeData> FileDrag(const std::string& path) {
  auto mime = std::make_unique<QMimeData>();
  mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  mime->setText(QString::fromStdString(path));
  return mime;
}

// Drops on the information window w the row of its list window's enzyme
// list given.
std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> DropRow(int row) {
  return [row](JobsUnderMoves&, rb::Window* w, const Begin& begin) {
    auto* info = dynamic_cast<InformationWdw*>(w);
    const std::unique_ptr<QMimeData> mime = RowDrag(dynamic_cast<ListWindow*>(info->Owner()), row);
    ASSERT_TRUE(mime);
    begin();
    DropOnEnzymeList(w, *mime);
  };
}

void DropNames(JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
  begin();
  DropOnEnzymeList(w, *FileDrag(t.NamesFile()));
}

// Uses a control of the information window w at once, as the user does.
std::function<void(JobsUnderMoves&, rb::Window*, const Begin&)> UseControl(std::function<void(InformationWdw&)> use) {
  return [use](JobsUnderMoves&, rb::Window* w, const Begin& begin) {
    begin();
    use(*dynamic_cast<InformationWdw*>(w));
  };
}

// Lists the records of the many-record document in selector w.
void ListRecords(JobsUnderMoves& t, rb::Window* w, const Begin& begin) {
  // Reading the document yields too, before the selector has it.
  const auto loader = testsupport::ReadDocument(t.RecordsFile());
  begin();
  dynamic_cast<MultiSeqSelectorWdw*>(w)->Open(loader);
}

std::vector<Job> Jobs() {
  const auto rows = [](JobsUnderMoves&, ListWindow* l, rb::Window*) { return Rows(l); };
  const auto filesAndRows = [](JobsUnderMoves& t, ListWindow* l, rb::Window*) { return t.Output() + Rows(l); };
  const auto group = [](JobsUnderMoves&, ListWindow* l, rb::Window*) { return InformationGroup(l); };
  const auto groups = [](JobsUnderMoves&, ListWindow* l, rb::Window*) { return InformationGroups(l); };
  const auto sequence = [](ListWindow* l) -> rb::Window* { return OpenSequence(l); };
  std::vector<Job> jobs = {
      {"list: search (Sequence > Reverse)", Self, Command("SequenceReverse"), rows},
      {"list: sort (View > Sort)", Self,
       [](JobsUnderMoves&, rb::Window* w, const Begin& begin) {
         begin();
         // The order in force is stored for later windows: sort another way.
         Choose(w, dynamic_cast<ListWindow*>(w)->Data().sortType == 3 ? "SortName" : "SortMap");
       },
       rows},
      {"list: print with the map", Self, Print(true), Files},
      {"list: print without the map", Self, PrintWithoutMap(), filesAndRows},
      {"list: text", Self, SaveText("FileSaveAsText"), Files},
      {"list: text without the map", Self, SaveText("FileSaveAsTextWithoutMap"), filesAndRows},
      {"list: image", Self, SaveImage, Files},
      {"sequence: open", Self, Command("WindowSequenceView"),
       [](JobsUnderMoves&, ListWindow* l, rb::Window*) { return SequencePage(l); }},
      {"information: open", Self, Command("WindowInformation"), group},
      {"sequence: print", sequence, Print(true), Files},
      {"sequence: image", sequence, SaveImage, Files},
      {"sequence: image over a file of its name", sequence, SaveImageOverAFile, Files, EarlierImageFile},
      {"information: drop of a list row", OpenInformation(InformationWdw::kLengthTab), DropRow(1), group},
      {"information: drop of a file of names", OpenInformation(InformationWdw::kLengthTab), DropNames, group},
      // The group controls load a group by name, or remake its fragment
      // lengths or the selected enzyme's details (an isoschizomer key's).
      {"information: choosing a group in the popup", OpenInformation(InformationWdw::kLengthTab),
       UseControl([](InformationWdw& i) { QTest::keyClick(i.GroupPopup(), Qt::Key_Up); }), groups},
      {"information: DEL of a group", OpenInformation(InformationWdw::kLengthTab), UseControl([](InformationWdw& i) {
         QTest::mouseClick(i.DelGroupBtn(), Qt::LeftButton, Qt::NoModifier, i.DelGroupBtn()->rect().center());
       }),
       groups},
      {"information: Delete in the enzyme list", OpenInformation(InformationWdw::kLengthTab),
       UseControl([](InformationWdw& i) { QTest::keyClick(i.EnzymeList(), Qt::Key_Delete); }), groups},
      {"information: Edit > Clear", OpenInformation(InformationWdw::kLengthTab), Command("EditClear"), groups},
      {"selector: listing the records", NewSelector, ListRecords,
       [](JobsUnderMoves&, ListWindow*, rb::Window* w) { return Records(w); }},
  };
  const char* tabs[] = {"enzyme information", "lengths", "map"};
  for (int tab : {InformationWdw::kEnzymeTab, InformationWdw::kLengthTab, InformationWdw::kMapTab}) {
    jobs.push_back({std::string("information: print of the ") + tabs[tab], OpenInformation(tab), Print(false), Files});
    jobs.push_back({std::string("information: image of the ") + tabs[tab], OpenInformation(tab), SaveImage, Files});
    if (tab == InformationWdw::kMapTab) continue;
    jobs.push_back({std::string("information: text of the ") + tabs[tab], OpenInformation(tab),
                    SaveText("FileSaveAsText"), Files});
  }
  return jobs;
}

// ---- the moves

// A move that takes turns among steps, one step a yield.
YieldSweep::Move Turns(const std::string& name, std::vector<std::function<void()>> steps) {
  return {name, [steps, turn = size_t(0)]() mutable { steps[turn++ % steps.size()](); }};
}

void ClickMiddle(QWidget* w) {
  if (w) QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A click on row `row` of a graphic list (when it is in view).
void ClickRow(GraphicList* list, int row, bool twice = false) {
  if (!list || row < list->GetYposition()) return;
  const QPoint at(list->width() / 2, (row - list->GetYposition()) * list->mRowHeight + list->mRowHeight / 2);
  if (at.y() >= list->height()) return;
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, at);
  if (twice) QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, at);
}

// The controls of w a user clicks: for the sequence window its view (a
// click on a label selects the label's enzyme), for the information window
// its enzyme list, tabs, group popup and buttons, for a selector its list
// (a double-click opens a record) and its Open button.
std::vector<std::function<void()>> OwnControls(rb::Window* w) {
  if (auto* seq = dynamic_cast<SequenceWdw*>(w)) {
    QPointer<CGridPane> pane = seq->GridPane();
    return {[pane] {
      if (pane) QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, QPoint(pane->width() / 3, 30));
    }};
  }
  if (auto* info = dynamic_cast<InformationWdw*>(w)) {
    QPointer<InformationWdw> p = info;
    return {[p] {
              if (!p || p->EnzymeList()->topLevelItemCount() == 0) return;
              const QRect row = p->EnzymeList()->visualItemRect(p->EnzymeList()->topLevelItem(0));
              QTest::mouseClick(p->EnzymeList()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
            },
            [p] {
              if (!p) return;
              auto* tabs = p->TabPanel1()->findChild<QTabBar*>();
              QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                tabs->tabRect((tabs->currentIndex() + 1) % tabs->count()).center());
            },
            [p] {
              if (p) QTest::keyClick(p->GroupPopup(), Qt::Key_Up);
            },
            [p] {
              if (p) ClickMiddle(p->NewGroupBtn());
            },
            [p] {
              if (p) ClickMiddle(p->DelGroupBtn());
            }};
  }
  if (auto* selector = dynamic_cast<MultiSeqSelectorWdw*>(w)) {
    QPointer<MultiSeqSelectorWdw> p = selector;
    return {[p] {
              if (!p || p->NameList()->topLevelItemCount() < 2) return;
              const QRect row = p->NameList()->visualItemRect(p->NameList()->topLevelItem(1));
              QTest::mouseDClick(p->NameList()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
            },
            [p] {
              if (p) ClickMiddle(p->OpenBtn());
            }};
  }
  return {};
}

// The commands of w that open no dialog.
std::vector<std::function<void()>> Commands(rb::Window* w) {
  QPointer<rb::Window> p = w;
  const auto choose = [p](const char* item) {
    return [p, item] {
      if (p) Choose(p, item);
    };
  };
  const auto type = [p](Qt::Key key) {
    return [p, key] {
      if (p) Type(p, key);
    };
  };
  // Those that search again, and so close the companions, come last.
  if (dynamic_cast<ListWindow*>(w))
    return {choose("SequenceAddMarkerbyEnzyme"),
            choose("ViewHideZero"),
            choose("SortMap"),
            choose("ViewPackIsoschizomers"),
            choose("EditAddtoInformation"),
            type(Qt::Key_E),
            type(Qt::Key_I),
            choose("SortCount"),
            choose("SequenceCircular"),
            choose("SequenceReverse"),
            choose("SequenceLinear")};
  if (dynamic_cast<SequenceWdw*>(w)) return {type(Qt::Key_2), type(Qt::Key_3), type(Qt::Key_1)};
  if (dynamic_cast<InformationWdw*>(w)) return {choose("EditClear"), choose("EditCopy")};
  return {choose("FileClose")};
}

// The windows a move's events are meant for.
enum class Aim {
  kNoInput,  // a repaint or a resize, which every window takes
  kListWindow,
  kJobsWindow,
  kListAndJobsWindow,
  kCompanions,
  kInformationWindow,
};

struct MoveKind {
  const char* name;
  // The move on the list window l while window job runs a job.
  std::function<YieldSweep::Move(ListWindow* l, rb::Window* job)> make;
  Aim aim;
  // A move on the job's window alone: for a job of the list window it is
  // one of the list window's moves, made already.
  bool companionJobsOnly = false;
};

std::vector<MoveKind> Moves(const std::string& namesFile) {
  const auto both = [](ListWindow* l, rb::Window* job) {
    std::vector<QPointer<rb::Window>> windows = {l};
    if (job != l) windows.emplace_back(job);
    return windows;
  };
  return {
      {"repaint",
       [](ListWindow* l, rb::Window* job) {
         const YieldSweep::Move list = YieldSweep::Repaint(l), own = YieldSweep::Repaint(job);
         return YieldSweep::Move{"repaint", [list, own] {
                                   list.run();
                                   own.run();
                                 }};
       },
       Aim::kNoInput},
      {"wheel",
       [](ListWindow* l, rb::Window* job) {
         std::vector<std::function<void()>> steps = {YieldSweep::Wheel(l->MapList(), 2).run,
                                                     YieldSweep::Wheel(l->MapList(), -1).run};
         if (auto* seq = dynamic_cast<SequenceWdw*>(job)) {
           steps.push_back(YieldSweep::Wheel(seq->GridPane(), 3).run);
           steps.push_back(YieldSweep::Wheel(seq->GridPane(), -1).run);
         }
         if (auto* info = dynamic_cast<InformationWdw*>(job)) {
           steps.push_back(YieldSweep::Wheel(info->InfoPane(), 2).run);
           steps.push_back(YieldSweep::Wheel(info->EnzymeInfo(), 2).run);
         }
         return Turns("wheel", steps);
       },
       Aim::kListAndJobsWindow},
      {"resize",
       [both](ListWindow* l, rb::Window* job) {
         std::vector<std::function<void()>> steps;
         for (const QPointer<rb::Window>& w : both(l, job)) {
           const QSize size = w->size();
           steps.push_back(YieldSweep::Resize(w, size + QSize(300, 120), size).run);
         }
         return Turns("resize", {[steps] {
                        for (const auto& step : steps) step();
                      }});
       },
       Aim::kNoInput},
      {"clicks on the list window's column titles and zoom buttons",
       [](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         const auto click = [p](rb::BevelButton* (ListWindow::*button)() const) {
           return [p, button] {
             if (p) ClickMiddle((p->*button)());
           };
         };
         return Turns("click a title or zoom button", {click(&ListWindow::EnzymeCTitle), click(&ListWindow::ToLargeBtn),
                                                       click(&ListWindow::CountCTitle), click(&ListWindow::ToLargeBtn),
                                                       click(&ListWindow::MapCTitle), click(&ListWindow::ToSmallBtn)});
       },
       Aim::kListWindow},
      {"clicks on the list window's lists",
       [](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         return Turns("click a list row", {[p] {
                                             if (p) ClickRow(p->EnzymeList(), 1);
                                           },
                                           [p] {
                                             if (p) ClickRow(p->MapList(), 2);
                                           },
                                           [p] {
                                             if (p) ClickRow(p->EnzymeList(), 3, true);
                                           },
                                           [p] {
                                             if (p) ClickRow(p->MapList(), 0, true);
                                           }});
       },
       Aim::kListWindow},
      {"clicks on the job's window's own controls",
       [](ListWindow*, rb::Window* job) {
         std::vector<std::function<void()>> steps = OwnControls(job);
         if (steps.empty()) steps.push_back([] {});
         return Turns("click a control of the job's window", steps);
       },
       Aim::kJobsWindow, true},
      {"drops on the information window's enzyme list",
       [namesFile](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         const auto information = [p]() -> rb::Window* {
           return p && p->InformationWindow() ? p->InformationWindow()->AsWindow() : nullptr;
         };
         return Turns("drop on the information window",
                      {[p, information] {
                         if (!p) return;
                         if (auto mime = RowDrag(p, 2)) DropOnEnzymeList(information(), *mime);
                       },
                       [namesFile, information] { DropOnEnzymeList(information(), *FileDrag(namesFile)); }});
       },
       Aim::kInformationWindow},
      {"Ctrl+W in the list window",
       [](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         return YieldSweep::Move{"Ctrl+W in the list window", [p] {
                                   if (p) Type(p, Qt::Key_W);
                                 }};
       },
       Aim::kListWindow},
      {"Ctrl+W in the job's window",
       [](ListWindow*, rb::Window* job) {
         QPointer<rb::Window> p = job;
         return YieldSweep::Move{"Ctrl+W in the job's window", [p] {
                                   if (p) Type(p, Qt::Key_W);
                                 }};
       },
       Aim::kJobsWindow, true},
      {"Ctrl+W in the list window's companions",
       [](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         return YieldSweep::Move{"Ctrl+W in the companions", [p] {
                                   for (QPointer<rb::Window> w :
                                        {p && p->SequenceWindow() ? p->SequenceWindow()->AsWindow() : nullptr,
                                         p && p->InformationWindow() ? p->InformationWindow()->AsWindow() : nullptr})
                                     if (w) Type(w, Qt::Key_W);
                                 }};
       },
       Aim::kCompanions},
      {"the list window's commands", [](ListWindow* l, rb::Window*) { return Turns("a list command", Commands(l)); },
       Aim::kListWindow},
      {"the job's window's commands",
       [](ListWindow*, rb::Window* job) { return Turns("a command of the job's window", Commands(job)); },
       Aim::kJobsWindow, true},
      {"the window manager closes the list window",
       [](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         return YieldSweep::Move{"close the list window", [p] {
                                   if (p) p->close();
                                 }};
       },
       Aim::kListWindow},
      {"the window manager closes the job's window",
       [](ListWindow*, rb::Window* job) {
         QPointer<rb::Window> p = job;
         return YieldSweep::Move{"close the job's window", [p] {
                                   if (p) p->close();
                                 }};
       },
       Aim::kJobsWindow, true},
      // The user's closes wait for the job; the program's go on (a selector
      // that closes its list windows, a quit), companions and all.
      {"the program closes the list window",
       [](ListWindow* l, rb::Window*) {
         QPointer<ListWindow> p = l;
         return YieldSweep::Move{"the program closes the list window", [p] {
                                   if (p) p->Close();
                                 }};
       },
       Aim::kNoInput},
  };
}

// ---- the windows of a job, watched move by move

// Around every move it reads the windows of the job: the job's window and,
// for a job of the list window, its companions, which wait out its jobs.
// No window may be freed while the job runs, and a window of the job that
// the move was meant for may neither close (the user's close is refused)
// nor change (nothing of the user's reaches it). One the move was not meant
// for may close with its list window (the program's own close goes on).
class JobWatch {
 public:
  JobWatch(ListWindow* l, rb::Window* job) : list_(l), job_(job) {
    Remember(l);
    Remember(job);
  }

  YieldSweep::Move Watched(Aim aim, YieldSweep::Move move) {
    return {move.name, [this, aim, move] { WatchOver(aim, move); }};
  }
  // Once the job has ended: no window of it was freed meanwhile (they are
  // freed once no job runs, at the next turn of the event loop).
  void JobEnded() { ReportFreed("the job"); }

 private:
  struct Before {
    QPointer<rb::Window> window;
    std::string title;
    std::string facts;
    bool meant;
  };

  std::vector<rb::Window*> JobsWindows() const {
    std::vector<rb::Window*> windows = {job_};
    if (job_ == list_ && list_) {
      if (list_->SequenceWindow()) windows.push_back(list_->SequenceWindow()->AsWindow());
      if (list_->InformationWindow()) windows.push_back(list_->InformationWindow()->AsWindow());
    }
    return windows;
  }
  std::vector<rb::Window*> MeantFor(Aim aim) const {
    const auto companion = [this](bool sequence) -> rb::Window* {
      if (!list_) return nullptr;
      if (sequence) return list_->SequenceWindow() ? list_->SequenceWindow()->AsWindow() : nullptr;
      return list_->InformationWindow() ? list_->InformationWindow()->AsWindow() : nullptr;
    };
    switch (aim) {
      case Aim::kNoInput:
        return {};
      case Aim::kListWindow:
        return {list_};
      case Aim::kJobsWindow:
        return {job_};
      case Aim::kListAndJobsWindow:
        return {list_, job_};
      case Aim::kCompanions:
        return {companion(true), companion(false)};
      case Aim::kInformationWindow:
        return {companion(false)};
    }
    return {};
  }
  // Told at once: the job may go on to read a window freed under it.
  static void Fault(const std::string& what) { ADD_FAILURE() << what; }
  // Every window seen in the job that has been freed, once.
  void ReportFreed(const std::string& when) {
    for (const auto& [window, title] : seen_)
      if (!window) Fault(when + ": " + title + " was freed while the job ran");
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [](const auto& seen) { return seen.first.isNull(); }),
                seen_.end());
  }
  void Remember(rb::Window* w) {
    if (w == nullptr) return;
    for (const auto& [window, title] : seen_)
      if (window == w) return;
    seen_.emplace_back(w, w->Title());
  }

  void WatchOver(Aim aim, const YieldSweep::Move& move) {
    const std::vector<rb::Window*> meant = MeantFor(aim);
    std::vector<Before> before;
    for (rb::Window* w : JobsWindows()) {
      if (w == nullptr || w->IsClosing()) continue;
      Remember(w);
      before.push_back(
          {w, w->Title(), testsupport::WindowFacts(w), std::find(meant.begin(), meant.end(), w) != meant.end()});
    }
    move.run();
    rb::DeliverPendingEvents();
    ReportFreed(move.name);
    for (const Before& b : before) {
      if (!b.window || !b.meant) continue;
      if (b.window->IsClosing()) {
        Fault(move.name + ": " + b.title + " closed in its job");
      } else if (const std::string facts = testsupport::WindowFacts(b.window); facts != b.facts) {
        Fault(move.name + ": reached " + b.title + " in its job: " + b.facts + " became " + facts);
      }
    }
  }

  QPointer<ListWindow> list_;
  QPointer<rb::Window> job_;
  std::vector<std::pair<QPointer<rb::Window>, std::string>> seen_;
};

// ---- the sweep: one test a job, under every move in turn

std::string NameOf(const ::testing::TestParamInfo<size_t>& info) {
  return testsupport::TestNameOf({Jobs()[info.param].name});
}

class LongJob : public JobsUnderMoves, public ::testing::WithParamInterface<size_t> {
 protected:
  // A fresh run: its list window l and the window w made ready for the job.
  void Prepare(const Job& job, QPointer<ListWindow>& l, QPointer<rb::Window>& w) {
    FreshRun();
    if (job.before) job.before(*this);
    l = OpenList();
    ASSERT_TRUE(l);
    w = job.prepare(l);
    ASSERT_TRUE(w);
  }
};

// JOBSWEEP_MOVE, when set, keeps the moves whose names hold it: one pair
// at a time, beside a filter of the job's test, while looking into a fault.
TEST_P(LongJob, GivesItsUndisturbedResultUnderEveryMove) {
  const Job job = Jobs()[GetParam()];
  std::string alone, alonePrinted;
  bool inListWindow = false;
  {
    QPointer<ListWindow> l;
    QPointer<rb::Window> w;
    Prepare(job, l, w);
    if (HasFatalFailure()) return;
    inListWindow = w == l;
    job.run(*this, w, [] {});
    alone = job.result(*this, l, w);
    alonePrinted = PrintedText();
    CloseAll();
  }
  ASSERT_NE(alone, "");
  for (const MoveKind& kind : Moves(NamesFile())) {
    if (kind.companionJobsOnly && inListWindow) continue;
    if (getenv("JOBSWEEP_MOVE") && std::string(kind.name).find(getenv("JOBSWEEP_MOVE")) == std::string::npos) continue;
    SCOPED_TRACE(kind.name);
    QPointer<ListWindow> l;
    QPointer<rb::Window> w;
    Prepare(job, l, w);
    if (HasFatalFailure()) return;
    const std::string untouched = job.result(*this, l, w);
    JobWatch watch(l, w);
    YieldSweep sweep(w, {watch.Watched(kind.aim, kind.make(l, w))});
    moveInQuestion = watch.Watched(kind.aim, kind.make(l, w)).run;
    sweep.Stop();
    job.run(*this, w, [&sweep] { sweep.Resume(); });
    sweep.Stop();
    moveInQuestion = nullptr;
    watch.JobEnded();
    EXPECT_GT(sweep.MovesMade(), 0) << "the job never yielded";
    EXPECT_EQ(sweep.Faults(), std::vector<std::string>());
    const std::string result = job.result(*this, l, w);
    // Only a move that closed the job's window (the program's close) may
    // have stopped it: it then leaves nothing, or what it found.
    const bool stopped = (result.empty() || result == untouched) && (!w || w->IsClosing());
    if (!stopped && result != alone) {
      ADD_FAILURE() << "the move changed the result: "
                    << (alonePrinted.empty() ? FirstDifference(alone, result)
                                             : FirstDifference(alonePrinted, PrintedText()));
    }
    testsupport::ExpectNoClosingWindowShownOrListed();
    CloseAll();
    testsupport::ExpectNoClosingWindowShownOrListed();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLongJob, LongJob, ::testing::Range<size_t>(0, Jobs().size()), NameOf);

}  // namespace
