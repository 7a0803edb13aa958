// Table enzymeData: one record per catalogue entry, keyed by the entry's id.
// Readers read the current record; writers (id, value) set one column of the
// pending record of that id and change nothing when there is none.
//
// The list columns: dam and dcm hold up to four texts joined with TAB;
// met1..met8 hold methylation contexts from the first upwards without a gap,
// each with its met_offset; isoschizomers holds decimal ids joined with TAB.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "enzymedb/caccessdatabase.h"

class CEnzyme_Data : public CAccessDatabase {
 public:
  // The most methylation contexts a record holds (columns met1..met8).
  static constexpr int kMetColumns = 8;

  void Open(std::shared_ptr<rb::Database> db);
  bool Create(std::shared_ptr<rb::Database> db);

  int32_t Id();
  std::string Name();
  void Name(int32_t id, std::string_view value);
  // False when the name column holds NULL, which Name reads as "".
  bool HoldsName();
  // The site as nucleotide codes, one byte per base (stored as a blob); a
  // NULL fails the read ("seq_nums holds no value").
  std::string SeqNums();
  void SeqNums(int32_t id, std::string_view value);
  int32_t Key();
  void Key(int32_t id, int32_t value);
  int32_t KeyPos();
  void KeyPos(int32_t id, int32_t value);
  int32_t CutPos();
  void CutPos(int32_t id, int32_t value);
  int32_t CutPos2();
  void CutPos2(int32_t id, int32_t value);
  int32_t Flags();
  void Flags(int32_t id, int32_t value);
  int32_t PairId();
  void PairId(int32_t id, int32_t value);
  int32_t PairOffset();
  void PairOffset(int32_t id, int32_t value);
  int32_t PairOffset2();
  void PairOffset2(int32_t id, int32_t value);
  std::string SeqText();
  void SeqText(int32_t id, std::string_view value);
  std::string CC();
  void CC(int32_t id, std::string_view value);
  std::string StarActivity();
  void StarActivity(int32_t id, std::string_view value);

  // Fill `values` in place, never resizing it: slot i takes stored item i,
  // slots without an item become "", items beyond the slots are dropped.
  void GetDam(std::span<std::string> values);
  void GetDcm(std::span<std::string> values);
  // Store every value, empty ones included, joined with TAB.
  void SetDam(const RecordKey& key, std::span<const std::string> values);
  void SetDcm(const RecordKey& key, std::span<const std::string> values);

  // The contexts of met1.. up to the first empty one; `offsets` is emptied
  // and refilled so that offsets[i] belongs to the i-th context. A failed
  // read ends the list and stays in LastError, a context holding NULL
  // included ("met1 holds no value"): every record stores a blob there, an
  // empty one where it holds no context.
  std::vector<std::string> GetMet(std::vector<int32_t>& offsets);
  // Writes all sixteen columns: the first eight sites with their offsets
  // (a missing offset is 0), then empty contexts with offset 0.
  void SetMet(const RecordKey& key, std::span<const std::string> sites, std::span<const int32_t> offsets);

  // The stored ids up to, not including, the first item that is not a
  // 32-bit decimal id; such an item is kept in LastError as a failure.
  std::vector<int32_t> GetIsoschizomers();
  // False when the list holds NULL, which GetIsoschizomers reads as no id.
  bool HoldsIsoschizomers();
  void SetIsoschizomers(const RecordKey& key, std::span<const int32_t> ids);
};
