// Module functions of the enzyme entry: the two-base notation of methylation
// texts and the catalogue's loading from an open enzyme database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rb {
class Database;
}  // namespace rb
class EnzymeArray;

// Replaces every group "(x/y)" of a methylation text by the one IUPAC letter
// that stands for both bases (their codes joined with OR: (A/T) gives W,
// (A/A) gives A); characters outside a group are kept as they are. A "(" that
// does not open a well-formed five-character group makes the result "".
std::string Enzyme_ConvDNASeq(std::string_view s);

// Loads `enzymes` from `db`; the number of entries loaded (both orientations
// of a pair counted), 0 when the load failed.
int32_t Enzyme_Load(const std::shared_ptr<rb::Database>& db, EnzymeArray& enzymes);
