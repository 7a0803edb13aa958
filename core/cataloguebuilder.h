// Builds the shipped enzyme catalogue from its plain-text form (data/): the
// enzyme lines become catalogue entries, isoschizomer groups, methylation
// contexts and vendor records, written with the catalogue's own writer.
//
// The text's cut numbers follow the public source's convention: fst5 counts
// the top-strand cut from the first site base (the cut lies after that many
// bases), fst3 counts the bottom-strand cut from the last site base, scd5
// and scd3 likewise for a second cut. In the entry's own coordinates (all
// offsets from the first site base): cut_pos = fst5, pair_offset =
// length + fst3, cut_pos2 = scd5, pair_offset2 = length + scd3.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enzymearray.h"

namespace rb {
class Database;
}  // namespace rb

// One line of the enzyme text.
struct CatalogueSource {
  std::string name;
  std::string site;  // IUPAC letters, top strand
  int32_t fst5 = 0;
  int32_t fst3 = 0;
  std::optional<int32_t> scd5;
  std::optional<int32_t> scd3;
  int32_t temperature = 0;  // optimal reaction temperature, degrees Celsius
  std::string suppliers;    // one-letter vendor codes
};

// One line of the vendor text.
struct CatalogueVendor {
  char code = 0;
  // The name the program shows, in the columns before "Supplied Buffer".
  std::string shortName;
  // The company's full name, for the data's own documentation.
  std::string name;
};

// The four cut offsets of one entry, in site coordinates.
struct CatalogueCuts {
  int32_t cut_pos = 0;
  int32_t pair_offset = 0;
  bool dual = false;
  int32_t cut_pos2 = 0;
  int32_t pair_offset2 = 0;

  bool operator==(const CatalogueCuts&) const = default;
};

class CatalogueBuilder {
 public:
  // Text parsing: "#" lines are comments; fields are TAB-separated. False
  // with `error` naming the line on a malformed line.
  static bool ParseEnzymes(std::string_view text, std::vector<CatalogueSource>& sources, std::string& error);
  static bool ParseVendors(std::string_view text, std::vector<CatalogueVendor>& vendors, std::string& error);

  static CatalogueCuts ConvertCuts(const CatalogueSource& source, int32_t length);
  // The same cuts seen on the reverse complement of a site of that length;
  // the left cut of a dual cutter stays the first one.
  static CatalogueCuts MirrorCuts(const CatalogueCuts& cuts, int32_t length);
  // The site as shown to the user: "G^AATTC" for cuts inside the site, else
  // the cut distances in brackets: "GGTCTC(1/5)", "(10/15)ACNNNNGTAYC(12/7)".
  static std::string SiteText(std::string_view site, const CatalogueCuts& cuts);
  // The key triplet that the fewest exact codons stand for (earliest on a
  // tie), so that the search tries the entry at as few places as possible.
  static void ChooseKey(Enzyme& e);

  // Fills `enzymes` (cleared first) from the sources: entries, pairs,
  // groups, methylation, the help link and the language. Enzymes left out
  // are named in `skipped` with the reason.
  void Build(const std::vector<CatalogueSource>& sources, const std::vector<CatalogueVendor>& vendors,
             EnzymeArray& enzymes, std::vector<std::string>& skipped);
  // Writes the vendorInfo and vendorData tables for the entries Build made.
  bool SaveVendors(const std::shared_ptr<rb::Database>& db) const;

  int32_t GetVendorRecordCount() const { return static_cast<int32_t>(m_sales.size()); }

 private:
  struct Sale {
    int32_t enzymeId;
    int32_t vendorId;
    int32_t temperature;
  };

  void addSales(int32_t enzymeId, const CatalogueSource& source);
  void addMethylation(Enzyme& e) const;

  std::vector<CatalogueVendor> m_vendors;
  std::vector<Sale> m_sales;
};
