/*
 * Turns one record of a sequence loader into a searched and visible list window, checking the
 * record before any window is built, and hands the application shell an adapter through which it
 * reaches that opener.
 */
#include "listwindow/listwindow_.h"

#include "app/app.h"
#include "app/listwindowopener.h"
#include "app/multiseqselectorwdw.h"
#include "app/savefailuremessage.h"
#include "core/dnaseqloader.h"
#include "core/dnasequence.h"
#include "framework/job.h"
#include "framework/uiseam.h"
#include "listwindow/listwindow.h"

namespace ListWindow_ {

ListWindow* Open_ListWindow(const std::shared_ptr<DNASeqLoader>& loader, int32_t index, MultiSeqSelectorWdw* selector) {
  if (!loader || index < 0 || index >= loader->GetCount()) return nullptr;
  // Reading the record yields: a job of the selector that asks for it.
  const rb::Job job(selector);
  const std::string text = loader->GetSequence(index);
  if (text.empty()) {
    rb::Beep();
    rb::MsgBox("ERROR: " + ShownName(loader->GetName(index)) + " has zero sequence.");
    return nullptr;
  }
  auto* window = new ListWindow();
  // The search runs while the window is still hidden, so it first appears with its rows in place.
  window->setSequence(std::make_shared<DNASequence>(text, loader->GetName(index)), selector);
  // A window that the menu does not take is still shown and returned, after a beep.
  if (TheApp() && !TheApp()->AddWindowToMenu(window)) rb::Beep();
  window->Show();
  return window;
}

namespace {
rb::Window* OpenForApp(const std::shared_ptr<DNASeqLoader>& loader, int32_t index, MultiSeqSelectorWdw* selector) {
  return ListWindow_::Open_ListWindow(loader, index, selector);
}
}  // namespace

void InstallInApp() { SetOpenListWindow(&OpenForApp); }

}  // namespace ListWindow_
