/*
 * Edits one dimension style through a working copy in the drawing. The constructor clones the
 * record under a spare name, loads the controls from the clone, builds the preview and only then
 * connects the write slots. A write slot opens the copy, changes its variables and downgrades it;
 * the copy's reactor then calls modified, which rebuilds the preview. OK hands the copy's values
 * to the original's id, while a rejected or failed run erases the copy. Helpers such as
 * syncFrameAndMethod and showLinearPost update linked controls with signals blocked, so a display
 * change is not written back as an edit.
 */
#include "KyDlgDimStyleModify.h"
#include "KyDimStyleEditorValues.h"
#include "KyDimStylePreview.h"
#include "KyDimVariables.h"
#include "KySetVarValidator.h"
#include "KySystemServices.h"
#include "DbDimStyleTable.h"
#include "DmUtil.h"
#include "OdUnitsFormatter.h"
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {

typedef CKyDimStyleEditorValues V;

// Check states as the slots read them: 0 false, 2 true, 1 (partial) writes nothing.
bool checkWrites(int state, bool& value) {
  // On a partial state value is left as it was, so callers have to test the result before using
  // it.
  if (state != Qt::Unchecked && state != Qt::Checked) return false;
  value = state == Qt::Checked;
  return true;
}

QString qtext(const OdString& s) { return CKyString(s).qstring(); }
OdString odtext(const QString& s) { return CKyString(s).toOdString(); }

// The arrow entry of a built-in block name in an arrowhead combo, found without making the block.
void selectBuiltInArrow(QComboBox* combo, const QString& block) {
  // The entry's data is matched as a whole string without regard to case. With no match the box
  // keeps its selection.
  const int i = combo->findData(block, Qt::UserRole, Qt::MatchFixedString);
  if (i >= 0) combo->setCurrentIndex(i);
}

const QString kObliqueBlock = QStringLiteral("_OBLIQUE");

// A loaded arrow: a built-in one (or none) is selected among the list's entries, a block of the
// user's gets an entry of its own at the top.
void loadArrow(CKyQtArrowheadComboBox* combo, const OdDbObjectId& arrow) {
  // The null test comes first so that no name is asked of a null id.
  if (arrow.isNull() || OdDmUtil::isBuiltInArrow(OdDmUtil::arrowName(arrow))) {
    combo->setCurrentValue(arrow);
    return;
  }
  // Inserted without looking for an existing entry, which suits loading, where each box passes
  // here once. selectArrow is the variant for later calls and searches first.
  combo->insertItem(0, QIcon(), qtext(OdDmUtil::arrowName(arrow)));
  combo->setCurrentIndex(0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

CKyDlgDimStyleModify::CKyDlgDimStyleModify(OdSmartPtr<CKyDatabase> database, CKyUserIO* userIO, OdDbObjectId recordId,
                                           CKyDimDlgDimStyleShared::SubType subType,
                                           std::map<int, OdDbObjectId> previewMap, int lastPage, QWidget* parent)
    : CKyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_userIO(userIO),
      m_tempRecordId(recordId),
      m_subType(subType),
      m_previewMap(previewMap) {
  // Negative numbers become very large when cast to unsigned, so one comparison checks both ends:
  // 0 to 8 pass, while -1 and 9 both open page 0.
  m_lastPage = static_cast<unsigned>(lastPage) <= 8u ? lastPage : 0;
  ui.setupUi(this);
  // The drawing's LUPREC is the least number of decimals the boxes show; loadSpin and its
  // hand-written counterparts raise it for values that need more.
  m_minimumPrecision = database.isNull() ? 0 : static_cast<int>(database->getLUPREC());
  // Covers each way of rejecting the dialog, including Esc and the title bar's close button, not
  // just Cancel.
  connect(this, &QDialog::rejected, this, &CKyDlgDimStyleModify::deleteTempRecord);
  connect(ui.stackedWidget, &QStackedWidget::currentChanged, this, &CKyDlgDimStyleModify::setLastPage);
  ui.cbFillColor->setAdditionalTypes(true, false, true, false, false, true);
  ui.stackedWidget->setCurrentIndex(m_lastPage);
  ui.listProperties->setCurrentRow(m_lastPage);

  // The working copy: a clone of the record under a name the table does not hold yet.
  OdDbDatabase* drawing = recordId.database();
  // safeOpenObject throws where openObject would return null, so a table that cannot be opened for
  // writing ends the constructor before anything was added.
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(drawing->getDimStyleTableId().safeOpenObject(OdDb::kForWrite).get());
  // Tries "temprec", then "temprec1", "temprec11" and so on until the table has no such name, so a
  // copy left behind by another run does not get in the way.
  OdString name(L"temprec");
  while (table->has(name)) name += L"1";
  m_styleRecordId = recordId;
  OdDbDimStyleTableRecordPtr copy;
  {
    // The original is opened for reading and only inside this scope, so it is closed again before
    // the copy enters the table.
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(recordId.safeOpenObject().get());
    copy = OdDbDimStyleTableRecord::cast(record->clone().get());
  }
  // The clone still bears the original's name, which the table already holds; it has to be renamed
  // before it is added.
  copy->setName(name);
  // From here on this member names the copy. Until now it held the original's id, so
  // deleteTempRecord must not run any earlier: it would erase the user's style.
  m_tempRecordId = table->add(copy.get());
  // Closes the table, so that it is not held open for writing while the controls load and the
  // preview is built.
  table.release();

  try {
    // No write slot is connected yet, so filling the controls changes nothing in the copy.
    setDlgValuesFromRecord(copy);
    // The sign of DIMGAP carries the text frame and its magnitude the distance. A stored -0.09
    // gives a framed text and 0.09 in the box, replacing the signed number setTextValues has put
    // there.
    m_textFramed = copy->dimgap() < 0.0;
    ui.spinTextOffset->setValue(std::fabs(copy->dimgap()));
    // Registered after loading; from now on a change to the copy reaches modified.
    copy->addReactor(this);
    // Chosen only now because setLinearDimensionValues passes the unit type on to this box; the
    // index belongs to the list as it stands after that.
    ui.cbPrecisionTol->setCurrentIndex(copy->dimtdec());
    // Closes the copy, so that the preview and the slots can open it on their own.
    copy.release();

    ui.stylePreview->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding, QSizePolicy::DefaultType));
    // insert adds the copy only where the caller's map has no entry for this sub-type.
    m_previewMap.insert({m_subType, m_tempRecordId});
    // Held in a member because the preview widget is given only a raw pointer to it.
    m_previewDatabase = createPreview(m_previewMap, m_subType);
    ui.stylePreview->CreatePreview(m_previewDatabase.get(), true, true);
    ui.cbTextStyle->setToolTip(ui.cbTextStyle->currentText());
    connectSignalsAndSlots();
    // Done again because setToleranceValues runs before setLinearDimensionValues: the first pass
    // judged the zero boxes by the unit format shown before the style's own was loaded.
    toggleZS_Tolerances();
  } catch (...) {
    // No destructor runs for a dialog that was never made: the copy goes here.
    copy.release();
    // The local pointer is released first because the copy is opened for writing once more in this
    // call.
    deleteTempRecord();
    throw;
  }
}

CKyDlgDimStyleModify::~CKyDlgDimStyleModify() {
  // Neither accepted nor rejected (a failure ended the run): the copy is the editor's own, known by
  // its id, and goes with it.
  try {
    // After OK or a rejection the copy is already erased, and the call returns at its null test.
    deleteTempRecord();
  } catch (const OdError&) {
    // A destructor throws nothing: a copy that cannot be erased stays.
  }
  m_previewDatabase.release();
}

OdDbDatabasePtr CKyDlgDimStyleModify::createPreview(std::map<int, OdDbObjectId> map,
                                                     CKyDimDlgDimStyleShared::SubType kind) {
  return CKyDimStylePreview::create(std::move(map), kind);
}

void CKyDlgDimStyleModify::setLastPage(int current) { m_lastPage = current; }

// Can be reached more than once in a run: from OK, the rejected signal, the constructor's failure
// path and the destructor. An erased record does not open, so repeated calls do nothing.
void CKyDlgDimStyleModify::deleteTempRecord() {
  OdDbObjectPtr copy = m_tempRecordId.openObject(OdDb::kForWrite);
  if (copy.isNull()) return;
  // Taken off before the erase, so that the dialog is not notified about the end of its own copy.
  copy->removeReactor(this);
  copy->erase(true);
}

void CKyDlgDimStyleModify::on_okButton_clicked() {
  {
    // Opened by the id saved in the constructor; m_tempRecordId has named the copy since then.
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(m_styleRecordId.safeOpenObject(OdDb::kForWrite).get());
    OdDbDimStyleTableRecordPtr copy = openWorkingCopy();
    // A second clone, because an object handed over has to be outside the database, and the
    // working copy is inside it.
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::cast(copy->clone().get());
    // The clone carries the spare name, so the style's own name is restored before the exchange.
    values->setName(record->getName());
    // The new values take over the original's object id and handle, so dimensions that refer to
    // the style keep finding it. The two flags keep the original's xdata and extension dictionary.
    record->handOverTo(values.get(), true, true);
    // Closed first, since deleteTempRecord opens the same record for writing.
    copy.release();
    deleteTempRecord();
    record->erase(true);
  }
  // Called outside the block, so that the record pointers are closed before the dialog reports
  // success.
  accept();
}

// reject() emits the rejected signal, which the constructor has tied to deleteTempRecord.
void CKyDlgDimStyleModify::on_cancelButton_clicked() { reject(); }
void CKyDlgDimStyleModify::on_helpButton_clicked() {}

void CKyDlgDimStyleModify::modified(const OdDbObject* object) {
  // An erased object has no values to preview, so its notification is ignored.
  if (!object || object->isErased()) return;
  m_previewMap.insert({m_subType, object->objectId()});
  m_previewDatabase = createPreview(m_previewMap, m_subType);
  if (!m_previewDatabase.isNull()) ui.stylePreview->CreatePreview(m_previewDatabase.get(), true, true);
}

// Throws instead of returning null when the copy cannot be opened, so the write slots go on
// without a test. The caller holds the record open for writing as long as it keeps the pointer.
OdDbDimStyleTableRecordPtr CKyDlgDimStyleModify::openWorkingCopy() const {
  return OdDbDimStyleTableRecord::cast(m_tempRecordId.safeOpenObject(OdDb::kForWrite).get());
}

// Read access, used for the value a refused box goes back to. In KY_WRITE_REAL the temporary
// pointer ends with the condition, so the record is no longer held for reading when the write
// opens it.
OdDbDimStyleTableRecordPtr CKyDlgDimStyleModify::storedCopy() const {
  return OdDbDimStyleTableRecord::cast(m_tempRecordId.safeOpenObject().get());
}

// Null when the copy's database is not a CKyDatabase; getLowerPrecision has a fallback for that
// case.
OdSmartPtr<CKyDatabase> CKyDlgDimStyleModify::workingDatabase() const {
  return OdSmartPtr<CKyDatabase>(dynamic_cast<CKyDatabase*>(m_tempRecordId.database()));
}

// ---------------------------------------------------------------------------------------------
// Conversions

int CKyDlgDimStyleModify::index2dimjust(int index) { return V::index2dimjust(index); }
int CKyDlgDimStyleModify::dimjust2index(int value) { return V::dimjust2index(value); }
int CKyDlgDimStyleModify::dimtad2index(int value) { return V::dimtad2index(value); }
int CKyDlgDimStyleModify::index2dimtad(int index) { return V::index2dimtad(index); }
int CKyDlgDimStyleModify::getZeroSuppressionFlagFromSystemValue(int value) {
  return V::getZeroSuppressionFlagFromSystemValue(value);
}
int CKyDlgDimStyleModify::getSystemValueFromZeroSuppressionFlag(int flags) {
  return V::getSystemValueFromZeroSuppressionFlag(flags);
}
double CKyDlgDimStyleModify::getSingleStepSize(int a, int b) { return V::getSingleStepSize(a, b); }

// Writes the value out as text and lets the shared helper judge from it how many decimals are
// needed. Without a units formatter the text has eight fixed decimals: 0.18 becomes "0.18000000",
// and digits past the eighth are rounded away. Callers combine the result with m_minimumPrecision
// and take the larger.
int CKyDlgDimStyleModify::getLowerPrecision(double value, const OdSmartPtr<CKyDatabase>& db) {
  CKyString text;
  if (!db.isNull() && db->GetUnitsFormatter())
    db->GetUnitsFormatter()->FormatLinear(text, value, -1, 8, -1);
  else
    text = CKyString(QString::number(value, 'f', 8));
  return V::lowerPrecisionOfText(text.qstring());
}

// ---------------------------------------------------------------------------------------------
// Loading

void CKyDlgDimStyleModify::setDlgValuesFromRecord(OdDbDimStyleTableRecordPtr record) {
  // The order matters towards the end: tolerances are loaded before the linear unit format their
  // zero boxes depend on, which is why the constructor refreshes those boxes afterwards.
  setLineValues(record);
  setArrowHeadValues(record);
  setTextValues(record);
  setFitValues(record);
  setAlternateUnitValues(record);
  setToleranceValues(record);
  setLinearDimensionValues(record);
  setAngularDimensionValues(record);
  setRadialDimensionValues(record);
  // Has to stay last. The loaders above enable controls by value, for instance the linear scale
  // factor and the linear zero boxes, and would bring back to life what the sub-type does not
  // offer.
  disableTypeSpecificFeatures();
}

// Sets the precision before the value, so the box can already show the decimals the value needs.
// With four decimals as the minimum, a value needing six gets six and one needing two gets four.
// withDefault also makes the loaded value the box's default.
void CKyDlgDimStyleModify::loadSpin(CKyQtUnitSpinBox* spin, double value, bool withDefault) {
  spin->setPrecision(std::max(getLowerPrecision(value, workingDatabase()), m_minimumPrecision));
  spin->SetUserIO(m_userIO);
  spin->setValue(value);
  if (withDefault) spin->setDefaultValue(value);
}

void CKyDlgDimStyleModify::loadZeroBoxes(int value, QCheckBox* inches, QCheckBox* feet, QCheckBox* leading,
                                         QCheckBox* trailing) {
  // One packed number holds all four settings, and zeroBoxChecked picks out one at a time. The
  // parameters share a type, so swapped boxes at a call would compile unnoticed: the order is
  // inches, feet, leading, trailing.
  inches->setChecked(V::zeroBoxChecked(value, V::kInches));
  feet->setChecked(V::zeroBoxChecked(value, V::kFeet));
  leading->setChecked(V::zeroBoxChecked(value, V::kLeading));
  trailing->setChecked(V::zeroBoxChecked(value, V::kTrailing));
}

void CKyDlgDimStyleModify::setLineValues(OdDbDimStyleTableRecordPtr r) {
  CKyDatabase* db = workingDatabase().get();
  // Decides from the stored copy's arrowheads whether the extension box is enabled; it does not
  // touch the value loaded below.
  checkDIMDLE();
  ui.cbColorDL->setColor(r->dimclrd(), OdDbObjectId());
  for (auto* lt : {ui.cbLineTypeDL, ui.cbLineType1EL, ui.cbLineType2EL}) lt->SetDatabase(db);
  ui.cbLineTypeDL->m_showByBlockByLayer = true;
  // The kind tells the three linetype boxes apart: 0 is the dimension line, 1 and 2 are the two
  // extension lines.
  ui.cbLineTypeDL->m_lineKind = 0;
  ui.cbLineTypeDL->setCurrentValue(r->dimltype());
  ui.cbLineWeightDL->setCurrentValue(r->dimlwd());
  loadSpin(ui.spinExtendDL, r->dimdle(), true);
  loadSpin(ui.spinBaseLineDL, r->dimdli(), true);
  ui.cBoxDL1->setChecked(r->dimsd1());
  ui.cBoxDL2->setChecked(r->dimsd2());
  ui.cbColorEL->setColor(r->dimclre(), OdDbObjectId());
  ui.cbLineType1EL->m_showByBlockByLayer = true;
  ui.cbLineType1EL->m_lineKind = 1;
  ui.cbLineType1EL->setCurrentValue(r->dimltex1());
  ui.cbLineType2EL->m_showByBlockByLayer = true;
  ui.cbLineType2EL->m_lineKind = 2;
  ui.cbLineType2EL->setCurrentValue(r->dimltex2());
  ui.cbLineWeightEL->setCurrentValue(r->dimlwe());
  ui.cBoxEL1->setChecked(r->dimse1());
  ui.cBoxEL2->setChecked(r->dimse2());
  loadSpin(ui.spinExtendEL, r->dimexe(), true);
  loadSpin(ui.spinOffsetEL, r->dimexo(), true);
  ui.cBoxLengthEL->setChecked(r->dimfxlon());
  loadSpin(ui.spinLengthEL, r->dimfxl(), true);
}

void CKyDlgDimStyleModify::setArrowHeadValues(OdDbDimStyleTableRecordPtr r) {
  OdDbDatabase* db = m_tempRecordId.database();
  {
    const QSignalBlocker b1(ui.cbFirstAH), b2(ui.cbSecondAH);
    ui.cbFirstAH->setDB(db);
    ui.cbSecondAH->setDB(db);
    // DIMBLK serves both ends unless DIMSAH is on; then DIMBLK1 and DIMBLK2 hold the two ends
    // separately.
    OdDbObjectId start = r->dimblk(), end = r->dimblk();
    if (r->dimsah()) {
      start = r->dimblk1();
      end = r->dimblk2();
    }
    // A tick size other than zero means strokes are drawn in place of arrowheads. A DIMTSZ of 0.1
    // therefore shows the oblique entry at both ends, whatever blocks are stored; the small
    // tolerance keeps a rounding remainder from counting as a tick.
    const bool ticks = r->dimtsz() > 1e-10 || r->dimtsz() < -1e-10;
    // Pairs each box with its own arrow, so both ends go through the same loading steps.
    struct Side {
      CKyQtArrowheadComboBox* combo;
      OdDbObjectId arrow;
    };
    for (const Side& side : {Side{ui.cbFirstAH, start}, Side{ui.cbSecondAH, end}}) {
      if (ticks)
        selectBuiltInArrow(side.combo, kObliqueBlock);
      else
        loadArrow(side.combo, side.arrow);
    }
  }
  // These texts are the state before the user's next choice. writeArrow compares them to tell
  // whether the two ends were alike, and so whether the second has to follow the first.
  m_firstArrowText = ui.cbFirstAH->currentText();
  m_secondArrowText = ui.cbSecondAH->currentText();
  ui.cbLeaderAH->setDB(db);
  // The leader's block of the user's shows as the ends' do: an arrowhead the style does not have
  // would be written the moment the user "corrected" it.
  loadArrow(ui.cbLeaderAH, r->dimldrblk());
  loadSpin(ui.spinSizeAH, r->dimasz(), true);
}

void CKyDlgDimStyleModify::setTextValues(OdDbDimStyleTableRecordPtr r) {
  ui.cbTextStyle->SetDatabase(workingDatabase().get());
  ui.cbTextStyle->setCurrentValue(r->dimtxsty());
  ui.cbTextColor->setColor(r->dimclrt(), OdDbObjectId());
  // DIMTFILL 0 is no fill, 1 the drawing's background, 2 the colour in DIMTFILLCLR. The first two
  // are shown as the special colours kNone and kForeground, and setDIMTFILLCLR maps them back, so
  // both places have to change together.
  switch (r->dimtfill()) {
    case 0: ui.cbFillColor->setColor(OdCmColor(OdCmEntityColor::kNone), OdDbObjectId()); break;
    case 1: ui.cbFillColor->setColor(OdCmColor(OdCmEntityColor::kForeground), OdDbObjectId()); break;
    case 2: ui.cbFillColor->setColor(r->dimtfillclr(), OdDbObjectId()); break;
    default: break;
  }
  loadSpin(ui.spinTextHeight, r->dimtxt(), true);
  // This is a factor, not a length, so the box is set up by hand with its own unit type instead of
  // through loadSpin. The same DIMTFAC also appears in the tolerance height box.
  ui.spinFractionHeightScale->setPrecision(
      std::max(getLowerPrecision(r->dimtfac(), workingDatabase()), m_minimumPrecision));
  ui.spinFractionHeightScale->setUnitType(CKyQtUnitSpinBox::kFactor);
  ui.spinFractionHeightScale->useOnlyPoints(true);
  ui.spinFractionHeightScale->SetUserIO(m_userIO);
  ui.spinFractionHeightScale->setValue(r->dimtfac());
  ui.spinFractionHeightScale->setDefaultValue(r->dimtfac());
  ui.cBoxDrawFrameAroundText->setChecked(r->dimgap() < 0.0);
  ui.cbTextPlacementVertical->setCurrentIndex(dimtad2index(static_cast<OdUInt16>(r->dimtad())));
  ui.cbTextPlacementHorizontal->setCurrentIndex(dimjust2index(r->dimjust()));
  loadSpin(ui.spinTextOffset, r->dimgap(), true);
  // DIMTIH alone decides for horizontal. With it off, DIMTOH off means aligned with the dimension
  // line, and DIMTOH on means the ISO choice: aligned inside, horizontal outside. The three
  // alignment slots write the matching pairs.
  if (r->dimtih())
    ui.rbTextAlignmentHorizontal->setChecked(true);
  else if (!r->dimtoh())
    ui.rbTextAlignmentWithDL->setChecked(true);
  else
    ui.rbTextAlignmentISO->setChecked(true);
}

void CKyDlgDimStyleModify::setFitValues(OdDbDimStyleTableRecordPtr r) {
  // The first four buttons show the values 0 to 3 of DIMATFIT, while "between" has a variable of
  // its own, DIMTIX.
  ui.rbFitBoth->setChecked(r->dimatfit() == 0);
  ui.rbFitArrows->setChecked(r->dimatfit() == 1);
  ui.rbFitText->setChecked(r->dimatfit() == 2);
  ui.rbFitEither->setChecked(r->dimatfit() == 3);
  ui.rbFitBetween->setChecked(r->dimtix());
  ui.cBoxSupressArrows->setChecked(r->dimsoxd());
  ui.rbPlaceTextBesideDL->setChecked(r->dimtmove() == 0);
  ui.rbPlaceTextOverDLWithLeader->setChecked(r->dimtmove() == 1);
  ui.rbPlaceTextOverDLWithoutLeader->setChecked(r->dimtmove() == 2);
  // DIMSCALE 0 means that the scale comes from the layout, so the value itself tells which of the
  // two buttons is set.
  ui.rbOverallScale->setChecked(r->dimscale() > 0.0);
  ui.rbScaleDimensionsToLayout->setChecked(r->dimscale() == 0.0);
  ui.spinOverallScale->setPrecision(std::max(getLowerPrecision(r->dimscale(), workingDatabase()), m_minimumPrecision));
  ui.spinOverallScale->setUnitType(CKyQtUnitSpinBox::kFactor);
  ui.spinOverallScale->useOnlyPoints(true);
  ui.spinOverallScale->SetUserIO(m_userIO);
  ui.spinOverallScale->setValue(r->dimscale());
  ui.cBoxPlaceManually->setChecked(r->dimupt());
  ui.cBoxDrawBetween->setChecked(r->dimtofl());
  // With layout scaling the box shows the stored 0 and is disabled; setDIMSCALEON enables it again
  // once a positive factor is in force.
  if (!ui.rbOverallScale->isChecked()) ui.spinOverallScale->setEnabled(false);
}

void CKyDlgDimStyleModify::setAlternateUnitValues(OdDbDimStyleTableRecordPtr r) {
  ui.cBoxDisplayAU->setChecked(r->dimalt());
  // Connected before the type is set, so that loading the type already fits the precision list,
  // from which the next step then picks. This runs once per dialog; a second call would connect
  // the signal twice.
  connect(ui.cbUnitFormatAU, &CKyQtFormatCombobox::currentTypeChanged, ui.cbPrecisionAU,
          &CKyQtPrecisionCombobox::setPrecisionType);
  ui.cbUnitFormatAU->setTypes(0xFF);
  ui.cbUnitFormatAU->setCurrentType(static_cast<PrecisionType>(V::dimaltu2type(r->dimaltu())));
  ui.cbPrecisionAU->setCurrentPrecision(r->dimaltd());
  ui.spinMultiplierAU->setPrecision(std::max(getLowerPrecision(r->dimaltf(), workingDatabase()), m_minimumPrecision));
  ui.spinMultiplierAU->useOnlyPoints(true);
  ui.spinMultiplierAU->setUnitType(CKyQtUnitSpinBox::kFactor);
  ui.spinMultiplierAU->SetUserIO(m_userIO);
  ui.spinMultiplierAU->setValue(r->dimaltf());
  loadSpin(ui.spinDistancesAU, r->dimaltrnd(), false);
  // DIMAPOST holds prefix and suffix in one string; the flag tells the helper that this is the
  // alternate units' text.
  const V::PrefixSuffix post = V::splitPost(qtext(r->dimapost()), true);
  ui.lePrefixAU->setText(post.prefix);
  ui.leSuffixAU->setText(post.suffix);
  loadZeroBoxes(r->dimaltz(), ui.cBoxZSinchesAU, ui.cBoxZSfeetAU, ui.cBoxZSLeadingAU, ui.cBoxZSTrailingAU);
  // The marker \X in DIMPOST, not in DIMAPOST, puts the alternate units below the primary ones.
  if (qtext(r->dimpost()).contains(QStringLiteral("\\X")))
    ui.rbPlacementBelowAU->setChecked(true);
  else
    ui.rbPlacementAfterAU->setChecked(true);
}

void CKyDlgDimStyleModify::setToleranceValues(OdDbDimStyleTableRecordPtr r) {
  // Starts as DIMTM; methodOf gets its address and may put another number there for display. The
  // copy's DIMTM itself is not changed by this.
  double lower = r->dimtm();
  // The style stores no method. It is worked out from DIMTOL, DIMLIM, the gap's sign and the two
  // tolerance values; a negative result means none was recognised, and the box keeps its entry.
  const int method = V::methodOf(r->dimtol(), r->dimlim(), r->dimgap(), r->dimtm(), r->dimtp(), &lower);
  if (method >= 0) ui.cbMethodTol->setCurrentIndex(method);
  // Takes the box's index, not method, so the fields agree with what is shown even when no method
  // was recognised.
  enabledToleranceFields(ui.cbMethodTol->currentIndex());
  loadSpin(ui.spinUpperValueTol, r->dimtp(), false);
  loadSpin(ui.spinLowerValueTol, lower, false);
  // DIMTFAC once more: this box and the fraction height box load the same variable, and each has
  // its own slot to write it.
  ui.spinScalingHeightTol->setPrecision(std::max(getLowerPrecision(r->dimtfac(), workingDatabase()), m_minimumPrecision));
  ui.spinScalingHeightTol->useOnlyPoints(true);
  ui.spinScalingHeightTol->SetUserIO(m_userIO);
  ui.spinScalingHeightTol->setValue(r->dimtfac());
  ui.cbVerticalPositionTol->setCurrentIndex(r->dimtolj());
  loadZeroBoxes(r->dimtzin(), ui.cBoxZSinchesTol, ui.cBoxZSfeetTol, ui.cBoxZSLeadingTol, ui.cBoxZSTrailingTol);
  ui.cbPrecisionTolAU->setCurrentIndex(r->dimalttd());
  loadZeroBoxes(r->dimalttz(), ui.cBoxZSinchesTolAU, ui.cBoxZSfeetTolAU, ui.cBoxZSLeadingTolAU,
                ui.cBoxZSTrailingTolAU);
}

void CKyDlgDimStyleModify::setLinearDimensionValues(OdDbDimStyleTableRecordPtr r) {
  const auto type = static_cast<PrecisionType>(V::dimlunit2type(r->dimlunit()));
  {
    const QSignalBlocker block(ui.cbSeperatorLD);
    ui.cbSeperatorLD->setCurrentIndex(V::dimdsep2index(r->dimdsep()));
  }
  // The linear unit format drives two precision lists, the linear one and the tolerance one. Both
  // connections are made before the type is set, so both lists fit the style's format when their
  // values are chosen.
  connect(ui.cbUnitFormatLD, &CKyQtFormatCombobox::currentTypeChanged, ui.cbPrecisionLD,
          &CKyQtPrecisionCombobox::setPrecisionType);
  connect(ui.cbUnitFormatLD, &CKyQtFormatCombobox::currentTypeChanged, ui.cbPrecisionTol,
          &CKyQtPrecisionCombobox::setPrecisionType);
  ui.cbUnitFormatLD->setTypes(0xE7);
  ui.cbUnitFormatLD->setCurrentType(type);
  ui.cbPrecisionLD->setCurrentPrecision(r->dimdec());
  ui.cbFractionFormatLD->setCurrentIndex(V::dimfrac2index(r->dimfrac()));
  loadSpin(ui.spinRoundOffLD, r->dimrnd(), false);
  const V::PrefixSuffix post = V::splitPost(qtext(r->dimpost()), false);
  ui.lePrefixLD->setText(post.prefix);
  ui.leSuffixLD->setText(post.suffix);
  ui.spinScaleFactorLD->setPrecision(std::max(getLowerPrecision(r->dimlfac(), workingDatabase()), m_minimumPrecision));
  ui.spinScaleFactorLD->setUnitType(CKyQtUnitSpinBox::kFactor);
  ui.spinScaleFactorLD->useOnlyPoints(true);
  // Lifts the upper bound to the largest double, so that the box's range does not cut a stored
  // factor while it loads.
  ui.spinScaleFactorLD->setMaximum(1.7976931348623157e308);
  ui.spinScaleFactorLD->SetUserIO(m_userIO);
  ui.spinScaleFactorLD->setValue(r->dimlfac());
  ui.spinScaleFactorLD->setEnabled(true);
  // A negative DIMLFAC restricts the factor to layout dimensions, so the sign alone sets this box.
  ui.cBoxToLayoutDimensionsLD->setChecked(r->dimlfac() < 0.0);
  loadZeroBoxes(r->dimzin(), ui.cBoxZSinchesLD, ui.cBoxZSfeetLD, ui.cBoxZSLeadingLD, ui.cBoxZSTrailingLD);
  updateWidgetsForLinearDims(type);
}

void CKyDlgDimStyleModify::setAngularDimensionValues(OdDbDimStyleTableRecordPtr r) {
  // Dimension angles have no surveyor's units: the entry the host's list names so goes.
  const int surveyor = ui.cbUnitFormatAD->findText(
      CKyQtAngleTypeComboBox::unitName(static_cast<int>(OdUnits::Angular::kSurveyors)),
      Qt::MatchExactly | Qt::MatchCaseSensitive);
  // findText gives -1 when the list has no such entry, and then nothing is removed.
  if (surveyor >= 0) ui.cbUnitFormatAD->removeItem(surveyor);
  // DIMAUNIT is used directly as the list position, and setDIMAUNIT writes the position back, so
  // the entries have to stand in the order of the variable's values.
  ui.cbUnitFormatAD->setCurrentIndex(r->dimaunit());
  ui.cbPrecisionAD->SetUserIO(m_userIO);
  // Called by hand because the connection below is made only after loading. It has to precede the
  // value, which is picked from the list of that unit.
  ui.cbPrecisionAD->setPrecisionType(r->dimaunit());
  ui.cbPrecisionAD->setCurrentValue(r->dimadec());
  connect(ui.cbUnitFormatAD, QOverload<int>::of(&QComboBox::currentIndexChanged), ui.cbPrecisionAD,
          [this](int units) { ui.cbPrecisionAD->setPrecisionType(units); });
  // The values 0, 1 and 2 of DIMARCSYM stand for the symbol before the text, above it and left
  // out.
  ui.rbPrecedingAD->setChecked(r->dimarcsym() == 0);
  ui.rbAboveAD->setChecked(r->dimarcsym() == 1);
  ui.rbNoneAD->setChecked(r->dimarcsym() == 2);
  // DIMAZIN has a coding of its own, hence the separate angular helper; only leading and trailing
  // zeros exist for angles.
  ui.cBoxZSLeadingAD->setChecked(V::angularZeroBoxChecked(r->dimazin(), V::kLeading));
  ui.cBoxZSTrailingAD->setChecked(V::angularZeroBoxChecked(r->dimazin(), V::kTrailing));
}

void CKyDlgDimStyleModify::setRadialDimensionValues(OdDbDimStyleTableRecordPtr r) {
  const double cen = r->dimcen();
  // The sign of DIMCEN selects the kind and its magnitude the size: 0 is none, 2.5 a mark of 2.5,
  // and -2.5 centre lines with 2.5 shown in the box.
  ui.rbCMNoneRD->setChecked(cen == 0.0);
  ui.rbCMMarkRD->setChecked(cen > 0.0);
  ui.rbCMLineRD->setChecked(cen < 0.0);
  ui.spinCMSizeRD->setPrecision(std::max(getLowerPrecision(cen, workingDatabase()), m_minimumPrecision));
  ui.spinCMSizeRD->setSingleStep(getSingleStepSize(m_minimumPrecision, 0));
  ui.spinCMSizeRD->SetUserIO(m_userIO);
  ui.spinCMSizeRD->setValue(std::fabs(cen));
  ui.spinJogAngleRD->SetUserIO(m_userIO);
  ui.spinJogAngleRD->setUnitType(CKyQtUnitSpinBox::kAngular);
  // The box works in radians. Its range runs from 5 degrees (about 0.087) to 90 degrees (about
  // 1.571) in steps of one degree. The limits come before the value, so a stored angle outside
  // them is shown at the nearer limit.
  ui.spinJogAngleRD->setMinimum(5.0 * M_PI / 180.0);
  ui.spinJogAngleRD->setMaximum(M_PI / 2.0);
  ui.spinJogAngleRD->setSingleStep(M_PI / 180.0);
  ui.spinJogAngleRD->setValue(r->dimjogang());
}

// ---------------------------------------------------------------------------------------------
// Control rules

void CKyDlgDimStyleModify::disableTypeSpecificFeatures() {
  // Controls are only disabled; the copy keeps the values it has for the variables behind them.
  const auto disable = [](std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) w->setEnabled(false);
  };
  switch (m_subType) {
    case kLinear:
      disable({ui.cbLeaderAH, ui.groupBox_centerMarks});
      break;
    case kAngular:
      disable({ui.cbLeaderAH, ui.cBoxDisplayAU, ui.groupBox_AU, ui.groupBox_AUZS, ui.groupBox_AUPlacement,
               ui.groupBox_centerMarks, ui.label_35, ui.label_36, ui.label_37, ui.label_38, ui.label_39, ui.label_40,
               ui.label_41, ui.label_42, ui.label_16, ui.label_17, ui.cbUnitFormatLD, ui.cbPrecisionLD,
               ui.cbFractionFormatLD, ui.spinRoundOffLD, ui.lePrefixLD, ui.leSuffixLD, ui.spinScaleFactorLD,
               ui.cBoxToLayoutDimensionsLD, ui.cBoxZSLeadingLD, ui.cBoxZSTrailingLD, ui.cBoxZSfeetLD,
               ui.cBoxZSinchesLD});
      break;
    case kDiameter:
    case kRadius:
      disable({ui.cBoxEL1, ui.cBoxEL2, ui.spinExtendDL, ui.spinBaseLineDL, ui.spinOffsetEL, ui.spinExtendEL,
               ui.cBoxLengthEL, ui.spinLengthEL});
      // Of the two arrow boxes a radius dimension leaves only the second enabled, while a diameter
      // keeps both.
      if (m_subType == kRadius)
        ui.cbFirstAH->setEnabled(false);
      else
        ui.cbFirstAH->setEnabled(true);
      disable({ui.cbLeaderAH, ui.cbTextPlacementHorizontal, ui.rbFitBetween, ui.groupBox_AD, ui.groupBox_ADSymbol});
      break;
    case kOrdinate:
      disable({ui.cbColorDL, ui.cbLineWeightDL, ui.cBoxDL1, ui.cBoxDL2, ui.spinExtendEL, ui.cbFirstAH, ui.cbSecondAH,
               ui.cbLeaderAH, ui.groupBox_centerMarks, ui.cbTextPlacementHorizontal, ui.groupBox_textAlignment,
               ui.label_33, ui.rbFitEither, ui.rbFitArrows, ui.rbFitText, ui.rbFitBoth, ui.rbFitBetween,
               ui.groupBox_textPlacement, ui.groupBox_fineTuning, ui.groupBox_AD, ui.groupBox_ADSymbol});
      break;
    case kLeader:
      disable({ui.spinBaseLineDL, ui.cBoxDL1, ui.cBoxDL2, ui.cBoxEL1, ui.cBoxEL2, ui.cbColorEL, ui.cbLineWeightEL,
               ui.spinExtendEL, ui.cBoxLengthEL, ui.spinLengthEL, ui.spinOffsetEL, ui.cbFirstAH, ui.cbSecondAH,
               ui.groupBox_centerMarks, ui.cbTextPlacementHorizontal, ui.groupBox_textAlignment, ui.label_33,
               ui.rbFitEither, ui.rbFitArrows, ui.rbFitText, ui.rbFitBoth, ui.rbFitBetween, ui.groupBox_textPlacement,
               ui.groupBox_fineTuning, ui.groupBox_AD, ui.groupBox_ADSymbol, ui.groupBox_LD, ui.groupBox_AU,
               ui.groupBox_AUZS, ui.groupBox_AUPlacement, ui.cBoxDisplayAU, ui.groupBox_Tolerance,
               ui.groupBox_ToleranceAU});
      break;
    // Any other sub-type, such as the parent style itself, keeps whatever the loaders have
    // enabled.
    default:
      break;
  }
}

void CKyDlgDimStyleModify::checkDIMDLE() {
  // Reads the copy as stored, not the boxes, so after a change of arrows it has to run once the
  // new blocks are set.
  OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(m_tempRecordId.openObject().get());
  if (r.isNull()) return;
  std::vector<OdString> names;
  // With DIMSAH on, both ends are looked at; otherwise the common DIMBLK speaks for both.
  if (r->dimsah()) {
    names = {OdDmUtil::arrowName(r->dimblk1()), OdDmUtil::arrowName(r->dimblk2())};
  } else {
    names = {OdDmUtil::arrowName(r->dimblk())};
  }
  // Arrowheads past which the dimension line can be extended. The names are compared exactly, so
  // they have to be spelled as arrowName returns them.
  static const OdChar* const kTickLike[] = {L"ARCHTICK", L"OBLIQUE", L"DOTSMALL", L"INTEGRAL", L"NONE"};
  bool tick = false;
  // One matching end is enough: with an ordinary arrow at the start and OBLIQUE at the end, the
  // extension box is enabled.
  for (const OdString& n : names)
    for (const OdChar* t : kTickLike)
      if (n == t) tick = true;
  ui.spinExtendDL->setEnabled(tick);
}

void CKyDlgDimStyleModify::enabledToleranceFields(int i) {
  // The cast turns -1, an empty selection, into a large number, so this one test drops it together
  // with indexes above 4.
  if (static_cast<unsigned>(i) > 4u) return;
  const bool values = i == V::kDeviation || i == V::kLimits || i == V::kSymmetrical;
  ui.cbPrecisionTol->setEnabled(values);
  ui.spinUpperValueTol->setEnabled(values);
  // The symmetrical method has a single value: the lower box stays disabled, and setDIMTP writes
  // the upper number to both variables.
  ui.spinLowerValueTol->setEnabled(i == V::kDeviation || i == V::kLimits);
  ui.spinScalingHeightTol->setEnabled(values);
  ui.cbVerticalPositionTol->setEnabled(values);
  // Both helpers read the method box itself and not i, so callers have to set the box before they
  // call this method.
  toggleZS_Tolerances();
  toggleZS_AUTolerances();
}

void CKyDlgDimStyleModify::toggleZS_Tolerances() {
  const int i = ui.cbMethodTol->currentIndex();
  const bool values = i == V::kSymmetrical || i == V::kDeviation || i == V::kLimits;
  // The unit type decides which zeros can be suppressed: type 32 offers feet and inches only, type
  // 4 all four boxes, any other type leading and trailing only. Without a method that has values,
  // all four are off.
  const int t = ui.cbUnitFormatLD->currentType();
  ui.cBoxZSLeadingTol->setEnabled(values && t != 32);
  ui.cBoxZSTrailingTol->setEnabled(values && t != 32);
  ui.cBoxZSfeetTol->setEnabled(values && (t == 32 || t == 4));
  ui.cBoxZSinchesTol->setEnabled(values && (t == 32 || t == 4));
}

void CKyDlgDimStyleModify::toggleZS_AUTolerances() {
  // The alternate tolerance depends on two choices, the alternate units being displayed and a
  // method other than none.
  const bool on = ui.cBoxDisplayAU->isChecked() && ui.cbMethodTol->currentIndex() != V::kNone;
  const int t = ui.cbUnitFormatAU->currentType();
  ui.cbPrecisionTolAU->setEnabled(on);
  // Here type 8 is treated like 32, with feet and inches only; type 4 again allows all four boxes,
  // and the others leading and trailing.
  ui.cBoxZSLeadingTolAU->setEnabled(on && t != 8 && t != 32);
  ui.cBoxZSTrailingTolAU->setEnabled(on && t != 8 && t != 32);
  ui.cBoxZSfeetTolAU->setEnabled(on && (t == 4 || t == 8 || t == 32));
  ui.cBoxZSinchesTolAU->setEnabled(on && (t == 4 || t == 8 || t == 32));
}

void CKyDlgDimStyleModify::updateWidgetsForLinearDims(PrecisionType type) {
  // Works with the type passed in, so the loader and the unit slot can both use it. Types 32 and
  // 64 enable the fraction settings, and type 2 alone enables the separator.
  const int t = type;
  ui.cBoxZSLeadingLD->setEnabled(t != 32);
  ui.cBoxZSTrailingLD->setEnabled(t != 32);
  ui.cBoxZSfeetLD->setEnabled(t == 4 || t == 32);
  ui.cBoxZSinchesLD->setEnabled(t == 4 || t == 32);
  ui.cbFractionFormatLD->setEnabled(t == 64 || t == 32);
  ui.spinFractionHeightScale->setEnabled(t == 64 || t == 32);
  ui.cbSeperatorLD->setEnabled(t == 2);
}

// The frame and the tolerance method both depend on the sign of DIMGAP, so a change made through
// one control can alter what the other has to show. This reads the stored values back and corrects
// both displays; it has to run after the write.
void CKyDlgDimStyleModify::syncFrameAndMethod() {
  OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(m_tempRecordId.openObject().get());
  if (r.isNull()) return;
  // Refreshed here because setDIMGAP2 uses it to give a typed offset its sign.
  m_textFramed = r->dimgap() < 0.0;
  {
    const QSignalBlocker block(ui.cBoxDrawFrameAroundText);
    ui.cBoxDrawFrameAroundText->setChecked(m_textFramed);
  }
  const int method = V::methodOf(r->dimtol(), r->dimlim(), r->dimgap(), r->dimtm(), r->dimtp());
  if (method >= 0 && method != ui.cbMethodTol->currentIndex()) {
    {
      // Blocked because setDIMTOL_LIM would otherwise apply the method to the copy once more.
      const QSignalBlocker block(ui.cbMethodTol);
      ui.cbMethodTol->setCurrentIndex(method);
    }
    // The blocked signal leaves the dependent fields as they were, so they are refreshed by hand.
    enabledToleranceFields(method);
  }
}

// ---------------------------------------------------------------------------------------------
// Writing: each slot opens the working copy for write once; the downgrade closes the change, which
// reaches the preview through the copy's reactor.

template <class F>
void CKyDlgDimStyleModify::writeCopy(F change) {
  // change gets a raw pointer that is good only during the call. Whatever it sets is closed as one
  // change, so a slot that writes two variables does so under a single opening of the copy.
  OdDbDimStyleTableRecordPtr r = openWorkingCopy();
  change(r.get());
  r->downgradeOpen();
}

bool CKyDlgDimStyleModify::refused(const char* variable, double value, QDoubleSpinBox* box, double stored) {
  // A variable without an entry counts as accepted; only a value the validator turns down leads to
  // the message.
  const CKyDimVariable* var = FindDimVariable(CKyString(variable));
  if (!var || CKySetVarValidator::GetValidator()->IsValidDimValue(var->place(), value, workingDatabase().get()))
    return false;
  refuse(variable, box, stored);
  return true;
}

void CKyDlgDimStyleModify::refuse(const char* variable, QDoubleSpinBox* box, double stored) {
  CKyMessageBox::warning(this, GetKySystemServices()->GetHostAppServices()->GetProductName().qstring(),
                         tr("Cannot set %1 to that value.").arg(QString::fromLatin1(variable)), QMessageBox::Ok,
                         QMessageBox::NoButton);
  // Putting the stored value back must not look like new input, which would send it through the
  // check and the write again.
  const QSignalBlocker block(box);
  box->setValue(stored);
}

// Variadic because the statements may hold commas, as in a braced initialiser, which the
// preprocessor would take for argument separators. Inside the statements the open record is called
// r.
#define KY_WRITE(...) writeCopy([&](OdDbDimStyleTableRecord* r) { __VA_ARGS__; })
// A real typed into its box, written unless the host refuses it; the box then shows the stored value.
#define KY_WRITE_REAL(VAR, lower, box)                                          \
  if (refused("DIM" #VAR, v, ui.box, storedCopy()->dim##lower())) return;       \
  KY_WRITE(r->setDim##lower(v))
// Expects the slot's parameter to be called state, and leaves the slot itself on a partial state,
// before the copy is opened.
#define KY_CHECK(setter)                    \
  bool on = false;                          \
  if (!checkWrites(state, on)) return;      \
  KY_WRITE(r->setter(on))

// The signal's index is not used: the colour is read from the box, which gives it whole.
void CKyDlgDimStyleModify::setDIMCLRD(int) { KY_WRITE(r->setDimclrd(ui.cbColorDL->getColor())); }
void CKyDlgDimStyleModify::setDIMLWD(OdDb::LineWeight w) { KY_WRITE(r->setDimlwd(w)); }
void CKyDlgDimStyleModify::setDIMLTYPE(int) { KY_WRITE(r->setDimltype(ui.cbLineTypeDL->currentValue())); }
// The macro builds each name from its arguments: DLE gives "DIMDLE" for the check and the message,
// dle gives dimdle() for the stored value and setDimdle() for the write. It relies on the
// parameter being called v.
void CKyDlgDimStyleModify::setDIMDLE(double v) { KY_WRITE_REAL(DLE, dle, spinExtendDL); }
void CKyDlgDimStyleModify::setDIMDLI(double v) { KY_WRITE_REAL(DLI, dli, spinBaseLineDL); }
void CKyDlgDimStyleModify::setDIMSD1(int state) { KY_CHECK(setDimsd1); }
void CKyDlgDimStyleModify::setDIMSD2(int state) { KY_CHECK(setDimsd2); }
void CKyDlgDimStyleModify::setDIMCLRE(int) { KY_WRITE(r->setDimclre(ui.cbColorEL->getColor())); }
void CKyDlgDimStyleModify::setDIMLWE(OdDb::LineWeight w) { KY_WRITE(r->setDimlwe(w)); }
void CKyDlgDimStyleModify::setDIMLTEX1(int) { KY_WRITE(r->setDimltex1(ui.cbLineType1EL->currentValue())); }
void CKyDlgDimStyleModify::setDIMLTEX2(int) { KY_WRITE(r->setDimltex2(ui.cbLineType2EL->currentValue())); }
void CKyDlgDimStyleModify::setDIMEXE(double v) { KY_WRITE_REAL(EXE, exe, spinExtendEL); }
void CKyDlgDimStyleModify::setDIMEXO(double v) { KY_WRITE_REAL(EXO, exo, spinOffsetEL); }
void CKyDlgDimStyleModify::setDIMSE1(int state) { KY_CHECK(setDimse1); }
void CKyDlgDimStyleModify::setDIMSE2(int state) { KY_CHECK(setDimse2); }
void CKyDlgDimStyleModify::setDIMFXLON(int state) { KY_CHECK(setDimfxlon); }
void CKyDlgDimStyleModify::setDIMFXL(double v) { KY_WRITE_REAL(FXL, fxl, spinLengthEL); }

// --- arrows ---

void CKyDlgDimStyleModify::selectArrow(CKyQtArrowheadComboBox* combo, const OdDbObjectId& arrow) {
  // Used to return to a stored arrow when the user leaves the block dialog without a choice.
  if (arrow.isNull() || OdDmUtil::isBuiltInArrow(OdDmUtil::arrowName(arrow))) {
    combo->setCurrentValue(arrow);
    return;
  }
  // A user's block: its entry, added when the combo does not list it yet.
  const QString name = qtext(OdDmUtil::arrowName(arrow));
  int i = combo->findText(name, Qt::MatchFixedString);
  if (i < 0) {
    combo->insertItem(0, QIcon(), name);
    i = 0;
  }
  combo->setCurrentIndex(i);
}

// False covers two cases, another entry being current and the dialog ending without a name.
// Callers that have to tell them apart test the entry's text first.
bool CKyDlgDimStyleModify::userArrowChosen(QComboBox* combo, QString& name) {
  if (combo->currentText().compare(CKyQtArrowheadComboBox::getUserArrowName().qstring(), Qt::CaseInsensitive) != 0)
    return false;
  // Emptied so that a cancelled dialog cannot leave an earlier name behind; the dialog fills it.
  name.clear();
  CKyDlgDimStyleUserArrow dialog(m_tempRecordId.database(), name, this);
  return dialog.exec() == 1 && !name.isEmpty();
}

// Handles both ends. It settles which arrow was chosen, decides whether the ends differ, writes
// either the common block or the separate pair, and then updates the remembered texts. The copy
// stays open for writing throughout, including while the user picks a block.
void CKyDlgDimStyleModify::writeArrow(bool first) {
  CKyQtArrowheadComboBox* own = first ? ui.cbFirstAH : ui.cbSecondAH;
  const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
  writeCopy([&](OdDbDimStyleTableRecord* r) {
    {
      // Keeps the changes made to this box below from signalling; its selection is set here only
      // as a display.
      const QSignalBlocker block(own);
      const bool user = own->currentText().compare(CKyQtArrowheadComboBox::getUserArrowName().qstring(),
                                                   Qt::CaseInsensitive) == 0;
      QString name;
      if (user && userArrowChosen(own, name)) {
        own->insertItem(0, QIcon(), name);
        // The second list gets the new block too, because the end may have to follow the start and
        // needs an entry to select. A block chosen for the end is added to its own list only.
        if (first) ui.cbSecondAH->insertItem(0, QIcon(), name);
        own->setCurrentIndex(0);
      } else if (user) {
        // No block was chosen: the box goes back from the "user arrow" entry to the arrow the copy
        // still holds for this end.
        selectArrow(own, r->dimsah() ? (first ? r->dimblk1() : r->dimblk2()) : r->dimblk());
      }
      const QString t1 = ui.cbFirstAH->currentText(), t2 = ui.cbSecondAH->currentText();
      // With A at both ends, choosing B for the start moves both to B. With A and B, choosing C
      // for the start keeps them separate as C and B, and choosing B makes them one again. A
      // choice for the end separates them whenever the two texts then differ.
      const bool separate = first ? (!same(m_firstArrowText, m_secondArrowText) && !same(t1, t2)) : !same(t1, t2);
      if (separate) {
        r->setDimsah(true);
        // Of the two ways to store arrows only one is filled: separate ends clear DIMBLK, and a
        // common arrow clears DIMBLK1 and DIMBLK2.
        r->setDimblk(OdDbObjectId());
        r->setDimblk1(ui.cbFirstAH->getArrowId());
        r->setDimblk2(ui.cbSecondAH->getArrowId());
      } else {
        r->setDimsah(false);
        r->setDimblk(ui.cbFirstAH->getArrowId());
        if (first) {
          // The end follows the start by entry, not by position: the two lists may differ.
          const int match = ui.cbSecondAH->findText(t1, Qt::MatchFixedString);
          ui.cbSecondAH->setCurrentIndex(match >= 0 ? match : ui.cbFirstAH->currentIndex());
        }
        r->setDimblk1(OdDbObjectId());
        r->setDimblk2(OdDbObjectId());
      }
    }
    // The first text changes only with a choice at the start, but the second is updated in both
    // cases, as it may have followed the start.
    if (first) m_firstArrowText = ui.cbFirstAH->currentText();
    m_secondArrowText = ui.cbSecondAH->currentText();
    checkDIMDLE();
    // A remaining tick size would draw strokes in place of the arrowhead just chosen.
    r->setDimtsz(0.0);
  });
}

void CKyDlgDimStyleModify::setDIMBLK(int) { writeArrow(true); }
void CKyDlgDimStyleModify::setDIMBLK2(int) { writeArrow(false); }

void CKyDlgDimStyleModify::setDIMLDRBLK(int) {
  writeCopy([&](OdDbDimStyleTableRecord* r) {
    // Selections made below are display only; the value is written directly to the record.
    const QSignalBlocker block(ui.cbLeaderAH);
    const bool user = ui.cbLeaderAH->currentText().compare(CKyQtArrowheadComboBox::getUserArrowName().qstring(),
                                                            Qt::CaseInsensitive) == 0;
    QString name;
    if (user && userArrowChosen(ui.cbLeaderAH, name)) {
      // The block's id comes from its name, because the list has no entry for it until the next
      // step.
      r->setDimldrblk(OdDmUtil::getArrowId(odtext(name), m_tempRecordId.database()));
      ui.cbLeaderAH->insertItem(0, QIcon(), name);
      ui.cbLeaderAH->setCurrentIndex(0);
    } else if (user) {
      // The dialog gave no block: the stored leader arrow is shown again, and with none stored the
      // first entry stands for the default.
      if (!r->dimldrblk().isNull())
        selectArrow(ui.cbLeaderAH, r->dimldrblk());
      else
        ui.cbLeaderAH->setCurrentIndex(0);
    } else {
      r->setDimldrblk(ui.cbLeaderAH->getArrowId());
    }
    r->setDimtsz(0.0);
  });
}

void CKyDlgDimStyleModify::setDIMASZ(double v) { KY_WRITE_REAL(ASZ, asz, spinSizeAH); }

// --- text ---

void CKyDlgDimStyleModify::setDIMTXSTY(int) {
  // An emptied combo names no style: nothing to write.
  const OdDbObjectId style = ui.cbTextStyle->getTextStyleTableRecord();
  if (style.isNull()) return;
  KY_WRITE(r->setDimtxsty(style));
  ui.cbTextStyle->setToolTip(ui.cbTextStyle->currentText());
}

void CKyDlgDimStyleModify::on_textStyleButton_clicked(bool) {
  // Remembered by id and chosen again after the text style dialog, so that changes made there do
  // not move this dimension style to another text style.
  const OdDbObjectId before = ui.cbTextStyle->getTextStyleTableRecord();
  CKyDlgTextStyle dialog(workingDatabase(), m_userIO, this);
  if (dialog.exec() == 1 && !before.isNull()) ui.cbTextStyle->setCurrentValue(before);
}

void CKyDlgDimStyleModify::setDIMCLRT(int) { KY_WRITE(r->setDimclrt(ui.cbTextColor->getColor())); }

void CKyDlgDimStyleModify::setDIMTFILLCLR(int) {
  const OdCmColor c = ui.cbFillColor->getColor();
  // The reverse of the loading in setTextValues. DIMTFILLCLR is written only for a real colour, so
  // with 0 or 1 the colour chosen earlier stays stored.
  KY_WRITE({
    if (c == OdCmColor(OdCmEntityColor::kNone)) {
      r->setDimtfill(0);
    } else if (c == OdCmColor(OdCmEntityColor::kForeground)) {
      r->setDimtfill(1);
    } else {
      r->setDimtfill(2);
      r->setDimtfillclr(c);
    }
  });
}

void CKyDlgDimStyleModify::setDIMTXT(double v) { KY_WRITE_REAL(TXT, txt, spinTextHeight); }
void CKyDlgDimStyleModify::setDIMTFAC(double v) { KY_WRITE_REAL(TFAC, tfac, spinFractionHeightScale); }

void CKyDlgDimStyleModify::setDIMGAP(int state) {
  bool framed = false;
  if (!checkWrites(state, framed)) return;
  // Only the sign changes: 0.09 becomes -0.09 with the frame and 0.09 again without it. The
  // magnitude is taken first, so repeated writes cannot flip it. A gap of 0 cannot carry a sign,
  // and syncFrameAndMethod then clears the box again.
  KY_WRITE(r->setDimgap(framed ? -std::fabs(r->dimgap()) : std::fabs(r->dimgap())));
  syncFrameAndMethod();
}

void CKyDlgDimStyleModify::setDIMJUST(int index) { KY_WRITE(r->setDimjust(static_cast<OdUInt16>(index2dimjust(index)))); }
void CKyDlgDimStyleModify::setDIMTAD(int index) { KY_WRITE(r->setDimtad(static_cast<OdInt16>(index2dimtad(index)))); }
// The box shows the plain distance, so the frame's sign is added here: with a frame, 0.2 is stored
// as -0.2. A number that is already negative is kept as it is.
void CKyDlgDimStyleModify::setDIMGAP2(double v) { KY_WRITE(r->setDimgap(m_textFramed && v > 0.0 ? -v : v)); }

// toggled fires for the button switched off as well as for the one switched on. Writing only on
// true leaves one write for each choice, here and in the other radio slots built this way.
void CKyDlgDimStyleModify::setDIMTIH_TOH_HOR(bool on) {
  if (on) KY_WRITE(r->setDimtih(true); r->setDimtoh(true));
}
void CKyDlgDimStyleModify::setDIMTIH_TOH_ADL(bool on) {
  if (on) KY_WRITE(r->setDimtih(false); r->setDimtoh(false));
}
void CKyDlgDimStyleModify::setDIMTIH_TOH_ISO(bool on) {
  if (on) KY_WRITE(r->setDimtih(false); r->setDimtoh(true));
}

// --- fit ---

void CKyDlgDimStyleModify::setDIMATFIT_EITHER(bool on) {
  if (on) KY_WRITE(r->setDimatfit(3));
}
void CKyDlgDimStyleModify::setDIMATFIT_ARROWS(bool on) {
  if (on) KY_WRITE(r->setDimatfit(1));
}
void CKyDlgDimStyleModify::setDIMATFIT_TEXT(bool on) {
  if (on) KY_WRITE(r->setDimatfit(2));
}
void CKyDlgDimStyleModify::setDIMATFIT_BOTH(bool on) {
  if (on) KY_WRITE(r->setDimatfit(0));
}
// Written for both states, unlike its neighbours: the other fit buttons set DIMATFIT only, so
// leaving "between" has to clear DIMTIX here.
void CKyDlgDimStyleModify::setDIMTIX(bool on) { KY_WRITE(r->setDimtix(on)); }
void CKyDlgDimStyleModify::setDIMSOXD(int state) { KY_CHECK(setDimsoxd); }
void CKyDlgDimStyleModify::setDIMTMOVE_OVERWITH(bool on) {
  if (on) KY_WRITE(r->setDimtmove(1));
}
void CKyDlgDimStyleModify::setDIMTMOVE_OVERW_O(bool on) {
  if (on) KY_WRITE(r->setDimtmove(2));
}
void CKyDlgDimStyleModify::setDIMTMOVE_BESIDE(bool on) {
  if (on) KY_WRITE(r->setDimtmove(0));
}

void CKyDlgDimStyleModify::setDIMSCALEON(bool on) {
  // Only the box is disabled; the 0 for layout scaling is written by setDIMSCALE_LAY when that
  // button comes on.
  if (!on) {
    ui.spinOverallScale->setEnabled(false);
    return;
  }
  const double v = ui.spinOverallScale->value();
  // The box may still hold the 0 of a style that was scaled to the layout. Storing it would mean
  // layout scaling under the wrong button, so only a positive factor is taken.
  if (v > 0.0) {
    KY_WRITE(r->setDimscale(v));
    ui.spinOverallScale->setEnabled(true);
    return;
  }
  CKyMessageBox::information(nullptr, tr("Dimension scale error"), tr("Dimension scale cannot be zero"),
                             QMessageBox::Ok, QMessageBox::NoButton);
  // Refused: sheet scaling takes over, with the scale box disabled as sheet scaling keeps it.
  ui.rbOverallScale->setChecked(false);
  // Checking this button runs setDIMSCALE_LAY, which writes the 0 and disables the box.
  ui.rbScaleDimensionsToLayout->setChecked(true);
}

void CKyDlgDimStyleModify::setDIMSCALE(double v) {
  // The scale factor is stored only while it is the chosen scaling: sheet scaling (DIMSCALE 0)
  // stays as the radio buttons show it. A factor of 0 would be sheet scaling behind the buttons'
  // back: refused as any box's value the style cannot take.
  if (!ui.rbOverallScale->isChecked()) return;
  // Written as a negated comparison so that a NaN is refused along with zero and negative factors.
  if (!(v > 0.0)) {
    refuse("DIMSCALE", ui.spinOverallScale, storedCopy()->dimscale());
    return;
  }
  KY_WRITE(r->setDimscale(v));
}

void CKyDlgDimStyleModify::setDIMSCALE_LAY(bool on) {
  if (!on) return;
  KY_WRITE(r->setDimscale(0.0));
  ui.spinOverallScale->setEnabled(false);
}

void CKyDlgDimStyleModify::setDIMUPT(int state) { KY_CHECK(setDimupt); }
void CKyDlgDimStyleModify::setDIMTOFL(int state) { KY_CHECK(setDimtofl); }

// --- dual dimensions ---

void CKyDlgDimStyleModify::setDIMALT(int state) { KY_CHECK(setDimalt); }

void CKyDlgDimStyleModify::setDIMALTU(PrecisionType type) {
  const int t = type;
  writeCopy([&](OdDbDimStyleTableRecord* r) {
    r->setDimaltu(static_cast<OdInt16>(V::type2dimaltu(t)));
    // The same split by type as for the alternate tolerance boxes: 8 and 32 allow feet and inches,
    // 4 all four, the rest leading and trailing.
    ui.cBoxZSLeadingAU->setEnabled(t != 8 && t != 32);
    ui.cBoxZSTrailingAU->setEnabled(t != 8 && t != 32);
    ui.cBoxZSfeetAU->setEnabled(t == 4 || t == 8 || t == 32);
    ui.cBoxZSinchesAU->setEnabled(t == 4 || t == 8 || t == 32);
    // The alternate tolerances use the same unit format, so their zero boxes are brought in line
    // with it as well.
    toggleZS_AUTolerances();
  });
}

void CKyDlgDimStyleModify::setDIMALTD(int precision) { KY_WRITE(r->setDimaltd(static_cast<OdUInt16>(precision))); }
void CKyDlgDimStyleModify::setDIMALTF(double v) { KY_WRITE(r->setDimaltf(v)); }
void CKyDlgDimStyleModify::setDIMALTRND(double v) { KY_WRITE_REAL(ALTRND, altrnd, spinDistancesAU); }

// The one path for all four prefix and suffix boxes. It takes the stored string, exchanges the
// half that was typed and writes the whole back, so the other half is kept.
void CKyDlgDimStyleModify::writePost(bool alternate, bool prefix, const QString& text) {
  // Declared outside the change, because the finished string is needed once more after the record
  // is closed.
  QString out;
  KY_WRITE({
    const QString stored = qtext(alternate ? r->dimapost() : r->dimpost());
    out = prefix ? V::postWithPrefix(stored, text, alternate) : V::postWithSuffix(stored, text, alternate);
    if (alternate) {
      r->setDimapost(odtext(out));
    } else {
      // DIMPOST's placement marker is the radio button's: a retyped text keeps it while "Below
      // primary units" is chosen, and holds none otherwise.
      out = V::postWithPlacement(out, ui.rbPlacementBelowAU->isChecked());
      r->setDimpost(odtext(out));
    }
  });
  // Only DIMPOST is shown again, since the placement marker can alter it beyond what was typed;
  // DIMAPOST gets no such addition.
  if (!alternate) showLinearPost(out);
}

void CKyDlgDimStyleModify::showLinearPost(const QString& post) {
  const V::PrefixSuffix halves = V::splitPost(post, false);
  for (QLineEdit* box : {ui.lePrefixLD, ui.leSuffixLD}) {
    const QString& shown = box == ui.lePrefixLD ? halves.prefix : halves.suffix;
    // An unchanged box is left alone, so the user's cursor and selection survive in the usual
    // case.
    if (box->text() == shown) continue;
    // Shown without a write of its own, the cursor kept where the user was typing.
    const int cursor = box->cursorPosition();
    // setText emits textChanged as typing does; unblocked, it would come back through writePost.
    const QSignalBlocker block(box);
    box->setText(shown);
    // Held within the new text: a cursor at 5 in a text cut to "mm" goes to 2.
    box->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
  }
}

void CKyDlgDimStyleModify::setDIMAPOST_PREFIX(const QString& text) { writePost(true, true, text); }
void CKyDlgDimStyleModify::setDIMAPOST_SUFFIX(const QString& text) { writePost(true, false, text); }

template <class T>
void CKyDlgDimStyleModify::writeZero(int state, int box, T (OdDbDimStyleTableRecord::*get)() const,
                                     void (OdDbDimStyleTableRecord::*set)(T), bool angular) {
  // Serves all the zero boxes. It reads the packed variable, lets the helper change the part of
  // one box and writes the result back, so the other boxes' settings survive. The member pointers
  // choose the variable, and T is its storage type.
  const auto b = static_cast<V::ZeroBox>(box);
  writeCopy([&](OdDbDimStyleTableRecord* r) {
    const int v = (r->*get)();
    const int out = angular ? V::angularZeroBoxWrite(v, b, state) : V::zeroBoxWrite(v, b, state);
    // A negative result means there is nothing to write for this state.
    if (out >= 0) (r->*set)(static_cast<T>(out));
  });
}

// Makes a complete slot. The partial state is turned away here, so the copy is not even opened for
// it.
#define KY_ZERO(slot, box, var, T, angular) \
  void CKyDlgDimStyleModify::slot(int state) { \
    if (state != Qt::Unchecked && state != Qt::Checked) return; \
    writeZero<T>(state, V::box, &OdDbDimStyleTableRecord::dim##var, &OdDbDimStyleTableRecord::setDim##var, angular); \
  }

// The first line makes setDIMALTZ_LEADING, which reads dimaltz(), changes the leading part and
// calls setDimaltz(). Type and flag have to suit the variable: the DIMAZIN lines at the end take
// OdInt16 and the angular coding, the others OdUInt8 and the common one.
KY_ZERO(setDIMALTZ_LEADING, kLeading, altz, OdUInt8, false)
KY_ZERO(setDIMALTZ_FEET, kFeet, altz, OdUInt8, false)
KY_ZERO(setDIMALTZ_TRAILING, kTrailing, altz, OdUInt8, false)
KY_ZERO(setDIMALTZ_INCHES, kInches, altz, OdUInt8, false)
KY_ZERO(setDIMTZIN_LEADING, kLeading, tzin, OdUInt8, false)
KY_ZERO(setDIMTZIN_FEET, kFeet, tzin, OdUInt8, false)
KY_ZERO(setDIMTZIN_TRAILING, kTrailing, tzin, OdUInt8, false)
KY_ZERO(setDIMTZIN_INCHES, kInches, tzin, OdUInt8, false)
KY_ZERO(setDIMALTTZ_LEADING, kLeading, alttz, OdUInt8, false)
KY_ZERO(setDIMALTTZ_FEET, kFeet, alttz, OdUInt8, false)
KY_ZERO(setDIMALTTZ_TRAILING, kTrailing, alttz, OdUInt8, false)
KY_ZERO(setDIMALTTZ_INCHES, kInches, alttz, OdUInt8, false)
KY_ZERO(setDIMZIN_LEADING, kLeading, zin, OdUInt8, false)
KY_ZERO(setDIMZIN_FEET, kFeet, zin, OdUInt8, false)
KY_ZERO(setDIMZIN_TRAILING, kTrailing, zin, OdUInt8, false)
KY_ZERO(setDIMZIN_INCHES, kInches, zin, OdUInt8, false)
KY_ZERO(setDIMAZIN_LEADING, kLeading, azin, OdInt16, true)
KY_ZERO(setDIMAZIN_TRAILING, kTrailing, azin, OdInt16, true)

void CKyDlgDimStyleModify::setDIMPOST_PLACEMENT(bool below) {
  // Connected only to the "below" button, whose toggled signal comes for both states: true puts
  // the marker into DIMPOST, false takes it out.
  QString post;
  KY_WRITE({
    post = V::postWithPlacement(qtext(r->dimpost()), below);
    r->setDimpost(odtext(post));
  });
  // The linear suffix shows the marker as part of DIMPOST: keep it in step.
  showLinearPost(post);
}

// --- tolerances ---

void CKyDlgDimStyleModify::setDIMTOL_LIM(int index) {
  // Set inside the change and read after it: when applyMethod declines the index, nothing is
  // written and the controls stay as they are.
  bool changed = false;
  KY_WRITE({
    V::ToleranceValues v{r->dimtol(), r->dimlim(), r->dimgap(), r->dimtm(), r->dimtp()};
    changed = V::applyMethod(index, v);
    if (changed) {
      r->setDimgap(v.gap);
      r->setDimtol(v.tol);
      r->setDimlim(v.lim);
      r->setDimtm(v.tm);
    }
  });
  if (!changed) return;
  // The precision box is set from the stored DIMTDEC again when the deviation method comes into
  // force.
  if (index == V::kDeviation) {
    OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(m_tempRecordId.openObject().get());
    ui.cbPrecisionTol->setCurrentIndex(r->dimtdec());
  }
  // Runs before the sync, for the method the user has picked; the sync calls it again only when
  // the stored values amount to another method.
  enabledToleranceFields(index);
  // The method may have changed the sign of the gap, which the frame box also shows.
  syncFrameAndMethod();
}

void CKyDlgDimStyleModify::setDIMTDEC(int precision) { KY_WRITE(r->setDimtdec(static_cast<OdInt16>(precision))); }
void CKyDlgDimStyleModify::setDIMTP(double v) {
  // For the symmetrical method the lower box is disabled, so its variable has to follow here:
  // typing 0.1 stores 0.1 in both DIMTP and DIMTM.
  KY_WRITE({
    r->setDimtp(v);
    if (ui.cbMethodTol->currentIndex() == V::kSymmetrical) r->setDimtm(v);
  });
}
void CKyDlgDimStyleModify::setDIMTM(double v) { KY_WRITE(r->setDimtm(v)); }
void CKyDlgDimStyleModify::setDIMTFAC_SCALE(double v) {
  // Zero, negative numbers and NaN are passed over without a message; the copy keeps its last
  // valid factor.
  if (!(v > 0.0)) return;
  KY_WRITE(r->setDimtfac(v));
}
void CKyDlgDimStyleModify::setDIMTOLJ(int index) { KY_WRITE(r->setDimtolj(static_cast<OdUInt8>(index))); }
void CKyDlgDimStyleModify::setDIMALTTD(int index) { KY_WRITE(r->setDimalttd(static_cast<OdInt16>(index))); }

// --- linear dimensions ---

void CKyDlgDimStyleModify::setDIMLUNIT(PrecisionType type) {
  writeCopy([&](OdDbDimStyleTableRecord* r) {
    r->setDimlunit(static_cast<OdInt16>(V::type2dimlunit(type)));
    // Uses the type the signal brings to decide on the linear zero boxes, the fraction settings
    // and the separator.
    updateWidgetsForLinearDims(type);
    // The primary tolerances follow the linear unit format, so their zero boxes depend on it too.
    toggleZS_Tolerances();
  });
}
void CKyDlgDimStyleModify::setDIMDEC(int precision) { KY_WRITE(r->setDimdec(static_cast<OdInt16>(precision))); }
void CKyDlgDimStyleModify::setDIMFRAC(int index) { KY_WRITE(r->setDimfrac(static_cast<OdInt16>(V::index2dimfrac(index)))); }
void CKyDlgDimStyleModify::setDIMDSEP(int index) { KY_WRITE(r->setDimdsep(static_cast<OdInt16>(V::index2dimdsep(index)))); }
void CKyDlgDimStyleModify::setDIMRND(double v) { KY_WRITE_REAL(RND, rnd, spinRoundOffLD); }
void CKyDlgDimStyleModify::setDIMPOST_PREFIX(const QString& text) { writePost(false, true, text); }
void CKyDlgDimStyleModify::setDIMPOST_SUFFIX(const QString& text) { writePost(false, false, text); }
void CKyDlgDimStyleModify::setDIMLFAC(double v) { KY_WRITE_REAL(LFAC, lfac, spinScaleFactorLD); }
void CKyDlgDimStyleModify::setDIMLFAC_LAY(int state) {
  bool negative = false;
  if (!checkWrites(state, negative)) return;
  // The sign marks the factor as meant for layout dimensions only: 25.4 becomes -25.4 and back,
  // with the size untouched.
  KY_WRITE(r->setDimlfac(negative ? -std::fabs(r->dimlfac()) : std::fabs(r->dimlfac())));
}

// --- angular dimensions ---

void CKyDlgDimStyleModify::setDIMAUNIT(int index) { KY_WRITE(r->setDimaunit(static_cast<OdInt16>(index))); }
// Takes the value behind the entry, not its position, matching the way setAngularDimensionValues
// selects it.
void CKyDlgDimStyleModify::setDIMADEC(int) { KY_WRITE(r->setDimadec(static_cast<OdInt16>(ui.cbPrecisionAD->currentValue()))); }
void CKyDlgDimStyleModify::setDIMARCSYM_PRECEDING(bool on) {
  if (on) KY_WRITE(r->setDimarcsym(0));
}
void CKyDlgDimStyleModify::setDIMARCSYM_ABOVE(bool on) {
  if (on) KY_WRITE(r->setDimarcsym(1));
}
void CKyDlgDimStyleModify::setDIMARCSYM_NONE(bool on) {
  if (on) KY_WRITE(r->setDimarcsym(2));
}

// --- radial and diameter dimensions ---

void CKyDlgDimStyleModify::setDIMCEN_NONE(bool on) {
  if (on) KY_WRITE(r->setDimcen(0.0));
}
void CKyDlgDimStyleModify::setDIMCEN_MARK(bool on) {
  // The sign comes from the button and the size from the box, so changing between mark and lines
  // keeps the size.
  if (on) KY_WRITE(r->setDimcen(std::fabs(ui.spinCMSizeRD->value())));
}
void CKyDlgDimStyleModify::setDIMCEN_LINE(bool on) {
  if (on) KY_WRITE(r->setDimcen(-std::fabs(ui.spinCMSizeRD->value())));
}
// The box holds only the magnitude, so the "line" button supplies the sign: 2.5 typed with it
// checked is stored as -2.5.
void CKyDlgDimStyleModify::setDIMCEN_SIZE(double v) { KY_WRITE(r->setDimcen(ui.rbCMLineRD->isChecked() ? -v : v)); }
// The text is ignored; value() supplies the angle in radians, the unit in which the limits were
// set.
void CKyDlgDimStyleModify::setDIMJOGANG(const QString&) { KY_WRITE(r->setDimjogang(ui.spinJogAngleRD->value())); }

#undef KY_WRITE
#undef KY_WRITE_REAL
#undef KY_CHECK
#undef KY_ZERO

// ---------------------------------------------------------------------------------------------
// Wiring: made once, after loading, so that no write slot sees the loaded values. Each button of
// the box is connected here and nowhere else.

void CKyDlgDimStyleModify::connectSignalsAndSlots() {
  typedef CKyDlgDimStyleModify D;
  // The box's standard buttons are looked up by role, so all three have to be present in the form.
  connect(ui.buttonBox->button(QDialogButtonBox::Ok), &QAbstractButton::clicked, this, &D::on_okButton_clicked);
  connect(ui.buttonBox->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this, &D::on_cancelButton_clicked);
  connect(ui.buttonBox->button(QDialogButtonBox::Help), &QAbstractButton::clicked, this, &CKyDialog::Help);

  // The boxes whose values the host checks take a typed number once it is finished (Enter, leaving
  // the box, a step), so that the 0 of a 0.35 being typed is not refused.
  for (QDoubleSpinBox* checked : {ui.spinExtendDL, ui.spinBaseLineDL, ui.spinExtendEL, ui.spinOffsetEL, ui.spinLengthEL,
                                  ui.spinSizeAH, ui.spinTextHeight, ui.spinFractionHeightScale, ui.spinDistancesAU,
                                  ui.spinRoundOffLD, ui.spinScaleFactorLD, ui.spinOverallScale})
    checked->setKeyboardTracking(false);

  // The overload is named because some Qt 5 versions have a second signal of this name that
  // carries the text.
  const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
  // Fires on the user's choice only, even when the current entry is picked again. The arrow boxes
  // need both: code can change their selection without a write, and the "user arrow" entry can be
  // chosen repeatedly.
  const auto activated = QOverload<int>::of(&QComboBox::activated);
  const auto value = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
  const auto weight = &CKyQtLineWeightComboboxBase::lineWeightChanged;
  // For the unit formats, loading has already connected this signal to the precision lists. Qt
  // calls slots in the order of connection, so those lists are refitted before the unit itself is
  // written.
  const auto format = &CKyQtFormatCombobox::currentTypeChanged;
  const auto precision = &CKyQtPrecisionCombobox::currentPrecisionChanged;
  const auto state = &QCheckBox::stateChanged;
  const auto toggled = &QAbstractButton::toggled;
  // Unlike textEdited, this also fires when code sets the text, which is why showLinearPost blocks
  // it.
  const auto text = &QLineEdit::textChanged;

  // Lines
  connect(ui.cbColorDL, index, this, &D::setDIMCLRD);
  connect(ui.cbColorEL, index, this, &D::setDIMCLRE);
  connect(ui.cbLineWeightDL, weight, this, &D::setDIMLWD);
  connect(ui.cbLineWeightEL, weight, this, &D::setDIMLWE);
  connect(ui.cbLineTypeDL, index, this, &D::setDIMLTYPE);
  connect(ui.cbLineType1EL, index, this, &D::setDIMLTEX1);
  connect(ui.cbLineType2EL, index, this, &D::setDIMLTEX2);
  connect(ui.spinExtendDL, value, this, &D::setDIMDLE);
  connect(ui.spinBaseLineDL, value, this, &D::setDIMDLI);
  connect(ui.cBoxDL1, state, this, &D::setDIMSD1);
  connect(ui.cBoxDL2, state, this, &D::setDIMSD2);
  connect(ui.cBoxEL1, state, this, &D::setDIMSE1);
  connect(ui.cBoxEL2, state, this, &D::setDIMSE2);
  connect(ui.spinExtendEL, value, this, &D::setDIMEXE);
  connect(ui.spinOffsetEL, value, this, &D::setDIMEXO);
  connect(ui.cBoxLengthEL, state, this, &D::setDIMFXLON);
  connect(ui.spinLengthEL, value, this, &D::setDIMFXL);
  // Arrows
  connect(ui.cbFirstAH, activated, this, &D::setDIMBLK);
  connect(ui.cbSecondAH, activated, this, &D::setDIMBLK2);
  connect(ui.cbLeaderAH, activated, this, &D::setDIMLDRBLK);
  connect(ui.spinSizeAH, value, this, &D::setDIMASZ);
  // Text
  connect(ui.cbTextStyle, index, this, &D::setDIMTXSTY);
  connect(ui.cbFillColor, index, this, &D::setDIMTFILLCLR);
  connect(ui.cbTextColor, index, this, &D::setDIMCLRT);
  connect(ui.spinTextHeight, value, this, &D::setDIMTXT);
  connect(ui.cBoxDrawFrameAroundText, state, this, &D::setDIMGAP);
  connect(ui.spinFractionHeightScale, value, this, &D::setDIMTFAC);
  connect(ui.cbTextPlacementVertical, index, this, &D::setDIMTAD);
  connect(ui.cbTextPlacementHorizontal, index, this, &D::setDIMJUST);
  connect(ui.spinTextOffset, value, this, &D::setDIMGAP2);
  connect(ui.rbTextAlignmentHorizontal, toggled, this, &D::setDIMTIH_TOH_HOR);
  connect(ui.rbTextAlignmentWithDL, toggled, this, &D::setDIMTIH_TOH_ADL);
  connect(ui.rbTextAlignmentISO, toggled, this, &D::setDIMTIH_TOH_ISO);
  // Fit
  connect(ui.rbFitBoth, toggled, this, &D::setDIMATFIT_BOTH);
  connect(ui.rbFitArrows, toggled, this, &D::setDIMATFIT_ARROWS);
  connect(ui.rbFitText, toggled, this, &D::setDIMATFIT_TEXT);
  connect(ui.rbFitEither, toggled, this, &D::setDIMATFIT_EITHER);
  // The one fit button whose slot also needs the switching off.
  connect(ui.rbFitBetween, toggled, this, &D::setDIMTIX);
  connect(ui.cBoxSupressArrows, state, this, &D::setDIMSOXD);
  connect(ui.rbPlaceTextBesideDL, toggled, this, &D::setDIMTMOVE_BESIDE);
  connect(ui.rbPlaceTextOverDLWithLeader, toggled, this, &D::setDIMTMOVE_OVERWITH);
  connect(ui.rbPlaceTextOverDLWithoutLeader, toggled, this, &D::setDIMTMOVE_OVERW_O);
  connect(ui.spinOverallScale, value, this, &D::setDIMSCALE);
  connect(ui.rbOverallScale, toggled, this, &D::setDIMSCALEON);
  connect(ui.rbScaleDimensionsToLayout, toggled, this, &D::setDIMSCALE_LAY);
  connect(ui.cBoxPlaceManually, state, this, &D::setDIMUPT);
  connect(ui.cBoxDrawBetween, state, this, &D::setDIMTOFL);
  // Dual dimensions
  connect(ui.cBoxDisplayAU, state, this, &D::setDIMALT);
  connect(ui.cbUnitFormatAU, format, this, &D::setDIMALTU);
  connect(ui.cbPrecisionAU, precision, this, &D::setDIMALTD);
  connect(ui.spinMultiplierAU, value, this, &D::setDIMALTF);
  connect(ui.spinDistancesAU, value, this, &D::setDIMALTRND);
  connect(ui.lePrefixAU, text, this, &D::setDIMAPOST_PREFIX);
  connect(ui.leSuffixAU, text, this, &D::setDIMAPOST_SUFFIX);
  connect(ui.cBoxZSLeadingAU, state, this, &D::setDIMALTZ_LEADING);
  connect(ui.cBoxZSTrailingAU, state, this, &D::setDIMALTZ_TRAILING);
  connect(ui.cBoxZSfeetAU, state, this, &D::setDIMALTZ_FEET);
  connect(ui.cBoxZSinchesAU, state, this, &D::setDIMALTZ_INCHES);
  // The "after" button needs no connection: when it is chosen, this one is switched off and
  // signals that.
  connect(ui.rbPlacementBelowAU, toggled, this, &D::setDIMPOST_PLACEMENT);
  // Tolerances
  connect(ui.cbMethodTol, index, this, &D::setDIMTOL_LIM);
  connect(ui.cbPrecisionTol, precision, this, &D::setDIMTDEC);
  // Takes the position instead of the precision signal, as loading also sets this box by position
  // from DIMALTTD.
  connect(ui.cbPrecisionTolAU, index, this, &D::setDIMALTTD);
  connect(ui.spinUpperValueTol, value, this, &D::setDIMTP);
  connect(ui.spinLowerValueTol, value, this, &D::setDIMTM);
  connect(ui.spinScalingHeightTol, value, this, &D::setDIMTFAC_SCALE);
  connect(ui.cbVerticalPositionTol, index, this, &D::setDIMTOLJ);
  connect(ui.cBoxZSLeadingTol, state, this, &D::setDIMTZIN_LEADING);
  connect(ui.cBoxZSTrailingTol, state, this, &D::setDIMTZIN_TRAILING);
  connect(ui.cBoxZSfeetTol, state, this, &D::setDIMTZIN_FEET);
  connect(ui.cBoxZSinchesTol, state, this, &D::setDIMTZIN_INCHES);
  connect(ui.cBoxZSLeadingTolAU, state, this, &D::setDIMALTTZ_LEADING);
  connect(ui.cBoxZSTrailingTolAU, state, this, &D::setDIMALTTZ_TRAILING);
  connect(ui.cBoxZSfeetTolAU, state, this, &D::setDIMALTTZ_FEET);
  connect(ui.cBoxZSinchesTolAU, state, this, &D::setDIMALTTZ_INCHES);
  // Linear dimensions
  connect(ui.cbSeperatorLD, index, this, &D::setDIMDSEP);
  connect(ui.cbUnitFormatLD, format, this, &D::setDIMLUNIT);
  connect(ui.cbPrecisionLD, precision, this, &D::setDIMDEC);
  connect(ui.cbFractionFormatLD, index, this, &D::setDIMFRAC);
  connect(ui.spinRoundOffLD, value, this, &D::setDIMRND);
  connect(ui.lePrefixLD, text, this, &D::setDIMPOST_PREFIX);
  connect(ui.leSuffixLD, text, this, &D::setDIMPOST_SUFFIX);
  connect(ui.spinScaleFactorLD, value, this, &D::setDIMLFAC);
  connect(ui.cBoxToLayoutDimensionsLD, state, this, &D::setDIMLFAC_LAY);
  connect(ui.cBoxZSLeadingLD, state, this, &D::setDIMZIN_LEADING);
  connect(ui.cBoxZSTrailingLD, state, this, &D::setDIMZIN_TRAILING);
  connect(ui.cBoxZSfeetLD, state, this, &D::setDIMZIN_FEET);
  connect(ui.cBoxZSinchesLD, state, this, &D::setDIMZIN_INCHES);
  // Angular dimensions
  connect(ui.cbUnitFormatAD, index, this, &D::setDIMAUNIT);
  connect(ui.cbPrecisionAD, index, this, &D::setDIMADEC);
  connect(ui.rbPrecedingAD, toggled, this, &D::setDIMARCSYM_PRECEDING);
  connect(ui.rbAboveAD, toggled, this, &D::setDIMARCSYM_ABOVE);
  connect(ui.rbNoneAD, toggled, this, &D::setDIMARCSYM_NONE);
  connect(ui.cBoxZSLeadingAD, state, this, &D::setDIMAZIN_LEADING);
  connect(ui.cBoxZSTrailingAD, state, this, &D::setDIMAZIN_TRAILING);
  // Radial and diameter dimensions
  connect(ui.rbCMNoneRD, toggled, this, &D::setDIMCEN_NONE);
  connect(ui.rbCMMarkRD, toggled, this, &D::setDIMCEN_MARK);
  connect(ui.rbCMLineRD, toggled, this, &D::setDIMCEN_LINE);
  connect(ui.spinCMSizeRD, value, this, &D::setDIMCEN_SIZE);
  // The jog angle is followed through the box's text signal; the slot then asks the box for the
  // number.
  connect(ui.spinJogAngleRD, &QDoubleSpinBox::textChanged, this, &D::setDIMJOGANG);
}
