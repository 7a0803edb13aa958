/*
 * Builds the program's single menu bar once, then finds items in it and lengthens its item lists.
 * The constructor adds each menu before its items, because the helpers that add items and
 * separators first resolve the parent by a path of names. Later callers work on the shared
 * instance: ListMembers gathers a list's run of neighbouring items and inserts what is lacking,
 * and AddListMember uses it to ask for one more. The bar owns the items, so callers get plain
 * pointers.
 */
#include "app/menu.h"

namespace {

// Parents are named by path: "UntitledMenu3/ViewSort" is the Sort submenu
// of the View menu, so two items of one name in different menus never mix.
constexpr char kFile[] = "UntitledMenu14";
constexpr char kEdit[] = "UntitledMenu11";
constexpr char kSequence[] = "UntitledMenu6";
constexpr char kView[] = "UntitledMenu3";
constexpr char kSort[] = "UntitledMenu3/ViewSort";
constexpr char kWindow[] = "UntitledMenu1";
constexpr char kHelp[] = "UntitledMenu0";

}  // namespace

// Parents are looked up on this object, not through Item: Item calls Shared, and entering Shared
// again while its static is still being constructed is undefined behaviour. The order of the calls
// is the order of the menus and items, since each call appends to its parent.
Menu::Menu() : rb::MenuItem("Menu") {
  AddMenu(kFile, "File");
  AddItem(kFile, "FileNew", "New From Clipboard", "Cmd+N", false);
  AddItem(kFile, "FileOpen", "Open...", "Cmd+O", false);
  AddItem(kFile, "FileClose", "Close", "Cmd+W", false, kClose);
  AddSeparator(kFile, "UntitledItem", true);
  // The save commands and Pack Isoschizomers are enabled only by the window
  // in front, which knows when it has something to save or pack (the
  // information window's map has no text; a list window has nothing before
  // its search ends): enabling them for any window with a handler would
  // undo that.
  AddItem(kFile, "FileSaveAsImage", "Save As Image...", "Cmd+S", false);
  AddItem(kFile, "FileSaveAsText", "Save As Text...", "", false);
  AddItem(kFile, "FileSaveAsTextWithoutMap", "Save As Text Without Map...", "", false);
  AddSeparator(kFile, "UntitledMenu16", false);
  AddItem(kFile, "FilePageSetup", "Page Setup...", "", false);
  AddItem(kFile, "FilePrint", "Print...", "Cmd+P", false);
  AddItem(kFile, "FilePrintWithoutMap", "Print Without Map...", "Cmd+shift-P", false);
  AddSeparator(kFile, "UntitledMenu15", false);
  AddItem(kFile, "FileQuit", "Quit", "Cmd+Q", true, kQuit);

  AddMenu(kEdit, "Edit");
  AddItem(kEdit, "EditUndo", "Undo", "Cmd+Z", false);
  AddSeparator(kEdit, "UntitledMenu13", false);
  AddItem(kEdit, "EditCut", "Cut", "Cmd+X", false);
  AddItem(kEdit, "EditCopy", "Copy", "Cmd+C", false);
  AddItem(kEdit, "EditPaste", "Paste", "Cmd+V", false);
  AddItem(kEdit, "EditClear", "Clear", "", false);
  AddSeparator(kEdit, "UntitledMenu12", false);
  AddItem(kEdit, "EditAddtoInformation", "Add to Information", "", false);
  AddSeparator(kEdit, "UntitledItem", true);
  AddItem(kEdit, "EditPreferences", "Preferences...", "", true, kPreferences);

  AddMenu(kSequence, "Sequence");
  AddItem(kSequence, "SequenceSetOrigin", "Set Origin...", "", false);
  AddSeparator(kSequence, "UntitledMenu10", false);
  AddItem(kSequence, "SequenceReverse", "Reverse", "", false);
  AddSeparator(kSequence, "UntitledMenu9", false);
  AddItem(kSequence, "SequenceCircular", "Circular", "", false);
  AddItem(kSequence, "SequenceLinear", "Linear", "", false);
  AddSeparator(kSequence, "UntitledMenu8", false);
  AddItem(kSequence, "SequenceSearchSelection", "Search Selection...", "", false);
  AddSeparator(kSequence, "UntitledMenu7", false);
  AddItem(kSequence, "SequenceEditMarker", "Edit Marker...", "Cmd+M", false);
  AddItem(kSequence, "SequenceAddMarkerbyEnzyme", "Add Marker by Enzyme", "", false);

  AddMenu(kView, "View");
  AddItem(kView, "ViewHideZero", "Hide Zero", "Cmd+0", false);
  // This must come before the three Sort items, as kSort leads through it and Parent has to find
  // it.
  AddItem(kView, "ViewSort", "Sort", "", false);
  AddItem(kSort, "SortName", "Enzyme", "Cmd+1", false);
  AddItem(kSort, "SortCount", "CutNo", "Cmd+2", false);
  AddItem(kSort, "SortMap", "Map", "Cmd+3", false);
  AddItem(kView, "ViewPackIsoschizomers", "Pack Isoschizomers", "", false);
  AddSeparator(kView, "UntitledMenu5", false);
  AddItem(kView, "ViewFont", "Font...", "Cmd+F", false);
  AddItem(kView, "ViewSetLineWidth", "Set Line Width...", "", false);
  AddSeparator(kView, "UntitledMenu4", false);
  AddItem(kView, "ViewShowTwoChain", "Show Two Chains", "Cmd+1", false);
  AddItem(kView, "ViewShowAminoAcid", "Show Amino Acids", "Cmd+2", false);
  AddItem(kView, "ViewShowORF", "Show ORF", "Cmd+3", false);

  AddMenu(kWindow, "Window");
  AddItem(kWindow, "WindowSequenceView", "Sequence View", "Cmd+E", false);
  AddItem(kWindow, "WindowInformation", "Information View", "Cmd+I", false);
  AddSeparator(kWindow, "UntitledMenu2", false);
  AddListHead(kWindow, "WindowMenu");

  AddMenu(kHelp, "Help");
  // The list stands before the About item, so members added later go between the two and About
  // stays last.
  AddListHead(kHelp, "HelpURLMenu");
  AddItem(kHelp, "AppleAboutOrvane", "About GRESHAVO Kelvoran...", "", false, kAbout);
}

Menu* Menu::Shared() {
  static Menu* shared = new Menu();  // lives as long as the program
  return shared;
}

rb::MenuItem* Menu::Item(const std::string& name, int index) { return Shared()->Find(name, index); }

rb::MenuItem* Menu::AddListMember(const std::string& name) {
  const std::vector<rb::MenuItem*> members = ListMembers(name);
  if (members.empty()) return nullptr;
  // With only the head there, the size is 1, so two members are asked for and the last one,
  // returned here, is new and has Index 1.
  return ListMembers(name, static_cast<int>(members.size()) + 1).back();
}

// A list's members stand together under one parent, the head first, each
// with the next Index: AddListMember places them so.
std::vector<rb::MenuItem*> Menu::ListMembers(const std::string& name, int count) {
  std::vector<rb::MenuItem*> members;
  rb::MenuItem* head = Item(name, 0);
  if (head == nullptr) return members;
  rb::MenuItem* parent = head->Parent();
  // The head is a child of this parent, so the scan ends; position then moves on past the members.
  int position = 0;
  while (parent->Item(position) != head) ++position;
  // The run ends at an item of another name, at an Index out of step, or at the end of the menu.
  // In the fresh Help menu the head is at 0 and About at 1, so the loop takes the head and leaves
  // position at 1.
  for (rb::MenuItem* item; (item = parent->Item(position)) != nullptr && item->Name() == name &&
                           item->Index() == static_cast<int>(members.size());
       ++position) {
    members.push_back(item);
  }
  // With a count of 3 in that Help menu, the new members get Index 1 and 2 at positions 1 and 2,
  // and About moves to 3. A count no greater than the present size adds nothing.
  while (static_cast<int>(members.size()) < count) {
    auto member = std::make_unique<rb::MenuItem>(name, "<none>");
    member->SetAutoEnable(false);
    member->SetIndex(static_cast<int>(members.size()));
    members.push_back(parent->Insert(position++, std::move(member)));
  }
  return members;
}

void Menu::AddMenu(const std::string& name, const std::string& text) {
  auto menu = std::make_unique<rb::MenuItem>(name, text);
  menu->SetAutoEnable(false);
  menu->SetKeyboardShortcut("");
  Append(std::move(menu));
}

void Menu::AddItem(const std::string& parent, const std::string& name, const std::string& text,
                   const std::string& shortcut, bool autoEnable, Kind kind) {
  auto item = std::make_unique<rb::MenuItem>(name, text, kind);
  item->SetAutoEnable(autoEnable);
  item->SetKeyboardShortcut(shortcut);
  // Parent's result is used unchecked, so the parent must already be in the bar.
  Parent(parent)->Append(std::move(item));
}

void Menu::AddSeparator(const std::string& parent, const std::string& name, bool autoEnable) {
  auto item = std::make_unique<rb::MenuItem>(name, "-");
  item->SetAutoEnable(autoEnable);
  Parent(parent)->Append(std::move(item));
}

void Menu::AddListHead(const std::string& parent, const std::string& name) {
  auto head = std::make_unique<rb::MenuItem>(name, "<none>");
  head->SetAutoEnable(false);
  // ListMembers finds the list by this Index 0 and counts on from it.
  head->SetIndex(0);
  head->SetKeyboardShortcut("");
  Parent(parent)->Append(std::move(head));
}

rb::MenuItem* Menu::Parent(const std::string& path) const {
  const rb::MenuItem* node = this;
  std::string rest = path;
  while (true) {
    // For "UntitledMenu3/ViewSort" the first pass takes the child UntitledMenu3 and leaves
    // "ViewSort"; the second finds no slash, so substr takes the whole rest and the loop ends.
    const size_t slash = rest.find('/');
    node = node->Child(rest.substr(0, slash));
    if (slash == std::string::npos) break;
    rest = rest.substr(slash + 1);
  }
  return const_cast<rb::MenuItem*>(node);
}
