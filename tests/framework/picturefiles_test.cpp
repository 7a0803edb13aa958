// Picture files on disk: PNG pixels and resolution read back, PICT files
// through the test reader and through ImageMagick, and failed saves that
// leave the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "framework/folderitem.h"
#include "framework/group2d.h"
#include "framework/pictfile.h"
#include "framework/picture.h"
#include "framework/pngu.h"
#include "framework/rectshape.h"
#include "framework/safesave.h"
#include "framework/stringshape.h"
#include "support/filebytes.h"
#include "support/pictreader.h"
#include "support/safesavesweep.h"

namespace {

using testsupport::FileBytes;

// A 16-bit page with a band of colour drawn as an object over its pixels.
std::unique_ptr<rb::Picture> Page(int width, int height, int depth) {
  auto picture = std::make_unique<rb::Picture>(width, height, depth);
  picture->Graphics()->SetForeColor(rb::RGB(0x12, 0x34, 0x56));
  picture->Graphics()->FillRect(0, 0, width / 2, height);
  auto band = std::make_shared<rb::RectShape>();
  band->SetX(width / 2.0);
  band->SetY(height / 2.0);
  band->SetWidth(width / 3.0);
  band->SetHeight(2);
  band->SetBorder(0);
  band->SetFillColor(rb::RGB(0xEE, 0, 0));
  auto objects = std::make_shared<rb::Group2D>();
  objects->Append(band);
  picture->SetObjects(objects);
  return picture;
}

TEST(PictureFiles, PngHoldsThePixelsWithTheObjectsAndTheResolution) {
  QTemporaryDir dir;
  for (int depth : {16, 32}) {
    for (int dpi : {72, 144}) {
      auto picture = Page(40, 10, depth);
      picture->SetResolution(dpi, dpi);
      const rb::FolderItem file(std::filesystem::path(dir.path().toStdString()) / "page.png");
      ASSERT_TRUE(PNGu::SavePicture(file, *picture, 0.0f));
      QImage read(QString::fromStdString(file.NativePath()));
      ASSERT_FALSE(read.isNull());
      EXPECT_EQ(ImageDifference(read.convertToFormat(QImage::Format_RGB32),
                                picture->Flattened().convertToFormat(QImage::Format_RGB32)),
                "")
          << depth << " bits";
      EXPECT_NEAR(read.dotsPerMeterX() * 0.0254, dpi, 0.01) << dpi;
      EXPECT_NEAR(read.dotsPerMeterY() * 0.0254, dpi, 0.01) << dpi;
    }
  }
}

TEST(PictureFiles, PictFilesAreWrittenWholeAndRefusalsLeaveTheOldFile) {
  QTemporaryDir dir;
  const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "page.pct";
  const rb::FolderItem file(path);
  auto picture = Page(40, 10, 16);
  std::string why;
  ASSERT_TRUE(file.SaveAsPicture(*picture, rb::kPictBitmap, &why)) << why;
  const std::string first = FileBytes(path);
  const PictFile read = ReadPict(first);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(ImageDifference(read.image, picture->Flattened().convertToFormat(QImage::Format_RGB32)), "");

  rb::Picture huge(40000, 1, 0);
  EXPECT_FALSE(file.SaveAsPicture(huge, rb::kPictVector, &why));
  EXPECT_NE(why.find("too large"), std::string::npos) << why;
  EXPECT_EQ(FileBytes(path), first);

  const rb::FolderItem nowhere(std::filesystem::path(dir.path().toStdString()) / "missing" / "page.pct");
  EXPECT_FALSE(nowhere.SaveAsPicture(*picture, rb::kPictVector, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(PNGu::SavePicture(rb::FolderItem(nowhere.Path().parent_path() / "page.png"), *picture));
}

TEST(PictureFiles, AFailureAtAnyStepOfASaveLeavesTheOldFileAndNoOther) {
  auto picture = Page(40, 10, 32);
  std::string pict;
  std::string png;
  ASSERT_TRUE(rb::PictFileBytes(*picture, rb::kPictVector, pict));
  ASSERT_TRUE(rb::PngFileBytes(*picture, png));
  QTemporaryDir pictDir;
  const rb::FolderItem pictFile(std::filesystem::path(pictDir.path().toStdString()) / "page.pct");
  EXPECT_EQ(SweepSaveFailures(
                pictFile, [&] { return pictFile.SaveAsPicture(*picture, rb::kPictVector); }, pict),
            4);
  QTemporaryDir pngDir;
  const rb::FolderItem pngFile(std::filesystem::path(pngDir.path().toStdString()) / "page.png");
  EXPECT_EQ(SweepSaveFailures(
                pngFile, [&] { return PNGu::SavePicture(pngFile, *picture); }, png),
            4);
}

// Bitmaps read back by an outside reader at the widths where readers
// disagree on the row forms.
TEST(PictureFiles, ImageMagickReadsTheBitmapsExactly) {
  const QString convert = QStandardPaths::findExecutable("convert");
  ASSERT_FALSE(convert.isEmpty()) << "ImageMagick (convert) is not installed (scripts/deps.sh installs it)";
  QTemporaryDir dir;
  std::mt19937 random(11);
  for (int depth : {16, 32}) {
    for (int width : {1, 2, 3, 62, 63, 66, 67, 100, 101, 125, 126, 4095, 5000}) {
      SCOPED_TRACE(std::to_string(width) + " px, " + std::to_string(depth) + " bits");
      QImage noise(width, 3, QImage::Format_RGB32);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) noise.setPixel(x, y, qRgb(random() & 255, random() & 255, random() & 255));
      const auto picture = rb::Picture::FromImage(noise, depth);
      const std::string pict = dir.filePath("n.pct").toStdString();
      const std::string raw = dir.filePath("n.rgb").toStdString();
      ASSERT_TRUE(rb::FolderItem(pict).SaveAsPicture(*picture, rb::kPictBitmap));
      ASSERT_EQ(QProcess::execute(convert,
                                  {QString::fromStdString(pict), "-depth", "8", "rgb:" + QString::fromStdString(raw)}),
                0);
      const std::string rgb = FileBytes(raw);
      const QImage expected = picture->ToImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(rgb.size(), size_t(3 * width * 3));
      int differing = 0;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) {
          const size_t at = size_t(3 * (y * width + x));
          const QRgb e = expected.pixel(x, y);
          // ImageMagick widens 5-bit components its own way: compare at the depth written.
          const int shift = depth == 16 ? 3 : 0;
          if ((uint8_t(rgb[at]) >> shift) != (qRed(e) >> shift) ||
              (uint8_t(rgb[at + 1]) >> shift) != (qGreen(e) >> shift) ||
              (uint8_t(rgb[at + 2]) >> shift) != (qBlue(e) >> shift))
            ++differing;
        }
      EXPECT_EQ(differing, 0);
    }
  }
}

// Writes a LibreOffice profile into the folder `profile` that says it has
// already run a version of LibreOffice no release has reached. A start whose
// profile has not seen its version first checks its drawing (pages of 4096
// pixels drawn and read back), and a conversion, which never records the
// version it ran, would do so at every start: four times the work of the
// conversion itself.
bool WriteProfileOfAVersionSeen(const QString& profile) {
  const std::filesystem::path user = std::filesystem::path(profile.toStdString()) / "user";
  std::error_code failed;
  std::filesystem::create_directories(user, failed);
  std::ofstream settings(user / "registrymodifications.xcu");
  settings << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
              "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
              "<value>999.0</value></prop></item>\n"
              "</oor:items>\n";
  settings.close();
  return !failed && settings.good();
}

}  // namespace

// A vector picture read by an outside reader: its texts keep their font,
// size, style and colour, and its lines and rectangles are drawn.
TEST(PictureFiles, LibreOfficeReadsTheVectorPicture) {
  const QString soffice = QStandardPaths::findExecutable("soffice");
  ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice (soffice) is not installed (scripts/deps.sh installs it)";
  QTemporaryDir dir;
  auto objects = std::make_shared<rb::Group2D>();
  auto title = std::make_shared<rb::StringShape>();
  title->SetText("EcoRI");
  title->SetTextFont("Monaco");
  title->SetTextSize(24);
  title->SetBold(true);
  title->SetFillColor(rb::RGB(0xEE, 0, 0));
  title->SetX(100);
  title->SetY(40);
  auto note = std::make_shared<rb::StringShape>();
  note->SetText("HindIII");
  note->SetTextSize(18);
  note->SetItalic(true);
  note->SetUnderline(true);
  note->SetFillColor(rb::RGB(0, 0, 0xCC));
  note->SetX(100);
  note->SetY(90);
  auto bar = std::make_shared<rb::RectShape>();
  bar->SetX(100);
  bar->SetY(120);
  bar->SetWidth(150);
  bar->SetHeight(6);
  bar->SetBorder(0);
  bar->SetFillColor(rb::RGB(0x55, 0x55, 0xEE));
  objects->Append(title);
  objects->Append(note);
  objects->Append(bar);
  rb::Picture picture(200, 140, 1);
  picture.SetObjects(objects);
  const QString pict = dir.filePath("page.pct");
  ASSERT_TRUE(rb::FolderItem(pict.toStdString()).SaveAsPicture(picture, rb::kPictVector));

  // A profile of its own, and a home for whatever else it writes.
  const QString profile = dir.filePath("profile");
  ASSERT_TRUE(WriteProfileOfAVersionSeen(profile));
  QProcess office;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", dir.path());
  office.setProcessEnvironment(env);
  office.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless",
                         "--convert-to", "svg", "--outdir", dir.path(), pict});
  ASSERT_TRUE(office.waitForFinished(180000));
  const std::string svg = FileBytes(dir.filePath("page.svg").toStdString());
  ASSERT_FALSE(svg.empty()) << office.readAllStandardError().toStdString();
  EXPECT_NE(svg.find("EcoRI"), std::string::npos);
  EXPECT_NE(svg.find("HindIII"), std::string::npos);
  EXPECT_NE(svg.find("DejaVu Sans Mono"), std::string::npos);
  EXPECT_NE(svg.find("font-weight=\"700\""), std::string::npos);
  EXPECT_NE(svg.find("font-style=\"italic\""), std::string::npos);
  EXPECT_NE(svg.find("underline"), std::string::npos);
  EXPECT_NE(svg.find("rgb(238,0,0)"), std::string::npos);
  EXPECT_NE(svg.find("rgb(0,0,204)"), std::string::npos);
  EXPECT_NE(svg.find("rgb(85,85,238)"), std::string::npos);
}
