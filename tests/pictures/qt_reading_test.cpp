// The program decodes its pictures and icon with Qt: check that Qt reads
// the committed files, and the PNG icon the tool makes for installation,
// as meant.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <string>

#include "picture_reader.h"

namespace pictures_test {
namespace {

// Holds Qt's decoders against the hand-written reader and the known facts of the icon. Pictures
// are compared pixel by pixel with bank(), and the icon by image count, size and transparency. The
// last test runs the drawing tool through the shell and compares the PNG it writes with Qt's own
// reading of the icon's first image, so it needs that tool built and a writable work directory.
QString source(const std::string& relative) {
  return QString::fromStdString(std::string(ZUNDREL_SOURCE_DIR) + "/" + relative);
}

// Counts only fully transparent pixels; partial alpha is not included.
int transparent_pixels(const QImage& im) {
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) n += qAlpha(im.pixel(x, y)) == 0 ? 1 : 0;
  return n;
}

TEST(QtReading, PicturesDecodeToTheirPixels) {
  for (int n = 0; n < kCount; ++n) {
    const QImage im(source(picture_path(n)), "BMP");
    ASSERT_FALSE(im.isNull()) << n;
    ASSERT_EQ(im.size(), QSize(55, 55)) << n;
    EXPECT_FALSE(im.hasAlphaChannel()) << n;
    const Picture& p = bank()[static_cast<std::size_t>(n)];
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const QRgb q = im.pixel(x, y);
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        ASSERT_EQ((Rgb{qRed(q), qGreen(q), qBlue(q)}), p.at(x, y)) << n << " at " << x << "," << y;
      }
  }
}

TEST(QtReading, IconHoldsThreeImagesWithTheSameTransparency) {
  QImageReader reader(source("assets/zundrel.ico"), "ICO");
  ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
  EXPECT_EQ(reader.imageCount(), 3);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(reader.jumpToImage(k));
    const QImage im = reader.read();
    ASSERT_FALSE(im.isNull()) << k;
    EXPECT_EQ(im.size(), QSize(32, 32));
    EXPECT_EQ(transparent_pixels(im), 212) << k;
  }
}

TEST(QtReading, InstalledPngIsTheFirstIconImage) {
  const std::string out = std::string(PICTURES_TEST_WORK_DIR) + "/icon-from-ico.png";
  // Each path is quoted so that spaces in it do not split the shell command.
  const std::string command = std::string("\"") + ZUNDREL_DRAW + "\" --ico-to-png \"" + ZUNDREL_SOURCE_DIR +
                              "/assets/zundrel.ico\" \"" + out + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const QImage png(QString::fromStdString(out), "PNG");
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(32, 32));
  EXPECT_TRUE(png.hasAlphaChannel());
  QImageReader reader(source("assets/zundrel.ico"), "ICO");
  // A failed read gives a null image, which stays null through the conversion and is caught by the
  // assertion below.
  const QImage first = reader.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(transparent_pixels(png), 212);
  int red = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Where the icon is transparent only the alpha has to agree; the colour stored beneath is
      // not compared.
      if (qAlpha(first.pixel(x, y)) == 0) {
        EXPECT_EQ(qAlpha(png.pixel(x, y)), 0);
        continue;
      }
      EXPECT_EQ(png.pixel(x, y), first.pixel(x, y)) << x << "," << y;
      red += png.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
  EXPECT_GT(red, 60);  // the 16-colour white image with the red mark
}

}  // namespace
}  // namespace pictures_test

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // lets Qt find its image format plugins
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
