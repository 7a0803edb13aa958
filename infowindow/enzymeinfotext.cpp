/*
 * Builds the whole export as one string, for the caller to write. File fixes the number of
 * activity columns once, then Header and Row both work from that number, so titles and cells stay
 * in step. The vendor catalogue acts as a cursor: FindRecord selects a record and the accessors in
 * Row that take no vendor read whichever one is selected. Row must therefore follow a successful
 * FindRecord directly, with no yield or other lookup between them.
 */
#include "infowindow/enzymeinfotext.h"

#include <algorithm>

#include "app/textexport.h"
#include "app/vendorcatalogue.h"
#include "core/enzyme.h"
#include "core/enzymearray.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"

namespace EnzymeInfoText {

namespace {

// Cells joined into one line.
class Line {
 public:
  void Add(const std::string& text) {
    // Testing first_ rather than an empty line_ keeps the columns right when the first cell is
    // empty: Add("") and then Add("x") gives a TAB followed by x.
    if (!first_) line_ += '\t';
    line_ += TextExport::Cell(text);
    first_ = false;
  }
  // The text is moved out, so a Line serves for one row and is not added to afterwards.
  std::string Take() { return std::move(line_) + "\n"; }

 private:
  std::string line_;
  bool first_ = true;
};

// The enzymes written: each enzyme of the group, a key isoschizomer followed
// by its members.
std::vector<const Enzyme*> ExportList(const std::vector<FindResultPtr>& group) {
  std::vector<const Enzyme*> list;
  for (const FindResultPtr& r : group) {
    const Enzyme& e = *r->info;
    list.push_back(&e);
    // Members go in directly behind their key enzyme and are not expanded further. Duplicates are
    // not removed, so a member that also stands in the group by itself is listed again.
    if (!e.IsKeyIsoshizomer()) continue;
    for (int32_t i = 0; i < e.GetIsoschiozmerCount(); ++i) list.push_back(e.GetIsoschizomer(i).get());
  }
  return list;
}

// The comment without one CR at its end.
std::string Comment(const Enzyme& e, const EnzymeArray* comments) {
  std::string text = comments ? comments->GetComment(e) : std::string();
  // Left in place, this CR would turn into a trailing space in the cell. Only one is removed;
  // those further in become spaces.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

// The titles must keep the order and number of the cells Row adds. Four Dam and four Dcm titles
// are fixed here, while Row writes whatever e.dam and e.dcm hold, so a change in their size needs
// a change here too.
std::string Header(int32_t activityColumns) {
  Line line;
  for (const char* title : {"Name", "Recognition", "Vendor", "Supplied Buffer", "Reaction Temperature", "Buffer"}) {
    line.Add(title);
  }
  for (int32_t k = 1; k <= activityColumns; ++k) line.Add("% Activity (" + rb::Str(k) + ")");
  for (int k = 1; k <= 4; ++k) line.Add("Dam Metylation(GATC) (" + rb::Str(k) + ")");
  for (int k = 1; k <= 4; ++k) line.Add("Dcm Metylation(CC(A/T)GG) (" + rb::Str(k) + ")");
  for (const char* title :
       {"Maker code(1)", "Units (1)", "Maker code(2)", "Units (2)", "Star Activity", "Last Updated", "Comment"}) {
    line.Add(title);
  }
  return line.Take();
}

// The line of e at vendor v, from the record FindRecord selected.
std::string Row(const Enzyme& e, int32_t v, VendorCatalogue& vendors, int32_t activityColumns,
                const std::string& comment) {
  Line line;
  line.Add(e.GetNameWithCC());
  line.Add(e.seq_text);
  line.Add(vendors.ShortName(v));
  line.Add(vendors.SuppliedBuffer());
  line.Add(vendors.ReactionTemp());
  line.Add(vendors.BufferTitle(v));
  const auto buffers = static_cast<int32_t>(vendors.BufferTypes(v).size());
  // Bounds the index passed to Activity. With 7 activity columns, a vendor with 6 buffers and 5
  // activities per record, filled is 5, so columns 6 and 7 get empty cells and the maker codes
  // still fall under their titles.
  const int32_t filled = std::min(buffers, VendorCatalogue::kActivityColumns);
  for (int32_t k = 0; k < activityColumns; ++k) line.Add(k < filled ? vendors.Activity(k) : std::string());
  for (const std::string& dam : e.dam) line.Add(dam);
  for (const std::string& dcm : e.dcm) line.Add(dcm);
  line.Add(vendors.Code(0));
  line.Add(vendors.Units(0));
  line.Add(vendors.Code(1));
  line.Add(vendors.Units(1));
  line.Add(e.star);
  line.Add(vendors.Updated());
  line.Add(comment);
  return line.Take();
}

}  // namespace

int32_t ActivityColumns(VendorCatalogue& vendors) {
  int32_t most = 0;
  for (int32_t v = 0; v < vendors.VendorCount(); ++v) {
    most = std::max(most, static_cast<int32_t>(vendors.BufferTypes(v).size()));
  }
  return most;
}

std::string File(const std::vector<FindResultPtr>& group, VendorCatalogue& vendors, const EnzymeArray* comments) {
  const int32_t activityColumns = ActivityColumns(vendors);
  std::string text = Header(activityColumns);
  for (const Enzyme* e : ExportList(group)) {
    const std::string comment = Comment(*e, comments);
    for (int32_t v = 0; v < vendors.VendorCount(); ++v) {
      // A result of 0 or less means that the vendor has no record of the enzyme, and no line is
      // written. The yield comes after Row has read the record, because work run meanwhile could
      // move the selection.
      if (vendors.FindRecord(e->id, v) > 0) text += Row(*e, v, vendors, activityColumns, comment);
      rb::YieldToScheduler();
    }
  }
  return text;
}

}  // namespace EnzymeInfoText
