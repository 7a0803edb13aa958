// The list window's text exports: "Save As Text..." writes the shown rows
// with their cut positions; "Save As Text Without Map..." writes the rows
// twice, in name order and in map order, each ordered apart from the
// window, whose rows keep their own order.
#include "app/textexport.h"
#include "framework/textstream.h"
#include "listwindow/listwindow.h"
#include "listwindow/listwindowlongjob.h"
#include "listwindow/resulttext.h"

bool ListWindow::_FileSaveAsText_Action() {
  if (!m_data.m_resultArray) return true;
  // From the command on the window keeps its rows and settings.
  LongJob job(*this);
  const rb::FolderItem file = TextExport::AskFile(GetName(), "_Map");
  if (file.Path().empty()) return true;
  TextExport::Save(file, [this](rb::TextOutputStream& out) {
    const FindResultArray& results = *m_data.m_resultArray;
    ResultText::WriteWithMap(out, results, ResultText::ExportedRows(results, m_data.hideZero), GetSeqLength(),
                             m_data.circular);
  });
  return true;
}

bool ListWindow::_FileSaveAsTextWithoutMap_Action() {
  if (!m_data.m_resultArray) return true;
  LongJob job(*this);
  const rb::FolderItem file = TextExport::AskFile(GetName(), "_NoMap");
  if (file.Path().empty()) return true;
  // Ordering never changes how many rows there are, nor how many have no
  // cut, so the count holds for both lists.
  const int32_t rows = ResultText::ExportedRows(*m_data.m_resultArray, m_data.hideZero);
  TextExport::Save(file, [this, rows](rb::TextOutputStream& out) {
    const ListWindowData byName = m_data.Sorted(1);
    ResultText::WriteList(out, "ENZYME ABC LIST", *byName.m_resultArray, rows);
    out.WriteLine("");
    ResultText::WriteList(out, "CLEAVAGE NUMBER LIST", *byName.Sorted(3).m_resultArray, rows);
  });
  return true;
}
