// The list window's text exports: "Save As Text..." writes the shown rows
// with their cut positions; "Save As Text Without Map..." writes the rows
// twice, in name order and in map order, re-sorting the window for each
// list and back to its own order afterwards, whatever became of the save.
#include "app/textexport.h"
#include "framework/textstream.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "listwindow/resulttext.h"

bool ListWindow::_FileSaveAsText_Action() {
  if (!m_data.m_resultArray || refusedWhileBusy()) return true;
  const rb::FolderItem file = TextExport::AskFile(GetName(), "_Map");
  if (file.Path().empty()) return true;
  LongJob job(*this);
  TextExport::Save(file, [this](rb::TextOutputStream& out) {
    const FindResultArray& results = *m_data.m_resultArray;
    ResultText::WriteWithMap(out, results, ResultText::ExportedRows(results, m_data.hideZero), GetSeqLength(),
                             m_data.circular);
  });
  return true;
}

bool ListWindow::_FileSaveAsTextWithoutMap_Action() {
  if (!m_data.m_resultArray || refusedWhileBusy()) return true;
  const rb::FolderItem file = TextExport::AskFile(GetName(), "_NoMap");
  if (file.Path().empty()) return true;
  LongJob job(*this);
  // Re-sorting never changes how many rows there are, nor how many have no
  // cut, so the count holds for both lists.
  const int32_t rows = ResultText::ExportedRows(*m_data.m_resultArray, m_data.hideZero);
  const int32_t kept = m_data.sortType;
  TextExport::Save(file, [this, rows, kept](rb::TextOutputStream& out) {
    SortResultLocal(1, false);
    ResultText::WriteList(out, "ENZYME ABC LIST", *m_data.m_resultArray, rows);
    out.WriteLine("");
    SortResultLocal(3, false);
    ResultText::WriteList(out, "CLEAVAGE NUMBER LIST", *m_data.m_resultArray, rows);
    SortResultLocal(kept, false);
  });
  return true;
}
