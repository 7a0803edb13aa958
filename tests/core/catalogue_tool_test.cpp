// makeenzymedat, the build tool that writes enzyme.dat from the text
// catalogue and reads it back as the program reads it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A catalogue the program would refuse stops the build, saying which record
// and why as the program's load says it ("does not read back" said
// neither); nothing is left in the output's place or beside it.
TEST(CatalogueTool, ACatalogueThatDoesNotReadBackStopsTheBuildSayingWhichRecordAndWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path root = dir.path().toStdString();
  std::ofstream(root / "vendors.txt") << "N\tNEB\tNew England Biolabs\n";
  struct Case {
    const char* label;
    std::string bamName;
    std::string told;  // "" when the catalogue is written
  };
  const Case cases[] = {
      {"plain names", "BamHI", ""},
      {"a name holding a right-to-left override", "Eco\u202eIR",
       "makeenzymedat: the written catalogue does not read back: enzyme record 2 was refused: name holds the text "
       "'Eco\\u202eIR', which is no name"},
  };
  const QString program = QCoreApplication::applicationDirPath() + "/makeenzymedat";
  ASSERT_TRUE(QFileInfo::exists(program)) << "build the makeenzymedat target";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ofstream(root / "enzymes.txt") << "# name\tsite\tfst5\tfst3\tscd5\tscd3\ttemperature\tsuppliers\n"
                                        << "EcoRI\tGAATTC\t1\t-1\t-\t-\t37\tN\n"
                                        << c.bamName << "\tGGATCC\t1\t-1\t-\t-\t37\tN\n";
    const std::filesystem::path output = root / "enzyme.dat";
    std::filesystem::remove(output);
    QProcess process;
    process.start(program,
                  {QString::fromStdString((root / "enzymes.txt").string()),
                   QString::fromStdString((root / "vendors.txt").string()), QString::fromStdString(output.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string errors = process.readAllStandardError().toStdString();
    if (c.told.empty()) {
      EXPECT_EQ(process.exitCode(), 0) << errors;
      EXPECT_TRUE(std::filesystem::exists(output));
    } else {
      EXPECT_EQ(process.exitCode(), 1);
      EXPECT_EQ(errors, c.told + "\n");
      EXPECT_FALSE(std::filesystem::exists(output));
      EXPECT_FALSE(std::filesystem::exists(root / "enzyme.dat.tmp"));
    }
  }
}

}  // namespace
