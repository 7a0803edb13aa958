/*
 * Keeps one group live as result pointers in data_ and the others as text in enzymeSet_, indexed
 * like labels_. Switching groups writes the live list out as names and rebuilds the next one by
 * looking each name up in the source results. Rebuilding uses the same AppendData as a user's
 * addition, so the listener hears of every enzyme loaded. LoadGroupInto does the same look-up into
 * a separate list without reporting.
 */
#include "infowindow/enzymegroups.h"

#include <algorithm>

#include "core/findresultarray.h"
#include "framework/dynstr.h"
#include "framework/rbstring.h"
#include "framework/scheduler.h"
#include "framework/uiseam.h"
#include "infowindow/fragmentlengths.h"

namespace {

constexpr char kCR[] = "\r";

}  // namespace

void EnzymeGroups::contentsChanged() {
  if (listener_) listener_->GroupContentsChanged();
}

void EnzymeGroups::selectionChanged() {
  if (listener_) listener_->SelectionChanged();
}

void EnzymeGroups::SelectRow(int32_t row) {
  // A row outside the list becomes -1, and the listener is told even when the selection stays the
  // same.
  selectedRow_ = row >= 0 && row < Count() ? row : -1;
  selectionChanged();
}

std::string EnzymeGroups::RowText(int32_t row) const {
  const Enzyme& e = *data_[static_cast<size_t>(row)]->info;
  return e.GetCC().empty() ? e.GetNameOnly() : e.GetNameOnly() + "/" + e.GetCC();
}

std::string EnzymeGroups::RowMark(int32_t row) const { return EnzymeMark(row, Count()); }

// The source is searched by GetName, but duplicates are judged by GetNameOnly, so two results that
// differ only in the rest of their name cannot share a list.
bool EnzymeGroups::appendData(const std::string& name, std::vector<FindResultPtr>& list) const {
  if (!source_) return false;
  const auto& results = source_->data;
  const auto found = std::find_if(results.begin(), results.end(),
                                  [&name](const FindResultPtr& r) { return rb::EqualsText(r->info->GetName(), name); });
  if (found == results.end()) return false;
  const std::string& nameOnly = (*found)->info->GetNameOnly();
  for (const FindResultPtr& r : list) {
    if (rb::EqualsText(r->info->GetNameOnly(), nameOnly)) {
      rb::Beep();
      return false;
    }
  }
  list.push_back(*found);
  return true;
}

bool EnzymeGroups::AppendData(const std::string& name) {
  if (!appendData(name, data_)) return false;
  // Reported before the selection moves: here the listener sees the longer list with the earlier
  // selected row.
  contentsChanged();
  selectedRow_ = Count() - 1;
  selectionChanged();
  return true;
}

// The row is removed by its index: its text is not parsed back into a name,
// so names holding "/" or blanks are removed like any other.
void EnzymeGroups::DeleteSelected() {
  if (selectedRow_ < 0 || selectedRow_ >= Count()) return;
  data_.erase(data_.begin() + selectedRow_);
  // Cleared before either report, so the listener never sees an index past the shortened list.
  selectedRow_ = -1;
  contentsChanged();
  selectionChanged();
}

void EnzymeGroups::AppendDragData(const std::string& text, int32_t ownerWindowId) {
  if (rb::CountFields(text, "\t") != 2) return;
  // For owner window 12, "12", a TAB and "EcoRI" adds EcoRI.
  if (rb::Val(rb::NthField(text, "\t", 1)) == ownerWindowId) {
    AppendData(rb::NthField(text, "\t", 2));
  } else {
    rb::Beep();
  }
}

void EnzymeGroups::NewGroup() {
  const auto n = static_cast<int32_t>(labels_.size());
  // Counts on from the last label, not from the number of groups: labels 1 and 3 are followed by
  // 4.
  const int32_t number = n == 0 ? 1 : rb::ToInteger(rb::Val(labels_.back()) + 1);
  labels_.push_back(rb::Str(number));
  SelectGroup(n);
  currentGroup_ = n;
}

void EnzymeGroups::SelectGroup(int32_t g) {
  if (g < 0 || g == currentGroup_) return;
  // Must come before LoadGroup, which clears data_. With no current group (-1) SaveGroup does
  // nothing.
  SaveGroup(currentGroup_);
  currentGroup_ = g;
  LoadGroup(g);
  // A loaded name reports its own row; an empty group reports that no row
  // is selected any more, so the panes stop showing the last group's enzyme.
  if (data_.empty()) {
    contentsChanged();
    selectionChanged();
  }
}

std::string EnzymeGroups::savedText() const {
  std::string text;
  for (const FindResultPtr& r : data_) text += r->info->GetName() + kCR;
  return text;
}

void EnzymeGroups::SaveGroup(int32_t g) {
  if (g < 0 || g >= static_cast<int32_t>(labels_.size())) return;
  if (static_cast<size_t>(g) >= enzymeSet_.size()) enzymeSet_.resize(static_cast<size_t>(g) + 1);
  enzymeSet_[static_cast<size_t>(g)] = savedText();
}

// The names of a saved text: every CR-separated field but the empty one
// after the last CR.
std::vector<std::string> EnzymeGroups::namesOf(const std::string& savedText) {
  std::vector<std::string> names;
  // "EcoRI", CR, "BamHI", CR counts as three fields, giving two names.
  const int32_t count = DynStr_CountFields(savedText, kCR) - 1;
  for (int32_t k = 1; k <= count; ++k) names.push_back(DynStr_NthField(savedText, kCR, k));
  return names;
}

void EnzymeGroups::LoadGroup(int32_t g) {
  data_.clear();
  selectedRow_ = -1;
  // A group that was never saved has no text yet and simply stays empty.
  if (g < 0 || static_cast<size_t>(g) >= enzymeSet_.size()) return;
  for (const std::string& name : namesOf(enzymeSet_[static_cast<size_t>(g)])) {
    AppendData(name);
    rb::YieldToScheduler();
  }
}

std::vector<FindResultPtr> EnzymeGroups::LoadGroupInto(int32_t g) const {
  std::vector<FindResultPtr> list;
  if (g < 0 || static_cast<size_t>(g) >= enzymeSet_.size()) return list;
  for (const std::string& name : namesOf(enzymeSet_[static_cast<size_t>(g)])) {
    // The result is ignored: a name the source no longer holds is left out and the rest still
    // load.
    appendData(name, list);
    rb::YieldToScheduler();
  }
  return list;
}

// A group always stays current afterwards, so an enzyme added next is never
// left outside every group.
void EnzymeGroups::DelGroup(int32_t g) {
  const auto rows = static_cast<int32_t>(labels_.size());
  if (g < 0 || g >= rows) return;
  if (static_cast<size_t>(g) < enzymeSet_.size()) enzymeSet_.erase(enzymeSet_.begin() + g);
  // Keeps one text per remaining label. With three labels and two saved texts, deleting group 0
  // leaves one text, and this adds an empty second.
  enzymeSet_.resize(static_cast<size_t>(rows - 1));
  data_.clear();
  selectedRow_ = -1;
  // With no current group, SelectGroup neither returns early when g was current nor saves the
  // emptied list over the group that has moved into this index.
  currentGroup_ = -1;
  labels_.erase(labels_.begin() + g);
  if (labels_.empty()) {
    NewGroup();
    contentsChanged();
  } else {
    // rows - 2 is the last index after the deletion: deleting group 2 of three selects group 1.
    SelectGroup(std::min(g, rows - 2));
  }
  selectionChanged();
}
