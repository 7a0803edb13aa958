// A document's records read as the application reads a document it opens:
// inside a job, since reading yields.
#pragma once

#include <memory>
#include <string>

#include "core/dnaseqloader.h"
#include "framework/folderitem.h"
#include "framework/job.h"

namespace testsupport {

inline std::shared_ptr<DNASeqLoader> ReadDocument(const std::string& path) {
  const rb::Job opening(nullptr);
  return std::make_shared<DNASeqLoader>(std::make_shared<rb::FolderItem>(path));
}

}  // namespace testsupport
