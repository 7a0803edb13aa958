// One entry of the enzyme catalogue: one restriction enzyme in one
// orientation of its recognition site.
//
// Cut coordinates: all four cut offsets count site bases from the first base
// of the site on the top strand. An offset c means the cut lies after site
// base c: 0 is just before the site, a negative value lies that many bases
// before it, a value above seq_length after it. cut_pos and cut_pos2 are the
// top-strand cuts; pair_offset and pair_offset2 place the bottom-strand cut
// between the partners of site bases c and c + 1. With s bases before the
// site, offset c is the cut position s + c.
//
// Entries are shared by reference (catalogue, isoschizomer member lists,
// search results), so they live in std::shared_ptr (EnzymePtr).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CEnzyme_Data;
class EnzymeArray;
class Enzyme;
using EnzymePtr = std::shared_ptr<Enzyme>;

class Enzyme {
 public:
  static constexpr int32_t FlagSymmetrical = 0x01;   // palindromic site
  static constexpr int32_t FlagDualCut = 0x02;       // cuts twice per site
  static constexpr int32_t FlagIsoschizomer = 0x04;  // member of a group
  static constexpr int32_t FlagNonKey = 0x08;        // member, not the key

  int32_t id = -1;
  // Codon number of the key triplet (site bases key_pos .. key_pos + 2):
  // 0..63 for three single bases, else the first base's code with bit &h80.
  int32_t key = 0;
  int32_t key_pos = 0;  // 1-based
  std::string name;
  std::string seq_nums;  // the site as nucleotide codes
  int32_t cut_pos = 0;
  // Id of the entry holding the other orientation; negative when palindromic.
  int32_t unsymmetrical_pair_id = -1;
  int32_t flags = 0;
  int32_t cut_pos2 = 0;
  int32_t seq_length = 0;  // always the byte length of seq_nums
  int32_t pair_offset = 0;
  int32_t pair_offset2 = 0;
  std::string seq_text;
  // Methylation texts in site letters; "(x/y)" stands for either base.
  std::array<std::string, 4> dam;
  std::array<std::string, 4> dcm;
  std::string cc;
  int32_t m_lengthWithCC = 0;
  std::string m_nameWithCC;
  // Methylation contexts (nucleotide codes, each containing the site) and,
  // at the same index, the number of context bases before the site.
  std::vector<std::string> m_met;
  std::vector<int32_t> m_metOffset;
  // In a key isoschizomer: the other members of its group.
  std::vector<EnzymePtr> m_isoschizomers;
  std::string star;

  Enzyme();
  Enzyme(int32_t id, int32_t pairId, std::string_view name, std::string_view seq, int32_t cutPos);
  Enzyme(int32_t id, int32_t pairId, std::string_view name, std::string_view seq, int32_t cutPos, int32_t cutPos2);

  // Flags.
  void SetIsSymmetrical(bool b);
  bool IsSymmetrical() const { return (flags & FlagSymmetrical) != 0; }
  bool IsDualCut() const { return (flags & FlagDualCut) != 0; }
  void SetIsDualCut(bool b);
  void SetHasIsoshizomers(bool has, bool isKey);
  bool IsIsoschizomer() const { return (flags & FlagIsoschizomer) != 0; }
  bool IsKeyIsoshizomer() const { return IsIsoschizomer() && (flags & FlagNonKey) == 0; }

  // Site test: whether the whole site fits seq (nucleotide codes) with its
  // key triplet at 1-based position pos; on a match, cut receives the
  // top-strand cut position there. Neither end of seq wraps.
  bool Matching(std::string_view seq, int32_t pos, int32_t& cut) const;
  // Whether a methylation context surrounds the site whose cut Matching gave.
  bool IsMethylation(std::string_view seq, int32_t cut) const;
  // Sets key and key_pos from the site: always its first three bases.
  void SetupKey();
  // Store Dam (Dcm) text `index` (0..3, else rb::OutOfBoundsException) and
  // derive a context from it. True when the text is empty or a context was
  // added.
  bool SetDam(int index, std::string_view text);
  bool SetDcm(int index, std::string_view text);
  // 0-based offset of the first place in text (codes) where pattern fits,
  // each text base lying within the pattern base; -1 when none.
  static int32_t TestMethylationSeq(std::string_view pattern, std::string_view text);

  EnzymePtr Clone() const;

  // Names.
  const std::string& GetName() const { return name; }
  std::string GetNameWithCCLocal() const;
  const std::string& GetNameOnly() const { return name; }
  void SetName(std::string_view s);
  const std::string& GetCC() const { return cc; }
  void SetCC(std::string_view s);
  int32_t GetLengthWithCC() const { return m_lengthWithCC; }
  const std::string& GetNameWithCC() const { return m_nameWithCC; }

  // Isoschizomer members.
  void AddIsoschizomer(EnzymePtr e) { m_isoschizomers.push_back(std::move(e)); }
  int32_t GetIsoschiozmerCount() const { return static_cast<int32_t>(m_isoschizomers.size()); }
  // i outside 0..GetIsoschiozmerCount()-1 raises rb::OutOfBoundsException.
  const EnzymePtr& GetIsoschizomer(int32_t i) const;
  // Points the member list at the entries of `enzymes` with the members' ids;
  // False at the first id it lacks or that names a key isoschizomer, this
  // entry included (members before it already replaced).
  bool ReconfIsoschizomers(const EnzymeArray& enzymes);

  // One record of the enzymeData table. Save writes a new record under this
  // id and commits it (failure shows in the table's LastError). Load fills
  // this entry from the current record and refuses (False) a record whose
  // read failed (an integer column, the site or a context holding no value
  // included), that has no name (NULL, empty or blanks), or whose values
  // the search cannot rely on: a key triplet outside the site or not coded
  // as the site has it, unknown flag bits, a pair naming the entry itself,
  // cuts or contexts far beside the site, a key isoschizomer listing no
  // member (NULL or empty).
  // refusal then says which record (its id, and its name where it was read)
  // and the value or the read that failed; "" after a record it took.
  void Save(CEnzyme_Data& data) const;
  bool Load(CEnzyme_Data& data, std::string& refusal);
  // How a refusal names a record read whole: "enzyme record 5 (EcoRI) was
  // refused: " followed by why (no name in brackets when it holds none that
  // shows as itself, rb::ShowsAsItself). The name is shown as a stored text
  // is in a message: shortened when long, a backslash escaped.
  std::string RecordRefusal(std::string_view why) const;

 private:
  void refreshNameWithCC();
  bool addMethylationContext(std::string_view text, std::string_view motif);
};
