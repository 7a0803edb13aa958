// Table helpData: the Help menu's links, numbered 0, 1, 2, ... in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "enzymedb/caccessdatabase.h"

// Gives typed access to one table on top of the shared table class: the setters name their record
// by id, while the getters take none and so need a record selected first.
class CEnzyme_HelpData : public CAccessDatabase {
 public:
  void Open(std::shared_ptr<rb::Database> db);
  bool Create(std::shared_ptr<rb::Database> db);

  int32_t Id();
  std::string Title();
  void Title(int32_t id, std::string_view value);
  std::string URL();
  void URL(int32_t id, std::string_view value);
};
