// The host's style-dialog widgets offscreen: the combo boxes list what the drawing holds and give
// back what was set, the preview paints a drawing, the validating delegate commits only accepted
// names, and equal values give equal texts.
#include "HostFixture.h"
#include "KyStyleWidgets.h"
#include "DbLine.h"
#include "DbLinetypeTable.h"
#include "DbLinetypeTableRecord.h"
#include "DbBlockTableRecord.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "QtApplication.h"
#include <QImage>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace {

// Collects the shown texts in list order, so a comparison with a QStringList checks order as well
// as content.
QStringList entries(const QComboBox& combo) {
  QStringList texts;
  for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
  return texts;
}

}  // namespace

class StyleWidgetsTest : public HostFixture {
protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, so this comes ahead
    // of everything else.
    kytest::qtApplication();
    HostFixture::SetUp();
  }
  // Works for any symbol table with its matching record class: opens the table for writing, adds a
  // record of the given name and returns its id. The pairing of the two types is left to the
  // caller.
  template <class Table, class Record> OdDbObjectId addRecord(const OdDbObjectId& tableId, const char* name) {
    OdSmartPtr<Table> table = odOpen<Table>(tableId, OdDb::kForWrite);
    OdSmartPtr<Record> rec = Record::createObject();
    rec->setName(OdString(name));
    return table->add(rec);
  }
};

TEST_F(StyleWidgetsTest, CombosListTheDrawingsRecordsAndGiveBackWhatWasSet) {
  const OdDbObjectId dashed =
      addRecord<OdDbLinetypeTable, OdDbLinetypeTableRecord>(db()->getLinetypeTableId(), "DASHED");
  const OdDbObjectId notes = addRecord<OdDbTextStyleTable, OdDbTextStyleTableRecord>(db()->getTextStyleTableId(), "Notes");

  CKyQtLineTypeDimComboBox linetypes(nullptr, db(), true);
  EXPECT_TRUE(entries(linetypes).contains("DASHED"));
  EXPECT_TRUE(entries(linetypes).contains("ByBlock"));
  // The widget is set and read by object id; the text it shows is the record's name.
  linetypes.setCurrentValue(dashed);
  EXPECT_EQ(linetypes.currentText(), QString("DASHED"));
  EXPECT_EQ(linetypes.currentValue(), dashed);

  CKyQtTextStyleCombobox styles(nullptr, db(), false);
  EXPECT_TRUE(entries(styles).contains("Standard"));
  styles.setCurrentValue(notes);
  EXPECT_EQ(styles.currentText(), QString("Notes"));
  EXPECT_EQ(styles.getTextStyleTableRecord(), notes);
  // A record added later shows once the drawing is given again.
  const OdDbObjectId later = addRecord<OdDbTextStyleTable, OdDbTextStyleTableRecord>(db()->getTextStyleTableId(), "Later");
  // The box does not follow the drawing by itself: SetDatabase reads the records again. The refill
  // must keep the current choice, which is why Notes is checked again before Later is chosen.
  styles.SetDatabase(db());
  EXPECT_TRUE(entries(styles).contains("Later"));
  EXPECT_EQ(styles.getTextStyleTableRecord(), notes);
  styles.setCurrentValue(later);
  EXPECT_EQ(styles.getTextStyleTableRecord(), later);

  CKyQtLineWeightCombobox weights(nullptr, db());
  int changed = 0;
  // Counts the signal, to show that setting a value from code announces the change exactly once.
  QObject::connect(&weights, &CKyQtLineWeightComboboxBase::lineWeightChanged, [&](OdDb::LineWeight) { ++changed; });
  weights.setCurrentValue(OdDb::kLnWt050);
  EXPECT_EQ(weights.currentValue(), OdDb::kLnWt050);
  // Line weight constants are in hundredths of a millimetre, so 50 reads as 0.50 mm.
  EXPECT_EQ(weights.currentText(), QString("0.50 mm"));
  EXPECT_EQ(changed, 1);

  CKyQtColorComboBox colors(nullptr, db(), true);
  colors.setAdditionalTypes(false, true, true);
  OdCmColor red;
  red.setColorIndex(1);
  colors.setColor(red);
  EXPECT_EQ(colors.currentText(), QString("Red"));
  EXPECT_TRUE(colors.getColor() == red);
  OdCmColor orange;
  orange.setColorIndex(30);
  colors.setColor(orange);  // not listed: added
  EXPECT_TRUE(colors.getColor() == orange);
  // A colour of method kNone must come back as none and not as some listed colour.
  colors.setColor(OdCmColor(OdCmEntityColor::kNone));
  EXPECT_TRUE(colors.getColor().isNone());
  EXPECT_TRUE(entries(colors).contains("Background"));
}

// The style editor maps DIMLUNIT 1 to 6 onto the flags 1, 2, 4, 32, 64, 128 and DIMALTU n onto the
// flag 2^(n-1): each flag must name the format those variables mean.
TEST_F(StyleWidgetsTest, FormatFlagsNameTheUnitsOfTheirVariables) {
  CKyQtFormatCombobox formats;
  // 0xE7 is 1 + 2 + 4 + 32 + 64 + 128, the six flags reached from DIMLUNIT: its value 4 maps to
  // 32, which has to read Architectural. The entries stand in ascending order of their flags.
  formats.setTypes(0xE7);
  EXPECT_EQ(entries(formats), QStringList({"Scientific", "Decimal", "Engineering", "Architectural", "Fractional",
                                           "Windows Desktop"}));
  // 0xFF adds 8 and 16, the stacked forms that DIMALTU 4 and 5 map to, since 2^3 = 8 and 2^4 = 16.
  // They fall between Engineering and the plain forms, so an entry's position is no substitute for
  // its flag.
  formats.setTypes(0xFF);
  EXPECT_EQ(entries(formats),
            QStringList({"Scientific", "Decimal", "Engineering", "Architectural (stacked)", "Fractional (stacked)",
                         "Architectural", "Fractional", "Windows Desktop"}));
}

TEST_F(StyleWidgetsTest, FormatAndPrecisionListsFollowTheirTypes) {
  CKyQtFormatCombobox formats;
  formats.setTypes(kPrecisionDecimal | kPrecisionFractional);
  EXPECT_EQ(entries(formats), QStringList({"Decimal", "Fractional"}));
  int typeChanged = 0;
  QObject::connect(&formats, &CKyQtFormatCombobox::currentTypeChanged, [&](PrecisionType) { ++typeChanged; });
  formats.setCurrentType(kPrecisionFractional);
  EXPECT_EQ(formats.currentType(), kPrecisionFractional);
  EXPECT_EQ(typeChanged, 1);

  // The precision is one number whose meaning depends on the type: 2 gives two decimal places,
  // "0.00", and as a fraction the denominator 2^2, "0 1/4".
  CKyQtPrecisionCombobox precision(nullptr, kPrecisionDecimal, 2);
  EXPECT_EQ(precision.currentText(), QString("0.00"));
  int precisionChanged = 0;
  QObject::connect(&precision, &CKyQtPrecisionCombobox::currentPrecisionChanged, [&](int) { ++precisionChanged; });
  precision.setPrecisionType(kPrecisionFractional);  // keeps the precision, says nothing
  EXPECT_EQ(precision.currentPrecision(), 2);
  EXPECT_EQ(precision.currentText(), QString("0 1/4"));
  EXPECT_EQ(precisionChanged, 0);
  // The signal is counted from here: the change of type above left the precision at 2 and
  // therefore emitted nothing.
  precision.setCurrentPrecision(3);
  EXPECT_EQ(precisionChanged, 1);
  precision.setCurrentPrecision(9);  // out of range: unchanged
  EXPECT_EQ(precision.currentPrecision(), 3);

  CKyQtAnglePrecisionComboBox angles;
  angles.setCurrentValue(2);
  EXPECT_EQ(angles.currentValue(), 2);
  // Nine entries fit the precisions 0 to 8.
  EXPECT_EQ(angles.count(), 9);
}

TEST_F(StyleWidgetsTest, PreviewPaintsTheDrawingItIsGiven) {
  CKyPreviewWidget preview;
  // The widget is never shown, so it gets its size by hand before it is grabbed.
  preview.resize(120, 90);
  EXPECT_FALSE(preview.HasPreview());
  // The preview gets a database of its own, separate from the fixture's drawing.
  OdSmartPtr<OdDbDatabase> drawing = GetKySystemServices()->GetHostAppServices()->createDatabase(true, 0);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 5, 0));
  odOpen<OdDbBlockTableRecord>(drawing->getModelSpaceId(), OdDb::kForWrite)->appendOdDbEntity(line);
  preview.CreatePreview(drawing.get(), true, true);
  EXPECT_TRUE(preview.HasPreview());
  // Renders the widget into a pixmap without a visible window.
  const QImage image = preview.grab().toImage();
  // Counts the pixels darker than mid grey; each comparison adds 0 or 1. The threshold of 20 only
  // proves that the line was painted and leaves room for differences in scaling and smoothing.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 20);
  // A null drawing takes the preview away again.
  preview.CreatePreview(nullptr);
  EXPECT_FALSE(preview.HasPreview());
}

TEST_F(StyleWidgetsTest, ValidatingDelegateCommitsOnlyAcceptedText) {
  QRegularExpressionValidator validator(QRegularExpression("[A-Z]+"));
  CKyQtStringValidatingItemDelegate delegate(&validator, nullptr);
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), "OLD");
  // The editor is created without a parent, so the test has to delete it, which the unique_ptr
  // does.
  std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), model.index(0, 0)));
  auto* line = qobject_cast<QLineEdit*>(editor.get());
  ASSERT_NE(line, nullptr);
  // The cases share one model cell and their order matters: the two refused texts must leave OLD
  // standing before NEW replaces it. An empty text is refused because the pattern asks for at
  // least one letter.
  for (const auto& c : {std::make_pair("new1", "OLD"), std::make_pair("", "OLD"), std::make_pair("NEW", "NEW")}) {
    // QLineEdit::setText does not apply a validator, so a refused text does reach setModelData and
    // the delegate itself has to stop it.
    line->setText(c.first);
    delegate.setModelData(line, &model, model.index(0, 0));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString(c.second)) << c.first;
  }
}

TEST_F(StyleWidgetsTest, ValueTextsAreEqualExactlyForEqualValues) {
  EXPECT_EQ(toString(2.5), toString(2.5));
  EXPECT_EQ(toString(2.5).qstring(), QString("2.50000000"));
  // Numbers are written with eight decimals: 2.50000001 still differs in the last one, while
  // 2.500000001 in the next check rounds to 2.50000000.
  EXPECT_NE(toString(2.5), toString(2.50000001));
  EXPECT_EQ(toString(2.5), toString(2.500000001));  // below the texts' precision
  EXPECT_EQ(toString(3).qstring(), QString("3"));
  EXPECT_EQ(toString(true).qstring(), QString("On"));
  EXPECT_EQ(toString(OdDb::kLnWtByBlock).qstring(), QString("ByBlock"));
  // A null id gives an empty text, while a valid one gives the name of its record.
  EXPECT_EQ(toString(OdDbObjectId()).qstring(), QString());
  EXPECT_EQ(toString(db()->getTEXTSTYLE()).qstring(), QString("Standard"));
  // Texts are compared with their case, so mm and MM count as different values.
  EXPECT_NE(toString(OdString(L"mm")), toString(OdString(L"MM")));
  OdCmColor red;
  red.setColorIndex(1);
  EXPECT_EQ(toString(red), toString(red));
  EXPECT_NE(toString(red), toString(OdCmColor(OdCmEntityColor::kByBlock)));
}
