// PNGOUT: the active space drawn by the host's preview painter into a PNG file.
#include "ShellFixture.h"
#include <QImage>
#include <QTemporaryDir>

class PngOutTest : public ShellFixture {
protected:
  static bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
};

// A 10 by 5 L of two lines in a 200 by 120 picture: 5% margin, so the drawing fills 180 pixels
// across at 18 pixels a unit, centred; the horizontal line lies on row 105, the vertical one on
// column 190.
TEST_F(PngOutTest, ThePicturesPixelsShowTheDrawnLines) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("l.png"));
  Run({"LINE", "0,0", "10,0", "@0,5", "", "PNGOUT " + file + " 200 120"});
  QImage image(file);
  ASSERT_FALSE(image.isNull()) << out().join('\n').toStdString();
  EXPECT_EQ(image.size(), QSize(200, 120));
  for (int x : {20, 100, 180}) EXPECT_TRUE(dark(image, x, 105)) << x;
  for (int y : {30, 60, 100}) EXPECT_TRUE(dark(image, 190, y)) << y;
  for (const QPoint& p : {QPoint(100, 60), QPoint(100, 100), QPoint(5, 5), QPoint(195, 60), QPoint(100, 110)})
    EXPECT_FALSE(dark(image, p.x(), p.y())) << p.x() << "," << p.y();
  EXPECT_TRUE(out().contains(QStringLiteral("200 x 120 pixels written to \"%1\".").arg(file)));
}

TEST_F(PngOutTest, WithoutASizeThePictureIs800By600AndAnUnwritableFileIsRefused) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("d.png"));
  Run({"CIRCLE", "0,0", "2", "PNGOUT " + file});
  EXPECT_EQ(QImage(file).size(), QSize(800, 600));
  Run({"PNGOUT " + dir.filePath(QStringLiteral("missing/x.png"))});
  EXPECT_TRUE(out().filter(QStringLiteral("Cannot write")).size() == 1);
}
