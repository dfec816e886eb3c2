// The host's preview painter (PNGOUT): a text's background mask hides what was drawn under it, in
// the background's white or in its own colour.
#include "HostFixture.h"
#include "KyPreviewPainter.h"
#include "QtApplication.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbMText.h"
#include <QImage>
#include <QPainter>

class PreviewPainterTest : public HostFixture {};

TEST_F(PreviewPainterTest, ATextMask_HidesTheLineUnderItInTheBackgroundOrItsColour) {
  kytest::qtApplication();  // text is painted with the application's fonts
  for (bool background : {true, false}) {
    SCOPED_TRACE(background);
    ClearOut();
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(20, 0, 0));
    line->setColorIndex(1);
    space->appendOdDbEntity(line);
    // "A" one unit high, middle-centre at 10,0, its mask two units beyond it on every side.
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(L"A");
    text->setTextHeight(1.0);
    text->setAttachment(OdDbMText::kMiddleCenter);
    text->setLocation(OdGePoint3d(10, 0, 0));
    text->setBackgroundFill(true);
    text->setBackgroundScaleFactor(3.0);
    OdCmColor green;
    green.setColorIndex(3);
    text->setBackgroundFillColor(green);
    text->setUseBackgroundColor(background);
    space->appendOdDbEntity(text);
    space.release();
    line.release();
    text.release();

    CKyPreviewPainter painter;
    painter.AddSpace(db()->getModelSpaceId());
    QImage image(400, 200, QImage::Format_RGB32);
    {
      QPainter p(&image);
      painter.Paint(p, image.rect());
    }
    // 18 pixels a unit, the middle of the picture at 10,0: x = 3 lies on the bare line, x = 8.5 in
    // the mask beside the letter.
    auto redNear = [&](int x) {
      for (int y = 98; y <= 102; ++y)
        if (QColor(image.pixel(x, y)) == QColor(Qt::red)) return true;
      return false;
    };
    EXPECT_TRUE(redNear(200 + (3 - 10) * 18));
    EXPECT_FALSE(redNear(200 - 27));
    const QColor mask(image.pixel(200 - 27, 100));
    EXPECT_EQ(mask, background ? QColor(Qt::white) : QColor(0, 160, 0));  // index 3's green
    // The next round starts from an empty space again.
    OdDbBlockTableRecordPtr again =
        OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForRead).get());
    for (OdDbObjectIteratorPtr it = again->newIterator(); !it->done(); it->step())
      if (OdDbEntityPtr e = OdDbEntity::cast(it->objectId().openObject(OdDb::kForWrite).get())) e->erase();
  }
}
