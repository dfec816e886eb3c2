// The host's widgets and dialogs for style dialogs.
#include "KyStyleWidgets.h"
#include "KyDatabase.h"
#include "KyPreviewPainter.h"
#include "KyUserIO.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLinetypeTable.h"
#include "DbLinetypeTableRecord.h"
#include "DbSymbolTable.h"
#include "DbSymbolTableRecord.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString kyTr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// An id that does not open as a symbol table record gives an empty string, which toString() and
// the text style list test for.
OdString recordName(const OdDbObjectId& id) {
  OdSmartPtr<OdDbSymbolTableRecord> rec = OdDbSymbolTableRecord::cast(id.openObject().get());
  return rec.isNull() ? OdString() : rec->getName();
}

// Ids travel in item data as their handles, looked up again in the drawing.
QVariant idData(const OdDbObjectId& id) { return QVariant::fromValue<qulonglong>(static_cast<OdUInt64>(id.getHandle())); }

// Reads back what idData() stored. Items without data, such as the fixed linetype names listed
// when there is no drawing, give a null id. A handle has meaning only within its own drawing, so
// the same data may name another object, or none, in a different one.
OdDbObjectId idOf(const OdDbDatabase* database, const QVariant& data) {
  if (!database || !data.isValid()) return OdDbObjectId();
  return database->getOdDbObjectId(OdDbHandle(data.toULongLong()));
}

// Every record of a symbol table, in table order.
template <class Fn> void forEachRecord(const OdDbObjectId& tableId, Fn fn) {
  // An id that does not open as a symbol table visits nothing, so a list filled this way just
  // stays empty.
  OdSmartPtr<OdDbSymbolTable> table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) fn(it->getRecordId());
}

}  // namespace

// ---- value texts ----

CKyString toString(int value) { return CKyString(QString::number(value)); }

CKyString toString(double value) {
  CKyString out;
  CKyUnitsFormatter().FormatLinear(out, value, -1, 8, -1);
  return out;
}

CKyString toString(bool value) { return CKyString(value ? QStringLiteral("On") : QStringLiteral("Off")); }

// An object without a record name is shown by its handle, so that a non-null id still prints as
// something.
CKyString toString(const OdDbObjectId& value) {
  if (value.isNull()) return CKyString();
  const OdString name = recordName(value);
  return name.isEmpty() ? CKyString(value.getHandle().ascii()) : CKyString(name);
}

CKyString toString(const OdString& value) { return CKyString(value); }

CKyString toString(const OdCmColor& value) { return CKyString(value.colorNameForDisplay()); }

// Special weights print by name and real ones as their bare number, 25 as "25". The lineweight
// list uses only the names from here and writes millimetres itself.
CKyString toString(OdDb::LineWeight value) {
  switch (value) {
    case OdDb::kLnWtByLayer: return CKyString("ByLayer");
    case OdDb::kLnWtByBlock: return CKyString("ByBlock");
    case OdDb::kLnWtByLwDefault: return CKyString("Default");
    default: return CKyString(QString::number(static_cast<int>(value)));
  }
}

CKyUIControl::~CKyUIControl() = default;

// ---- preview ----

CKyPreviewWidget::CKyPreviewWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  setMinimumSize(40, 40);
}

CKyPreviewWidget::~CKyPreviewWidget() = default;

// The old painter goes first, so a null database leaves the widget blank. The two flags are not
// read. update() only queues the repaint, which takes place in paintEvent().
void CKyPreviewWidget::CreatePreview(OdDbDatabase* database, bool, bool) {
  m_painter.reset();
  if (database) {
    m_painter.reset(new CKyPreviewPainter);
    m_painter->AddSpace(database->getModelSpaceId());
  }
  update();
}

// Having a painter is not enough: one whose extents are invalid has nothing to show and counts as
// no preview, though paintEvent() still lets it paint the background.
bool CKyPreviewWidget::HasPreview() const { return m_painter && m_painter->Extents().isValidExtents(); }

void CKyPreviewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_painter) m_painter->Paint(painter, rect());
  else painter.fillRect(rect(), Qt::white);
}

// ---- validating delegate ----

CKyQtStringValidatingItemDelegate::CKyQtStringValidatingItemDelegate(QValidator* validator, QObject* parent)
    : QStyledItemDelegate(parent), m_validator(validator) {}

// The validator is not installed on the editor, so any text can be typed; it is checked in
// setModelData(), when the edit is committed.
QWidget* CKyQtStringValidatingItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                         const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(QStringLiteral("itemEditor"));
  editor->setFrame(false);
  return editor;
}

void CKyQtStringValidatingItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                     const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return;
  QString text = line->text();
  int pos = text.size();
  // validate() takes the text by reference and may rewrite it, and what is stored below is the
  // text as it stands afterwards. Anything short of Acceptable, Intermediate included, leaves the
  // model's old value in place. Without a validator any text passes.
  if (m_validator && m_validator->validate(text, pos) != QValidator::Acceptable) return;
  model->setData(index, text, Qt::EditRole);
}

// ---- colours ----

namespace {
const char* const kColorContext = "CKyQtColorComboBox";
struct NamedColor {
  int index;
  const char* name;
};
const NamedColor kBasicColors[] = {{1, "Red"},  {2, "Yellow"},  {3, "Green"}, {4, "Cyan"},
                                   {5, "Blue"}, {6, "Magenta"}, {7, "White"}};
// Packs a colour as five strings: method, index, red, green, blue. colorOf() reads them by
// position, so both must change together.
QVariant colorData(const OdCmColor& c) {
  return QStringList{QString::number(c.colorMethod()), QString::number(c.colorIndex()), QString::number(c.red()),
                     QString::number(c.green()), QString::number(c.blue())};
}
OdCmColor colorOf(const QVariant& data) {
  const QStringList f = data.toStringList();
  OdCmColor c;
  // Data of any other shape, such as an item without data, gives a default colour.
  if (f.size() != 5) return c;
  const auto method = static_cast<OdCmEntityColor::ColorMethod>(f[0].toInt());
  // Restores only the part that the method uses: the index for an indexed colour, the three
  // components for a true colour, and neither for the likes of ByLayer.
  if (method == OdCmEntityColor::kByACI) c.setColorIndex(static_cast<OdInt16>(f[1].toInt()));
  else if (method == OdCmEntityColor::kByColor)
    c.setRGB(static_cast<OdUInt8>(f[2].toInt()), static_cast<OdUInt8>(f[3].toInt()), static_cast<OdUInt8>(f[4].toInt()));
  // Set last and for each method, so that those without a value of their own are restored and the
  // setters above have no say in it.
  c.setColorMethod(method);
  return c;
}
}  // namespace

CKyQtColorComboBoxBase::CKyQtColorComboBoxBase(QWidget* parent) : QComboBox(parent) { fill(); }

int CKyQtColorComboBoxBase::addColor(const OdCmColor& color, const QString& text) {
  addItem(text, colorData(color));
  return count() - 1;
}

void CKyQtColorComboBoxBase::fill() {
  // clear() and addItem() move the current row. Listeners hear of none of that, nor of a selection
  // that ends up different after the refill.
  const QSignalBlocker block(this);
  // Read before clear() destroys the item data it is decoded from. The first fill finds no items
  // and starts with ByBlock.
  const OdCmColor keep = count() ? getColor() : OdCmColor(OdCmEntityColor::kByBlock);
  clear();
  addColor(OdCmColor(OdCmEntityColor::kByBlock), kyTr(kColorContext, "ByBlock"));
  addColor(OdCmColor(OdCmEntityColor::kByLayer), kyTr(kColorContext, "ByLayer"));
  for (const NamedColor& n : kBasicColors) {
    OdCmColor c;
    c.setColorIndex(static_cast<OdInt16>(n.index));
    addColor(c, kyTr(kColorContext, n.name));
  }
  if (m_foreground) addColor(OdCmColor(OdCmEntityColor::kForeground), kyTr(kColorContext, "Foreground"));
  if (m_background) addColor(OdCmColor(OdCmEntityColor::kForeground), kyTr(kColorContext, "Background"));
  if (m_none) addColor(OdCmColor(OdCmEntityColor::kNone), kyTr(kColorContext, "None"));
  // If the new list lacks the kept colour, setColor() appends it, so a custom colour outlives a
  // change of the list.
  setColor(keep);
}

// Only the first three flags have an effect, and they take it by rebuilding the whole list; the
// unnamed ones are ignored.
void CKyQtColorComboBoxBase::setAdditionalTypes(bool foreground, bool background, bool none, bool, bool, bool) {
  m_foreground = foreground;
  m_background = background;
  m_none = none;
  fill();
}

// Compares decoded colours, not texts, and the first equal item wins. A colour not listed gets an
// item of its own at the end, which stays until the next fill(). The id is not used.
void CKyQtColorComboBoxBase::setColor(const OdCmColor& color, const OdDbObjectId&) {
  for (int i = 0; i < count(); ++i)
    if (colorOf(itemData(i)) == color) {
      setCurrentIndex(i);
      return;
    }
  setCurrentIndex(addColor(color, CKyString(color.colorNameForDisplay()).qstring()));
}

// With no current row the answer is ByBlock, the same choice the first fill makes.
OdCmColor CKyQtColorComboBoxBase::getColor() const {
  return currentIndex() < 0 ? OdCmColor(OdCmEntityColor::kByBlock) : colorOf(itemData(currentIndex()));
}

CKyQtColorComboBox::CKyQtColorComboBox(QWidget* parent, CKyDatabase* database, bool) : CKyQtColorComboBoxBase(parent) {
  SetDatabase(database);
}

// ---- linetypes ----

CKyQtLineTypeComboBoxBase::CKyQtLineTypeComboBoxBase(QWidget* parent) : QComboBox(parent) { fill(); }

// The base class takes the new database first, because fill() lists from m_database and also looks
// up the old selection there.
void CKyQtLineTypeComboBoxBase::SetDatabase(CKyDatabase* database) {
  CKyUIControl::SetDatabase(database);
  fill();
}

void CKyQtLineTypeComboBoxBase::fill() {
  const QSignalBlocker block(this);
  // Read before clear(). It is null on the first fill and for the fixed names, and
  // setCurrentValue() below turns a null id into ByLayer.
  const OdDbObjectId keep = currentValue();
  clear();
  if (m_database) {
    forEachRecord(m_database->getLinetypeTableId(), [&](const OdDbObjectId& id) {
      addItem(CKyString(recordName(id)).qstring(), idData(id));
    });
  } else {
    // Without a drawing there are no records to point to. These names carry no data, so
    // currentValue() returns a null id whichever of them is selected.
    addItem(QStringLiteral("ByBlock"));
    addItem(QStringLiteral("ByLayer"));
    addItem(QStringLiteral("Continuous"));
  }
  setCurrentValue(keep);
}

// A null id stands for ByLayer, which is found by its text; MatchFixedString ignores case, so
// "BYLAYER" is found too. Failing that the first row is taken, or none in an empty list.
void CKyQtLineTypeComboBoxBase::setCurrentValue(const OdDbObjectId& linetype) {
  if (linetype.isNull()) {
    const int byLayer = findText(QStringLiteral("ByLayer"), Qt::MatchFixedString);
    setCurrentIndex(byLayer >= 0 ? byLayer : (count() ? 0 : -1));
    return;
  }
  // An id that is not listed leaves the selection alone. Right after a refill that is the first
  // row, which a combo box selects by itself when items enter an empty list.
  for (int i = 0; i < count(); ++i)
    if (idOf(m_database, itemData(i)) == linetype) {
      setCurrentIndex(i);
      return;
    }
}

OdDbObjectId CKyQtLineTypeComboBoxBase::currentValue() const {
  return currentIndex() < 0 ? OdDbObjectId() : idOf(m_database, itemData(currentIndex()));
}

CKyQtLineTypeDimComboBox::CKyQtLineTypeDimComboBox(QWidget* parent, CKyDatabase* database, bool byBlockByLayer)
    : CKyQtLineTypeComboBoxBase(parent), m_showByBlockByLayer(byBlockByLayer) {
  SetDatabase(database);
}

// ---- lineweights ----

CKyQtLineWeightComboboxBase::CKyQtLineWeightComboboxBase(QWidget* parent) : QComboBox(parent) {
  // Negative codes are the special weights and go by name. The others are hundredths of a
  // millimetre, so 25 reads "0.25 mm". The code itself is the item data, on which
  // setCurrentValue() and currentValue() rely.
  for (int w : OdDb::kLineWeights) {
    const QString text = w < 0 ? toString(static_cast<OdDb::LineWeight>(w)).qstring()
                               : QStringLiteral("%1 mm").arg(QString::number(w / 100.0, 'f', 2));
    addItem(text, w);
  }
  // Connected once the items are in, so filling the list sends no lineWeightChanged. Later a
  // change of row sends it, whether made by the user or by setCurrentValue(); the row -1 of an
  // empty selection does not.
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) emit lineWeightChanged(currentValue());
  });
}

// A weight that is not listed is ignored and the old selection stays, so callers who must know
// should read currentValue() back.
void CKyQtLineWeightComboboxBase::setCurrentValue(OdDb::LineWeight weight) {
  const int i = findData(static_cast<int>(weight));
  if (i >= 0) setCurrentIndex(i);
}

OdDb::LineWeight CKyQtLineWeightComboboxBase::currentValue() const {
  return currentIndex() < 0 ? OdDb::kLnWtByBlock : static_cast<OdDb::LineWeight>(itemData(currentIndex()).toInt());
}

CKyQtLineWeightCombobox::CKyQtLineWeightCombobox(QWidget* parent, CKyDatabase* database)
    : CKyQtLineWeightComboboxBase(parent) {
  SetDatabase(database);
}

// ---- text styles ----

CKyQtTextStyleCombobox::CKyQtTextStyleCombobox(QWidget* parent, CKyDatabase* database, bool) : QComboBox(parent) {
  SetDatabase(database);
}

void CKyQtTextStyleCombobox::SetDatabase(CKyDatabase* database) {
  CKyUIControl::SetDatabase(database);
  const QSignalBlocker block(this);
  // Looked up in the database just set, by the handle in the old item. On the first call nothing
  // is selected, the id is null and matches no item, and the first style stays selected.
  const OdDbObjectId keep = getTextStyleTableRecord();
  clear();
  // Without a drawing the list is left empty, and getTextStyleTableRecord() then returns a null
  // id.
  if (!m_database) return;
  forEachRecord(m_database->getTextStyleTableId(), [&](const OdDbObjectId& id) {
    const OdString name = recordName(id);
    // Records without a name are not offered, as they would show as blank rows.
    if (!name.isEmpty()) addItem(CKyString(name).qstring(), idData(id));
  });
  setCurrentValue(keep);
}

// Unlike the linetype list, a null id has no meaning of its own here: like any id not listed, it
// leaves the selection as it is.
void CKyQtTextStyleCombobox::setCurrentValue(const OdDbObjectId& style) {
  for (int i = 0; i < count(); ++i)
    if (idOf(m_database, itemData(i)) == style) {
      setCurrentIndex(i);
      return;
    }
}

OdDbObjectId CKyQtTextStyleCombobox::getTextStyleTableRecord() const {
  return currentIndex() < 0 ? OdDbObjectId() : idOf(m_database, itemData(currentIndex()));
}

// ---- unit formats and precisions ----

namespace {
const char* const kFormatContext = "CKyQtFormatCombobox";
// The order here is the order of the rows, whatever bits the types have in the mask.
const PrecisionType kTypes[] = {kPrecisionScientific,           kPrecisionDecimal,
                                kPrecisionEngineering,          kPrecisionArchitecturalStacked,
                                kPrecisionFractionalStacked,    kPrecisionArchitectural,
                                kPrecisionFractional,           kPrecisionWindowsDesktop};

// Makes a sample of zero at precision p. In decimal, scientific and engineering formats p counts
// the decimals, so 3 gives "0.000". In architectural and fractional ones it is a power of two in
// the denominator, so 3 gives "0 1/8" and 8 gives "0 1/256". Precision 0 has its own text, since
// the pattern would leave a bare point or "1/1".
QString precisionText(PrecisionType type, int p) {
  switch (type) {
    case kPrecisionScientific: return p == 0 ? QStringLiteral("0E+01") : QStringLiteral("0.%1E+01").arg(QString(p, QLatin1Char('0')));
    case kPrecisionEngineering:
      return p == 0 ? QStringLiteral("0'-0\"") : QStringLiteral("0'-0.%1\"").arg(QString(p, QLatin1Char('0')));
    case kPrecisionArchitectural:
    case kPrecisionArchitecturalStacked:
      return p == 0 ? QStringLiteral("0'-0\"") : QStringLiteral("0'-0 1/%1\"").arg(1 << p);
    case kPrecisionFractional:
    case kPrecisionFractionalStacked: return p == 0 ? QStringLiteral("0") : QStringLiteral("0 1/%1").arg(1 << p);
    default: return p == 0 ? QStringLiteral("0") : QStringLiteral("0.%1").arg(QString(p, QLatin1Char('0')));
  }
}
}  // namespace

CKyQtFormatCombobox::CKyQtFormatCombobox(QWidget* parent) : QComboBox(parent) {
  // The two stacked types are left out at first; a caller that wants them passes its own mask to
  // setTypes().
  setTypes(kPrecisionScientific | kPrecisionDecimal | kPrecisionEngineering | kPrecisionArchitectural |
           kPrecisionFractional | kPrecisionWindowsDesktop);
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) emit currentTypeChanged(currentType());
  });
}

// A type without a case gets an empty text, so a new PrecisionType needs a line here as well as an
// entry in kTypes.
QString CKyQtFormatCombobox::typeName(PrecisionType type) {
  switch (type) {
    case kPrecisionScientific: return kyTr(kFormatContext, "Scientific");
    case kPrecisionDecimal: return kyTr(kFormatContext, "Decimal");
    case kPrecisionEngineering: return kyTr(kFormatContext, "Engineering");
    case kPrecisionArchitectural: return kyTr(kFormatContext, "Architectural");
    case kPrecisionFractional: return kyTr(kFormatContext, "Fractional");
    case kPrecisionWindowsDesktop: return kyTr(kFormatContext, "Windows Desktop");
    case kPrecisionArchitecturalStacked: return kyTr(kFormatContext, "Architectural (stacked)");
    case kPrecisionFractionalStacked: return kyTr(kFormatContext, "Fractional (stacked)");
  }
  return QString();
}

// Lists the types whose bits are set in mask and keeps the selected one if it is still among them;
// otherwise the first row is taken. Signals are blocked, so an owner must read currentType()
// afterwards, as currentTypeChanged is not sent even if the type has changed.
void CKyQtFormatCombobox::setTypes(int mask) {
  const QSignalBlocker block(this);
  const int keep = currentIndex() < 0 ? 0 : itemData(currentIndex()).toInt();
  clear();
  for (PrecisionType t : kTypes)
    if (mask & t) addItem(typeName(t), static_cast<int>(t));
  const int i = findData(keep);
  setCurrentIndex(i >= 0 ? i : (count() ? 0 : -1));
}

// A type that the mask left out is ignored.
void CKyQtFormatCombobox::setCurrentType(PrecisionType type) {
  const int i = findData(static_cast<int>(type));
  if (i >= 0) setCurrentIndex(i);
}

PrecisionType CKyQtFormatCombobox::currentType() const {
  return currentIndex() < 0 ? kPrecisionDecimal : static_cast<PrecisionType>(itemData(currentIndex()).toInt());
}

CKyQtPrecisionCombobox::CKyQtPrecisionCombobox(QWidget* parent, PrecisionType type, int precision)
    : QComboBox(parent), m_type(type) {
  // Fills the list before the precision is set, since setCurrentPrecision() accepts only rows that
  // exist. Both come before the connection, so the starting values send no signal.
  setPrecisionType(type);
  setCurrentPrecision(precision);
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) emit currentPrecisionChanged(i);
  });
}

void CKyQtPrecisionCombobox::setPrecisionType(PrecisionType type) {
  const QSignalBlocker block(this);
  // Each type has the same rows, so the row carries the precision over: with 3 selected, decimal
  // "0.000" becomes fractional "0 1/8".
  const int keep = currentIndex();
  m_type = type;
  clear();
  // Row p holds precision p. currentPrecision(), setCurrentPrecision() and the signal all use the
  // row number as the precision, so the rows must run from 0 without a gap.
  for (int p = 0; p <= 8; ++p) addItem(precisionText(type, p), p);
  setCurrentIndex(keep >= 0 ? keep : 0);
}

// A precision outside 0 to 8 is ignored, not clamped, and the old one stays.
void CKyQtPrecisionCombobox::setCurrentPrecision(int precision) {
  if (precision >= 0 && precision < count()) setCurrentIndex(precision);
}

int CKyQtPrecisionCombobox::currentPrecision() const { return currentIndex(); }

namespace {
// By OdUnits::Angular code.
const char* const kAngleUnitNames[] = {"Decimal Degrees", "Degrees Minutes Seconds", "Gradians", "Radians",
                                       "Surveyor's Units"};
}  // namespace

CKyQtAngleTypeComboBox::CKyQtAngleTypeComboBox(QWidget* parent) : QComboBox(parent) {
  // The row number is the unit code, so the names must stay in the order of the codes.
  for (int units = 0; units < static_cast<int>(sizeof kAngleUnitNames / sizeof kAngleUnitNames[0]); ++units)
    addItem(unitName(units));
}

QString CKyQtAngleTypeComboBox::unitName(int units) {
  // Guards the array: a code outside the table gives an empty text.
  if (units < 0 || units >= static_cast<int>(sizeof kAngleUnitNames / sizeof kAngleUnitNames[0])) return QString();
  return kyTr("CKyQtAngleTypeComboBox", kAngleUnitNames[units]);
}

CKyQtAnglePrecisionComboBox::CKyQtAnglePrecisionComboBox(QWidget* parent) : QComboBox(parent) { setPrecisionType(0); }

// Works like the linear precision list, keeping the row across a change of units, but its samples
// are a zero angle written by the units formatter, so they follow the notation of the unit.
void CKyQtAnglePrecisionComboBox::setPrecisionType(int angleUnits) {
  const QSignalBlocker block(this);
  const int keep = currentIndex();
  m_units = angleUnits;
  clear();
  for (int p = 0; p <= 8; ++p) {
    CKyString text;
    CKyUnitsFormatter().FormatAngle(text, 0.0, angleUnits, p);
    addItem(text.qstring(), p);
  }
  setCurrentIndex(keep >= 0 ? keep : 0);
}

void CKyQtAnglePrecisionComboBox::setCurrentValue(int precision) {
  if (precision >= 0 && precision < count()) setCurrentIndex(precision);
}

int CKyQtAnglePrecisionComboBox::currentValue() const { return currentIndex(); }

// ---- unit spin box ----

namespace {
// An angle box holds radians to the last bit: its value is rounded to this many decimals.
constexpr int kAngleDecimals = 20;
// Radians in one turn, the upper bound of an angular box.
constexpr double kFullTurn = 6.28318530717958647692;
}  // namespace

CKyQtUnitSpinBox::CKyQtUnitSpinBox(QWidget* parent, UnitType type) : QDoubleSpinBox(parent), m_type(type) {
  // A starting value for the linear types; setUnitType() replaces it for an angular box, so it has
  // to come first.
  setDecimals(4);
  setUnitType(type);
}

void CKyQtUnitSpinBox::setPrecision(int precision) {
  // An angular box keeps its own decimals, because fewer would round the radians it holds. For the
  // others the precision is clamped, so -1 gives 0 and 12 gives 8.
  if (m_type == kAngular) return;
  setDecimals(precision < 0 ? 0 : (precision > 8 ? 8 : precision));
}

void CKyQtUnitSpinBox::setUnitType(UnitType type) {
  m_type = type;
  switch (type) {
    case kAngular:
      // The spin box rounds its value and range to its decimals. With 4 of them the upper bound
      // would become 6.2832, past the full turn.
      setDecimals(kAngleDecimals);
      setRange(0.0, kFullTurn);
      break;
    case kSignedLinear: setRange(-1e10, 1e10); break;
    default: setRange(0.0, 1e10); break;
  }
}

// Also sets the current value, so it replaces whatever the box held.
void CKyQtUnitSpinBox::setDefaultValue(double value) {
  m_default = value;
  setValue(value);
}

// Prefers the formatter of the user IO and falls back on one made from the drawing. It is fetched
// anew for each use, so a change of either shows the next time a text is made or read.
CKyUnitsFormatter CKyQtUnitSpinBox::formatter() const {
  if (m_userIO && m_userIO->GetUnitsFormatter()) return *m_userIO->GetUnitsFormatter();
  return CKyUnitsFormatter(m_database);
}

// Returns whether the text could be read. A plain number is written to value only on success, so
// the caller's starting value survives a failure.
bool CKyQtUnitSpinBox::valueOfText(const QString& text, double& value) const {
  if (m_type == kAngular) return formatter().ParseDrawingAngle(CKyString(text), value);
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (ok) value = v;
  return ok;
}

// The spin box reads its own text back, so what is written here for an angle must be readable by
// ParseDrawingAngle() in valueOfText().
QString CKyQtUnitSpinBox::textFromValue(double value) const {
  if (m_type != kAngular) return QDoubleSpinBox::textFromValue(value);
  return formatter().FormatDrawingAngleAsHeld(value).qstring();
}

double CKyQtUnitSpinBox::valueFromText(const QString& text) const {
  if (m_type != kAngular) return QDoubleSpinBox::valueFromText(text);
  // Starts from the value held, which remains the result if the text cannot be read and nothing is
  // written.
  double radians = value();
  valueOfText(text, radians);
  return radians;
}

// An angle text is never Invalid, so no keystroke is refused; the base class would turn away
// letters and signs that angle notations use. A text that reads as 7 radians is Intermediate, as 7
// lies above the maximum of about 6.283.
QValidator::State CKyQtUnitSpinBox::validate(QString& text, int& pos) const {
  if (m_type != kAngular) return QDoubleSpinBox::validate(text, pos);
  // What does not read as an angle in range yet may be one being typed.
  double radians = 0.0;
  return valueOfText(text, radians) && radians >= minimum() && radians <= maximum() ? QValidator::Acceptable
                                                                                     : QValidator::Intermediate;
}

void CKyQtUnitSpinBox::fixup(QString& text) const {
  // An angle text is left as typed, since the base class repairs plain numbers only.
  if (m_type != kAngular) QDoubleSpinBox::fixup(text);
}

// ---- text style dialog ----

CKyDlgTextStyle::CKyDlgTextStyle(OdSmartPtr<CKyDatabase> database, CKyUserIO* userIO, QWidget* parent)
    : CKyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_database(database) {
  const char* const context = "CKyDlgTextStyle";
  setObjectName(QStringLiteral("CKyDlgTextStyle"));
  setWindowTitle(kyTr(context, "Text Style"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_styles = new CKyQtTextStyleCombobox(this, database.get());
  m_styles->setObjectName(QStringLiteral("cbStyle"));
  m_styles->SetUserIO(userIO);
  m_height = new QDoubleSpinBox(this);
  m_height->setObjectName(QStringLiteral("spinHeight"));
  m_height->setRange(0.0, 1e10);
  m_height->setDecimals(4);
  form->addRow(kyTr(context, "Style Name:"), m_styles);
  form->addRow(kyTr(context, "Height:"), m_height);
  layout->addLayout(form);
  auto* box = new CKyQtDialogButtonBox(this);
  box->setObjectName(QStringLiteral("buttonBox"));
  box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &CKyDlgTextStyle::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CKyDlgTextStyle::reject);
  // Loads the selected style's height into the box, or 0 when no style can be opened.
  auto showHeight = [this] {
    OdDbTextStyleTableRecordPtr rec = odOpen<OdDbTextStyleTableRecord>(m_styles->getTextStyleTableRecord());
    m_height->setValue(rec.isNull() ? 0.0 : rec->textSize());
  };
  // Choosing another style reloads the height, so a height typed for the previous style is dropped
  // unless OK was pressed first.
  connect(m_styles, QOverload<int>::of(&QComboBox::currentIndexChanged), this, showHeight);
  if (database) m_styles->setCurrentValue(database->getTEXTSTYLE());
  // Called outright as well, because selecting the row that is already current sends no signal and
  // the box would keep its initial 0.
  showHeight();
}

CKyDlgTextStyle::~CKyDlgTextStyle() = default;

// The one place where the dialog changes the drawing: Cancel goes to reject() and leaves it as it
// was. Only the style selected at this moment is opened for writing. If it cannot be opened,
// nothing is written and the dialog still closes.
void CKyDlgTextStyle::accept() {
  OdDbTextStyleTableRecordPtr rec = odOpen<OdDbTextStyleTableRecord>(m_styles->getTextStyleTableRecord(), OdDb::kForWrite);
  if (!rec.isNull() && rec->textSize() != m_height->value()) rec->setTextSize(m_height->value());
  CKyDialog::accept();
}

// ---- message box ----

CKyMessageBox::CKyMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons, QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags) {}

// Hides the static function of the same name in QMessageBox and passes all arguments on, so the
// box shown is a plain QMessageBox and the result is the button pressed.
QMessageBox::StandardButton CKyMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) {
  return QMessageBox::warning(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CKyMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton) {
  return QMessageBox::information(parent, title, text, buttons, defaultButton);
}
