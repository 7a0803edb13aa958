// PrintJob: one print job of a document window, and the rules that the
// printing of every window keeps:
// - A stored page setup that asks for the printer's maximum resolution
//   (-1) is read at 72 dots per inch (TakeStoredSetup). Learning the real
//   maximum would mean opening the printer, and a job opened and released
//   only for that prints a blank sheet.
// - A page break comes before every drawn page but the first, so that a
//   chosen page range starts on the first sheet.
// - A job that drew no page (no rows, a page range past the last page) is
//   aborted when it ends, never released: a released empty job still
//   prints one sheet.
// - The pages chosen in the print dialog (a range, or a list of pages and
//   ranges) print those of them that the printout has, in page order; a
//   choice wholly past the last page prints nothing and tells the user how
//   many pages the printout has ("The printout has 27,863 pages.").
//   Left at all pages, an empty printout prints nothing and says nothing.
// - A page too small for one row or line prints nothing: the job is
//   aborted, with a beep and "The page is too small to print."
//   (RefuseSmallPage).
// - Every page carries one header: the window title with "(page/count)"
//   centred, the date at the right (DrawHeader).
// - A job is named by the title its page header prints, so the print queue
//   and a PDF's title show which window it came from.
// - The print runs under the program's progress window, which shows once
//   the print lasts, also while its printout is laid out ("Printing...",
//   then the pages printed of all chosen). The print stops when the user
//   asks it there (Escape, its close button, an Escape given to a window
//   the job holds), from the input that starts the command (PrintCommand):
//   a stop asked as the command's dialogs close is kept, and the print
//   ends before its next dialog or message, with no bell; asked as the
//   printout is laid out, it stops before its first page, else after the
//   page it is asked on. The job is aborted then, so a print to a file
//   leaves no file and what was there stays as it was, and a print to a
//   queue ends its job. Once the last page is drawn the print is done: a
//   stop asked from then on is refused with a bell, as is a close of any
//   window while the print runs (rb::Job). A PrintJob is made inside its
//   window's rb::Job, from the PrintCommand made there. The window never
//   shows over a message the print waits on (ProgressWindow).
// - A print to a PDF file that cannot be written or put in place (a folder
//   that refuses it or is gone, a full disk) ends at the page it fails on,
//   leaves the file as it was and tells the user why, as a failed save does
//   ("The file NAME could not be saved." and the reason); where the folder
//   takes no new file but the file may be written, the PDF is written in
//   place through the temporary folder (rb::PdfSpool), and a failure there
//   names that folder ("The temporary folder FOLDER could not be
//   written.") before the reason.
// - The pages yield one by one (PrintPages), so the windows repaint and
//   the user's input is answered as they print.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/stoppablecommand.h"

class ProgressWindow;

namespace rb {
class Graphics;
class PrinterGraphics;
class PrinterSetup;
class Window;
}  // namespace rb

// One print command of a window: a StoppableCommand whose progress window
// says "Printing...". The PrintJob made from it takes it over.
class PrintCommand : public StoppableCommand {
 public:
  // A print of `window`'s (null: of no window).
  explicit PrintCommand(rb::Window* window);
};

class PrintJob {
 public:
  // Gives the stored setup string (when not empty) to setup; a maximum
  // resolution of -1 then becomes 72 both ways. No printer is opened.
  static void TakeStoredSetup(rb::PrinterSetup& setup, const std::string& stored);

  // Takes over the printer graphics a print dialog gave and names the job
  // `title`: the title its pages' header prints. The job is `command`'s,
  // whose progress window shows its pages and which it stops by.
  PrintJob(std::unique_ptr<rb::PrinterGraphics> printer, const std::string& title, PrintCommand& command);
  // Finishes the job.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The printer's surface; null once the job has finished.
  rb::Graphics* Graphics() const;
  // Prints the pages chosen in the print dialog of a printout of pageCount
  // pages, those of them the printout has, in page order, each once:
  // drawPage(page) (counted from 0) draws each on a page started for it,
  // and the job yields after it. Pages chosen wholly past the last page tell
  // the user how many pages the printout has. Then the job ends: released
  // to the printer when it drew a page and was not stopped, aborted
  // otherwise. True when every chosen page printed; false when there was
  // none to print, the user stopped the print or its PDF failed.
  bool PrintPages(int pageCount, const std::function<void(int page)>& drawPage);
  // Ends the job: released to the printer when a page was started,
  // aborted otherwise; a PDF that failed is told. Does nothing the second
  // time.
  void Finish();
  // Aborts the job, beeps and says the page is too small to print; a print
  // the user asked to stop ends with neither.
  void RefuseSmallPage();

  // The text height of the title: the default system font at Int(12 x
  // scale). Leaves g in that font.
  static int HeaderLineHeight(rb::Graphics& g, double scale);
  // The header band of a page: twice the title's text height. Leaves g in
  // the title's font.
  static int HeaderHeight(rb::Graphics& g, double scale);
  // Draws the header of page (counted from 0) of pageCount on g: title +
  // " (page/count)" in the default system font at Int(12 x scale), centred,
  // its baseline halfway down the band plus half a line; the date at
  // Int(10 x scale), ending one "/" short of the right edge, its baseline
  // one line down.
  static void DrawHeader(rb::Graphics& g, const std::string& title, int page, int pageCount, double scale);
  // The same header with the title's baseline at `baseline`, for a window
  // whose header band is of another height.
  static void DrawHeaderAt(rb::Graphics& g, const std::string& title, int page, int pageCount, double scale,
                           int baseline);

 private:
  // Draws the chosen pages; true when every one was drawn, false when none
  // was chosen, the user stopped the print or its PDF failed.
  bool printChosenPages(int pageCount, const std::function<void(int page)>& drawPage);
  // Whether a page chosen in the print dialog lies within the printout's
  // pageCount pages; tells the user how many there are when none does.
  bool hasChosenPages(int pageCount);
  // The chosen pages within the printout's pageCount pages.
  int chosenPages(int pageCount) const;
  // Starts a page to draw: a new sheet for every page after the first.
  void startPage();
  // The pages printed so far of all chosen, on the progress window.
  void showProgress(int printed, int chosen);
  // Ends the job: released when `release` and a page was started, else
  // aborted, so that nothing more reaches the printer and a file is left
  // as it was. A PDF that failed is told. True when released and written.
  bool end(bool release);
  // Hides the progress window now and closes it once no job runs.
  void dismissProgress();

  std::unique_ptr<rb::PrinterGraphics> printer_;
  int pagesStarted_ = 0;
  PrintCommand& command_;
};
