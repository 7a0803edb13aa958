// What the print benchmarks read back from the PDF a print wrote: its text,
// laid out as on the page (poppler's pdftotext), and its page count
// (pdfinfo). Both are "" or -1 when the tool is missing or fails.
#pragma once

#include <filesystem>
#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

inline std::string PdfText(const std::filesystem::path& pdf) {
  QProcess run;
  run.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  if (!run.waitForFinished(60000)) return {};
  return run.readAllStandardOutput().toStdString();
}

inline int PdfPages(const std::filesystem::path& pdf) {
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf.string())});
  if (!info.waitForFinished(60000)) return -1;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}
