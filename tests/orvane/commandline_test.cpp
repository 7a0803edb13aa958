// The program started as a user starts it, with files on its command line:
// "--" ends the options, and every argument after it names a file, one named
// like an option of Qt's own (-style, -reverse) or "--" included; before it
// Qt's options are Qt's and the other arguments files, as they always were.
// What opened is read where the user sees it: the windows the X server
// shows, by their titles.
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include "framework/xclientmessages.h"
#include "support/eventwait.h"
#include "support/xserver.h"

namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The titles of the top-level windows the server shows, a dialog's after
// "dialog: " (the program runs on a server of the test's own, with no window
// manager: its windows are the root's children).
std::multiset<std::string> ShownWindows() {
  xcb_connection_t* connection = rb::XConnection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t name = rb::XAtom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = rb::XAtom(connection, "UTF8_STRING");
  const xcb_atom_t type = rb::XAtom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t dialog = rb::XAtom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
  std::multiset<std::string> windows;
  const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
                                           &std::free);
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const Owned<xcb_get_property_reply_t> title(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, children[i], name, utf8, 0, 1024), nullptr),
        &std::free);
    const Owned<xcb_get_property_reply_t> types(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, children[i], type, XCB_ATOM_ATOM, 0, 1),
                               nullptr),
        &std::free);
    if (!title) continue;
    const bool isDialog = types && xcb_get_property_value_length(types.get()) >= 4 &&
                          *static_cast<const xcb_atom_t*>(xcb_get_property_value(types.get())) == dialog;
    windows.insert(std::string(isDialog ? "dialog: " : "") +
                   std::string(static_cast<const char*>(xcb_get_property_value(title.get())),
                               static_cast<size_t>(xcb_get_property_value_length(title.get()))));
  }
  return windows;
}

TEST(ProgramCommandLine, EveryArgumentAfterTwoDashesIsAFile) {
  if (testsupport::RanUnderAnXServer("ProgramCommandLine.EveryArgumentAfterTwoDashesIsAFile")) return;
  const QString program = QCoreApplication::applicationDirPath() + "/Orvane";
  ASSERT_TRUE(QFileInfo::exists(program)) << "build the Orvane target";
  QTemporaryDir folder;
  QTemporaryDir config;
  ASSERT_TRUE(folder.isValid() && config.isValid());
  for (const char* name : {"plain.fa", "-reverse", "-style", "--", "last.fa"}) {
    QFile file(QDir(folder.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write(">record\nGCTTCCGAATTCGGACGTTGCAACGTAGCTAGGCTACCATGTCC\n");
  }
  QProcess orvane;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", config.path());
  orvane.setProcessEnvironment(environment);
  orvane.setWorkingDirectory(folder.path());
  // -reverse before "--" is Qt's; after it, -style is a file (Qt would take
  // it and the next argument for a style), and so are -reverse and "--".
  orvane.start(program, {"-reverse", "plain.fa", "--", "-style", "-reverse", "--", "last.fa"});
  ASSERT_TRUE(orvane.waitForStarted());
  // The files open in order: the last one's window shows once every one
  // before it has opened, or been refused with a message, which waits.
  const std::multiset<std::string> opened{"Map: plain.fa", "Map: -style", "Map: -reverse", "Map: --", "Map: last.fa"};
  std::multiset<std::string> shown;
  EXPECT_TRUE(ProcessEventsUntil(
      [&] {
        shown = ShownWindows();
        return shown.count("Map: last.fa") > 0 || shown.count("dialog: Orvane") > 0 ||
               orvane.state() == QProcess::NotRunning;
      },
      120000))
      << "the program opened its files";
  EXPECT_EQ(shown, opened) << "one list window for each file, and no message";
  orvane.kill();
  orvane.waitForFinished();
}

}  // namespace
