// The About box, also the splash: what it shows, and that a message raised
// over it (a failed start-up says why over the splash) keeps its own looks.
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QImage>
#include <QMessageBox>

#include "app/aboutdialogj.h"

namespace {

TEST(AboutBox, ShowsTheShortVersionAloneOnItsPicture) {
  AboutDialogJ about;
  EXPECT_EQ(about.Title(), "About Orvane");
  EXPECT_EQ(about.Width(), 356);
  EXPECT_EQ(about.Height(), 312);
  EXPECT_FALSE(about.Visible()) << "the creator shows it";
  EXPECT_EQ(about.VersionText()->Text(), ShortVersion()) << "no \"Ver.\" in front";
}

TEST(AboutBox, TheVersionIsInTheFaceOfTheBoxsOtherText) {
  AboutDialogJ about;
  const QFont version = about.VersionText()->font();
  const QFont notice = about.CopyrightText()->font();
  EXPECT_EQ(QFontInfo(version).family(), QFontInfo(notice).family());
  EXPECT_EQ(version.weight(), notice.weight());
  EXPECT_EQ(version.pixelSize(), 12);
}

TEST(AboutBox, AMessageRaisedOverItIsNotPaintedBlack) {
  AboutDialogJ about;
  about.Show();
  QMessageBox box(QMessageBox::NoIcon, "Orvane", "enzyme.dat could not found!!", QMessageBox::Ok, &about);
  box.ensurePolished();
  const QImage shown = box.grab().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_NE(shown.pixelColor(2, 2), QColor(Qt::black));
  EXPECT_NE(box.palette().color(QPalette::Window), QColor(Qt::black));
}

}  // namespace
