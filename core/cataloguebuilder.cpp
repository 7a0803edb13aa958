/*
 * Turns tab-separated enzyme and vendor lines into catalogue entries, isoschizomer groups and sale
 * records, and writes the vendor tables. The two parsers fill plain lists; Build takes both,
 * brings each enzyme's cuts into site coordinates, and makes one entry for a palindromic site or
 * two entries that name each other for any other site. While making entries it also collects the
 * sales, which refer to vendors by their place in the vendor list. SaveVendors writes the vendors
 * and sales left by the last Build, so Build has to run first.
 */
#include "core/cataloguebuilder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

#include "core/methylationtexts.h"
#include "enzymedb/cenzyme_vendordata.h"
#include "enzymedb/cenzyme_vendorinfo.h"
#include "enzymedb/tablecolumns.h"
#include "foundation/tandrel.h"
#include "framework/rbstring.h"

namespace {

// The enzymes whose Dam or Dcm sensitivity the catalogue records; the
// public tables hold none.
const std::set<std::string, std::less<>> kDamBlocked{"MboI", "DpnII", "BclI", "XbaI",  "ClaI", "BspDI",
                                                     "NruI", "BspHI", "TaqI", "MboII", "AlwI", "BspEI"};
const std::set<std::string, std::less<>> kDcmBlocked{"EcoRII", "StuI",  "ApaI", "AvaII",
                                                     "EaeI",   "ScrFI", "BsaI", "PflMI"};

constexpr const char* kHelpTitle = "REBASE";
constexpr const char* kHelpURL = "https://rebase.neb.com";

// The whole field must be a number: "5x", "+5", a lone "-", an empty field and an out-of-range
// value all fail. On failure `value` may already have been changed ("5x" stores 5), so use it only
// after true.
bool parseInt(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Calls visit(lineNumber, line) for every line that is neither empty nor a
// comment; stops at the first false.
template <typename Visit>
bool forEachLine(std::string_view text, Visit visit) {
  // Skipped lines are counted too, so the number in an error message matches the line in the text.
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // The carriage return goes before the empty test, so a blank line with a CRLF ending still
    // counts as blank.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (!visit(lineNumber, line)) return false;
  }
  return true;
}

std::string reverseComplement(const std::string& codes) { return DNASeq_toComplement(DNASeq_toReverse(codes)); }

// "(x/y)" distance text of two cuts measured from one side of the site.
std::string distances(int32_t top, int32_t bottom) { return "(" + rb::Str(top) + "/" + rb::Str(bottom) + ")"; }

}  // namespace

// On failure `sources` keeps the lines read before the malformed one; a text with no data lines
// succeeds with an empty list.
bool CatalogueBuilder::ParseEnzymes(std::string_view text, std::vector<CatalogueSource>& sources, std::string& error) {
  sources.clear();
  return forEachLine(text, [&](int lineNumber, std::string_view line) {
    const std::vector<std::string> f = SplitTabList(line);
    CatalogueSource s;
    // An empty suppliers field passes here; Build later skips such an enzyme and gives the reason.
    bool ok = f.size() == 8 && !f[0].empty() && !f[1].empty();
    if (ok) {
      s.name = f[0];
      s.site = f[1];
      ok = parseInt(f[2], s.fst5) && parseInt(f[3], s.fst3) && parseInt(f[6], s.temperature);
      // Both fields must be "-" for a single cut. If only one is, parseInt refuses it and the line
      // is malformed, so scd5 and scd3 are set together or not at all.
      const bool single = f[4] == "-" && f[5] == "-";
      int32_t scd5 = 0, scd3 = 0;
      if (!single) {
        ok = ok && parseInt(f[4], scd5) && parseInt(f[5], scd3);
        s.scd5 = scd5;
        s.scd3 = scd3;
      }
      s.suppliers = f[7];
    }
    if (!ok) {
      error = "enzyme line " + rb::Str(lineNumber) + " is malformed";
      return false;
    }
    sources.push_back(std::move(s));
    return true;
  });
}

bool CatalogueBuilder::ParseVendors(std::string_view text, std::vector<CatalogueVendor>& vendors, std::string& error) {
  vendors.clear();
  return forEachLine(text, [&](int lineNumber, std::string_view line) {
    const std::vector<std::string> f = SplitTabList(line);
    // The code must be exactly one byte, because addSales looks for it as a single character in
    // the suppliers text.
    if (f.size() != 3 || f[0].size() != 1 || f[1].empty() || f[2].empty()) {
      error = "vendor line " + rb::Str(lineNumber) + " is malformed";
      return false;
    }
    vendors.push_back({f[0][0], f[1], f[2]});
    return true;
  });
}

// Bottom-strand numbers count from the site's end, so the length is added. GAATTC with 1 and -1
// gives cut_pos 1 and pair_offset 5; GGTCTC with 7 and 5 gives 7 and 11.
CatalogueCuts CatalogueBuilder::ConvertCuts(const CatalogueSource& source, int32_t length) {
  CatalogueCuts cuts;
  cuts.cut_pos = source.fst5;
  cuts.pair_offset = length + source.fst3;
  if (source.scd5 && source.scd3) {
    cuts.dual = true;
    cuts.cut_pos2 = *source.scd5;
    cuts.pair_offset2 = length + *source.scd3;
  }
  return cuts;
}

// Mirroring twice gives the original cuts back. For length 6, cuts 7 and 11 become -5 and -1,
// while 1 and 5 stay 1 and 5, which is how Build recognises symmetric cuts.
CatalogueCuts CatalogueBuilder::MirrorCuts(const CatalogueCuts& cuts, int32_t length) {
  // The boundary after site base c becomes the boundary after base
  // length - c of the reverse complement, and the strands swap.
  CatalogueCuts mirrored;
  mirrored.dual = cuts.dual;
  if (!cuts.dual) {
    mirrored.cut_pos = length - cuts.pair_offset;
    mirrored.pair_offset = length - cuts.cut_pos;
    return mirrored;
  }
  // Reversal also swaps left and right, so the second cut supplies the mirrored first one.
  mirrored.cut_pos = length - cuts.pair_offset2;
  mirrored.pair_offset = length - cuts.cut_pos2;
  mirrored.cut_pos2 = length - cuts.pair_offset;
  mirrored.pair_offset2 = length - cuts.cut_pos;
  return mirrored;
}

std::string CatalogueBuilder::SiteText(std::string_view site, const CatalogueCuts& cuts) {
  const int32_t length = static_cast<int32_t>(site.size());
  // Both ends count as inside, so a cut directly before or after the site is still drawn with a
  // caret.
  const auto inside = [length](int32_t c) { return c >= 0 && c <= length; };
  // The caret marks only the top-strand cut, but both strands must cut inside the site for this
  // form.
  if (!cuts.dual && inside(cuts.cut_pos) && inside(cuts.pair_offset)) {
    std::string text(site);
    text.insert(static_cast<size_t>(cuts.cut_pos), 1, '^');
    return text;
  }
  // Distances count outward from the site: cuts before it are negated and cuts after it have the
  // length subtracted. With length 11, cuts -10, -15 and 23, 18 give (10/15) and (12/7).
  if (cuts.dual)
    return distances(-cuts.cut_pos, -cuts.pair_offset) + std::string(site) +
           distances(cuts.cut_pos2 - length, cuts.pair_offset2 - length);
  // One cut: written on the side of the site it lies nearer to.
  if (cuts.cut_pos + cuts.pair_offset >= length)
    return std::string(site) + distances(cuts.cut_pos - length, cuts.pair_offset - length);
  return distances(-cuts.cut_pos, -cuts.pair_offset) + std::string(site);
}

// Positions count from 1, while `codons` and seq_nums are indexed from 0. If no triplet covers a
// codon, key and key_pos keep their former values.
void CatalogueBuilder::ChooseKey(Enzyme& e) {
  const std::string codons = DNASeq3_SeqNumsToNumber3s(e.seq_nums);
  size_t fewest = 0;
  for (int32_t pos = 1; pos + 2 <= e.seq_length; ++pos) {
    // The cast through unsigned char keeps codes above 127 from turning negative.
    const auto code = [&e](int32_t p) { return static_cast<int32_t>(static_cast<unsigned char>(e.seq_nums[p - 1])); };
    const size_t covered = DNASeq3_SeqNumToNum3Separated(code(pos), code(pos + 1), code(pos + 2)).size();
    // The strict comparison keeps the earliest of equals: counts 4, 1, 1 choose position 2. A
    // count of 0 is passed over, since `fewest` uses 0 for "none yet".
    if (covered > 0 && (fewest == 0 || covered < fewest)) {
      fewest = covered;
      e.key_pos = pos;
      e.key = static_cast<unsigned char>(codons[static_cast<size_t>(pos) - 1]);
    }
  }
}

// The contexts are worked out from the entry's own site, so the second entry of a pair gets those
// of the reverse complement. The size of the entry's array is passed along with the site.
void CatalogueBuilder::addMethylation(Enzyme& e) const {
  const std::string site = DNASeq_SeqNumsToStr(e.seq_nums);
  if (kDamBlocked.count(e.GetName())) {
    const std::vector<std::string> texts = MethylationTexts(site, Methylase::Dam, e.dam.size());
    for (size_t i = 0; i < texts.size(); ++i) e.SetDam(static_cast<int>(i), texts[i]);
  }
  if (kDcmBlocked.count(e.GetName())) {
    const std::vector<std::string> texts = MethylationTexts(site, Methylase::Dcm, e.dcm.size());
    for (size_t i = 0; i < texts.size(); ++i) e.SetDcm(static_cast<int>(i), texts[i]);
  }
}

// Runs once per entry, so a non-palindromic enzyme with three vendors adds six sales. The vendor
// id is the index in m_vendors, which SaveVendors uses again as the record id.
void CatalogueBuilder::addSales(int32_t enzymeId, const CatalogueSource& source) {
  for (size_t v = 0; v < m_vendors.size(); ++v) {
    if (source.suppliers.find(m_vendors[v].code) != std::string::npos)
      m_sales.push_back({enzymeId, static_cast<int32_t>(v), source.temperature});
  }
}

void CatalogueBuilder::Build(const std::vector<CatalogueSource>& sources, const std::vector<CatalogueVendor>& vendors,
                             EnzymeArray& enzymes, std::vector<std::string>& skipped) {
  enzymes.Clear();
  // Must be set before the first entry is made, because addSales reads it.
  m_vendors = vendors;
  m_sales.clear();
  skipped.clear();

  // Isoschizomers: the same site, the same cuts on both strands and the same
  // Dam and Dcm sensitivity. A group's members are shown with the results of
  // its key, so an enzyme blocked by methylation never shares a group with
  // one that is not.
  using GroupKey = std::tuple<std::string, int32_t, int32_t, bool, int32_t, int32_t, bool, bool>;
  // The groups point into `sources`, which must stay unchanged until they have been sorted and
  // named below.
  std::map<GroupKey, std::vector<const CatalogueSource*>> groups;

  // Ids are given out only after the skip checks, so a skipped enzyme leaves no gap.
  int32_t nextId = 1;
  for (const CatalogueSource& source : sources) {
    const std::string codes = DNASeq_SeqStrToNums(source.site);
    const int32_t length = static_cast<int32_t>(codes.size());
    // ChooseKey needs at least one full triplet.
    if (length < 3) {
      skipped.push_back(source.name + ": site unusable");
      continue;
    }
    if (source.suppliers.find_first_not_of(" ") == std::string::npos) {
      skipped.push_back(source.name + ": no supplier");
      continue;
    }
    const CatalogueCuts cuts = ConvertCuts(source, length);
    const std::string reverseCodes = reverseComplement(codes);
    const bool palindromic = reverseCodes == codes;
    // For GAATTC, cuts 1 and 5 mirror to themselves and pass; 1 and 4 mirror to 2 and 5, so that
    // enzyme is skipped.
    if (palindromic && MirrorCuts(cuts, length) != cuts) {
      // One entry searches both strands with the same cuts; a palindromic
      // site with lopsided cuts cannot be held that way.
      skipped.push_back(source.name + ": palindromic site with asymmetric cuts");
      continue;
    }

    const auto makeEntry = [&](int32_t id, int32_t pairId, const std::string& site, const CatalogueCuts& c) {
      auto e = c.dual ? std::make_shared<Enzyme>(id, pairId, source.name, site, c.cut_pos, c.cut_pos2)
                      : std::make_shared<Enzyme>(id, pairId, source.name, site, c.cut_pos);
      e->pair_offset = c.pair_offset;
      e->pair_offset2 = c.pair_offset2;
      e->seq_text = SiteText(site, c);
      ChooseKey(*e);
      addMethylation(*e);
      addSales(id, source);
      return e;
    };

    const int32_t id = nextId++;
    if (palindromic) {
      enzymes.AddData(makeEntry(id, -1, source.site, cuts));
    } else {
      // Both ids are fixed before either entry is made, as each entry stores the other's.
      const int32_t secondId = nextId++;
      enzymes.AddData(makeEntry(id, secondId, source.site, cuts));
      enzymes.AddData(makeEntry(secondId, id, DNASeq_SeqNumsToStr(reverseCodes), MirrorCuts(cuts, length)), true);
    }
    groups[{source.site, cuts.cut_pos, cuts.pair_offset, cuts.dual, cuts.cut_pos2, cuts.pair_offset2,
            kDamBlocked.count(source.name) > 0, kDcmBlocked.count(source.name) > 0}]
        .push_back(&source);
  }

  // Groups are settled only after all sources are read, because a later source could still be the
  // one with the most suppliers.
  for (auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    // The key isoschizomer is the member sold by the most suppliers.
    const auto keyFirst = [](const CatalogueSource* a, const CatalogueSource* b) {
      // Compares the lengths of the supplier texts, one letter per vendor. Ties go by name, and
      // names that CompareText finds equal go by their bytes, so the order does not depend on the
      // input order unless the names are identical.
      if (a->suppliers.size() != b->suppliers.size()) return a->suppliers.size() > b->suppliers.size();
      const int byName = rb::CompareText(a->name, b->name);
      return byName != 0 ? byName < 0 : a->name < b->name;
    };
    std::stable_sort(members.begin(), members.end(), keyFirst);
    std::vector<std::string> names;
    for (const CatalogueSource* member : members) names.push_back(member->name);
    enzymes.SetIsoschizomers(names);
  }

  enzymes.AddURL(kHelpTitle, kHelpURL);
  enzymes.SetIsEnglish(true);
}

bool CatalogueBuilder::SaveVendors(const std::shared_ptr<rb::Database>& db) const {
  CEnzyme_VendorInfo info;
  if (!info.Create(db)) return false;
  const std::vector<std::string> noBuffers;
  // The error is tested before each record, and once more after the loop to catch a failure in the
  // last one.
  for (size_t v = 0; v < m_vendors.size() && !info.LastError(); ++v) {
    const int32_t id = static_cast<int32_t>(v);
    info.NewRecord(RecordKey(id));
    info.ShortName(id, m_vendors[v].shortName);
    info.BufferTitle(id, "");
    info.BufferTypes(id, noBuffers);
    info.Commit(RecordKey(id));
  }
  if (info.LastError()) return false;

  CEnzyme_VendorData data;
  if (!data.Create(db)) return false;
  for (const Sale& sale : m_sales) {
    // A negative key means the record could not be made.
    const int32_t key = data.NewRecord(sale.enzymeId, sale.vendorId);
    if (key < 0) return false;
    // The text is UTF-8. The literal is split because C is a hex digit and would otherwise be read
    // as part of the escape before it.
    data.ReactionTemp(key, rb::Str(sale.temperature) +
                               "\xC2\xB0"
                               "C");
    data.Commit(RecordKey(key));
    if (data.LastError()) return false;
  }
  return true;
}
