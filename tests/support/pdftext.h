// Reading back what a test printed to PDF: the text of each page, as
// pdftotext lays it out, the document's fields as pdfinfo gives them, and
// its bytes to compare two printouts whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QFile>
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

// The fields pdfinfo gives for a PDF, boxes included ("Title", "Pages",
// "MediaBox": "0.00 0.00 612.00 792.00", ...), values trimmed; empty when it
// cannot be read.
inline std::map<std::string, std::string> PdfInfo(const std::string& pdf) {
  QProcess run;
  run.start("pdfinfo", {"-box", QString::fromStdString(pdf)});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {};
  std::map<std::string, std::string> fields;
  for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) fields[line.left(colon).toStdString()] = line.mid(colon + 1).trimmed().toStdString();
  }
  return fields;
}

// The bytes of a PDF but for the time it was made: two jobs that printed
// the same pages give the same; empty when it cannot be read.
inline std::string PdfWithoutDate(const std::string& pdf) {
  QFile file(QString::fromStdString(pdf));
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::string bytes = file.readAll().toStdString();
  const size_t date = bytes.find("/CreationDate (");
  if (date != std::string::npos) bytes.erase(date, bytes.find(')', date) + 1 - date);
  return bytes;
}

}  // namespace testsupport
