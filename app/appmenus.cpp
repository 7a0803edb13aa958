// App: the Window and Help menus and document opening.
#include <QUrl>

#include "app/app.h"
#include "app/cwindowmenu.h"
#include "app/filetypes1.h"
#include "app/listwindowopener.h"
#include "app/menu.h"
#include "app/multiseqselectorwdw.h"
#include "app/savefailuremessage.h"
#include "core/cclipboardfile.h"
#include "core/dnaseqloader.h"
#include "core/enzymearray.h"
#include "framework/job.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/uiseam.h"

namespace {

// A link's address as a message shows it: whole unless it is longer than a
// message box can hold on the screen.
constexpr int kShownAddressCharacters = 2000;

// Help links open in the browser only when they are web addresses: a
// catalogue must not be able to start a program or open a local file.
bool IsWebAddress(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && !parsed.host().isEmpty() && (scheme == "http" || scheme == "https");
}

}  // namespace

// ---- the Window menu

bool App::AddWindowToMenu(rb::Window* w) {
  if (!wdwMenu || w == nullptr) return false;
  const bool added = wdwMenu->AddWindow(w);
  UpdateApplicationWindow();
  return added;
}

bool App::RemoveWindowFromMenu(rb::Window* w) {
  if (!wdwMenu) return false;
  const bool removed = wdwMenu->RemoveWindow(w);
  UpdateApplicationWindow();
  return removed;
}

bool App::_WindowMenu_Action(int32_t index) {
  if (wdwMenu) wdwMenu->SelectMenu(index);
  return false;
}

// ---- the Help menu

void App::SetupHelpMenu() {
  const int32_t n = mEnzymeArray ? mEnzymeArray->GetURLCount() : 0;
  rb::MenuItem* head = Menu::Item("HelpURLMenu", 0);
  if (head == nullptr) return;
  if (n == 0) {
    head->SetVisible(false);
    return;
  }
  const std::vector<rb::MenuItem*> members = Menu::ListMembers("HelpURLMenu", n);
  std::string title, url;
  for (int32_t i = 0; i < n; ++i) {
    mEnzymeArray->GetURL(i, title, url);
    members[static_cast<size_t>(i)]->SetText(title);
    rb::YieldToScheduler();
  }
}

bool App::_HelpURLMenu_Action(int32_t index) {
  std::string title, url;
  if (mEnzymeArray) mEnzymeArray->GetURL(index, title, url);
  if (!IsWebAddress(url)) {
    rb::Beep();
    return false;
  }
  // Without a browser nothing shows: the user is given the address to open
  // by hand.
  if (!rb::ShowURL(url))
    rb::MsgBox("No web browser could be opened for this link:\n" + rb::Shortened(url, kShownAddressCharacters));
  return false;
}

// ---- document opening

bool App::_FileOpen_Action() {
  const rb::FolderItem chosen = rb::Ui().OpenFileDialog("", FileTypes1::AnyFiles().Name());
  if (!chosen.Path().empty()) OpenDocument(std::make_shared<rb::FolderItem>(chosen));
  return false;
}

bool App::_FileNew_Action() {
  OpenDocument(std::make_shared<CClipboardFile>());
  return false;
}

// Reading the file yields, its length that of the genome: the opening runs
// as a job, of no window, since none is the file's yet.
void App::Event_OpenDocument(const std::shared_ptr<rb::FolderItem>& item) {
  const rb::Job opening(nullptr);
  auto loader = std::make_shared<DNASeqLoader>(item);
  const int32_t n = loader->GetCount();
  if (n > 1) {
    auto* selector = new MultiSeqSelectorWdw();
    selector->Open(loader);
    if (!AddWindowToMenu(selector)) rb::Beep();
  } else if (n == 1) {
    OpenListWindow(loader, 0, nullptr);
  } else {
    // The second line tells why: what kept the file from being read, else
    // that no sequence was found in it.
    const std::string& failure = loader->GetFailure();
    rb::MsgBox(ShownName(item->Name()) + " can not load!!\n" +
               (failure.empty() ? std::string("no sequence found") : failure));
  }
}
