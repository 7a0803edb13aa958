// EnzymeGroups: the information window's enzyme groups, without widgets.
//
// The user collects enzymes of the owner list window's results into
// numbered groups. One group is current: its results, in the order they
// were added, are what the window's enzyme list shows row by row and what
// its panes show. Every other group is kept as its saved text, the names of
// its enzymes each followed by a CR, and is rebuilt by name from the source
// results when it becomes current again. Groups live in memory only.
//
// The window mirrors this model in its group popup (one row per label) and
// its enzyme list (one row per result of the current group, with its mark),
// and hears through the Listener when the current group's contents or the
// selected row change, so that it recomputes the fragment lengths and
// repaints. Refused additions beep; nothing here shows a message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/findresult.h"

class FindResultArray;

class EnzymeGroups {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    // The current group's enzymes changed (or another group became current):
    // the fragment lengths are out of date.
    virtual void GroupContentsChanged() = 0;
    // The selected row changed (also to none).
    virtual void SelectionChanged() = 0;
  };

  void SetListener(Listener* listener) { listener_ = listener; }
  // The owner's results, the only source of enzymes.
  void SetSource(std::shared_ptr<const FindResultArray> results) { source_ = std::move(results); }
  const FindResultArray* Source() const { return source_.get(); }

  // ---- groups: the labels in popup order, the current index (-1 for none)
  // and the saved texts by group index.
  const std::vector<std::string>& Labels() const { return labels_; }
  int32_t CurrentGroup() const { return currentGroup_; }
  const std::vector<std::string>& SavedGroups() const { return enzymeSet_; }

  // ---- the current group
  const std::vector<FindResultPtr>& Data() const { return data_; }
  int32_t Count() const { return static_cast<int32_t>(data_.size()); }
  // The selected row, -1 for none.
  int32_t SelectedRow() const { return selectedRow_; }
  // Selects a row (-1 or a row outside the group: none) and reports it.
  void SelectRow(int32_t row);
  // Row text: the name, then "/" and the cc text when there is one.
  std::string RowText(int32_t row) const;
  // The enzyme mark of a row.
  std::string RowMark(int32_t row) const;

  // Adds the first source result whose enzyme has that name (letter case
  // ignored) to the current group and selects its row. False when no result
  // has the name (silently) or the group holds that enzyme already (a beep).
  bool AppendData(const std::string& name);
  // The same look-up, appending to any list; the model is not touched.
  bool appendData(const std::string& name, std::vector<FindResultPtr>& list) const;
  // Removes the selected row's enzyme from the current group.
  void DeleteSelected();
  // Enzyme drag data: the owner's window number, a TAB and an enzyme name.
  // Data of another window beeps; text of any other shape is ignored.
  void AppendDragData(const std::string& text, int32_t ownerWindowId);

  // Appends a group numbered one more than the last label (1 for the first)
  // and makes it current.
  void NewGroup();
  // Saves the current group and loads group g; nothing for a negative g or
  // the current group.
  void SelectGroup(int32_t g);
  // Stores the current group's saved text as group g's.
  void SaveGroup(int32_t g);
  // Replaces the current group by saved group g, name by name.
  void LoadGroup(int32_t g);
  // The results of saved group g, for printing and copying all groups.
  std::vector<FindResultPtr> LoadGroupInto(int32_t g) const;
  // Deletes group g and its enzymes; the group now at its place (or the
  // last one) becomes current, or a new group "1" when none is left.
  void DelGroup(int32_t g);

 private:
  void contentsChanged();
  void selectionChanged();
  std::string savedText() const;
  static std::vector<std::string> namesOf(const std::string& savedText);

  Listener* listener_ = nullptr;
  std::shared_ptr<const FindResultArray> source_;
  std::vector<std::string> labels_;
  std::vector<std::string> enzymeSet_;
  int32_t currentGroup_ = -1;
  std::vector<FindResultPtr> data_;
  int32_t selectedRow_ = -1;
};
