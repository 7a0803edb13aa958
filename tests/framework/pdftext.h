// Reading back what a test printed to PDF: the text of each page, as
// pdftotext lays it out.
#pragma once

#include <string>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// The text of a PDF, one entry per page; empty when it cannot be read.
inline std::vector<std::string> PdfPages(const std::string& pdf) {
  QProcess run;
  run.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  std::vector<std::string> out;
  for (const QString& page : pages) out.push_back(page.toStdString());
  return out;
}

}  // namespace testsupport
