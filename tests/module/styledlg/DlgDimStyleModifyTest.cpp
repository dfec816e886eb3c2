// The style editor offscreen: a style whose values are all off their defaults survives OK untouched;
// each control writes its own variables and nothing else; the control rules of each sub-style kind;
// Cancel; the preview redrawn after a change; and the mended faults (fraction format, linetypes,
// suffix-only DIMPOST, arrow ids, tolerance method and frame, dimension scale, empty text style combo,
// OK connected once).
#include "CoreFixture.h"
#include "KyDialogDriver.h"
#include "KyDlgDimStyleModify.h"
#include "KyQtWidgets.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTable.h"
#include "DbLinetypeTable.h"
#include "DbLinetypeTableRecord.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "DmUtil.h"
#include "QtApplication.h"
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// One text per dimension variable in the order of the variable numbers: element i holds variable i
// + 1, because those numbers start at 1.
typedef std::vector<CKyString> Snapshot;

// Reads the record through the editor's own shared text function, so two snapshots can be compared
// without knowing the type of a single variable. The record is opened for reading and let go on
// return, which leaves it free for the editor to write.
Snapshot snapshot(const OdDbObjectId& id) {
  Snapshot out;
  OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(id.openObject().get());
  // Places run from 1 to kCount inclusive. A loop from 0 would ask for a variable that has no
  // number and would miss the last one.
  for (int place = 1; place <= OdDbDimVars::kCount; ++place)
    out.push_back(CKyDimDlgDimStyleShared::dimVariableText(r.get(), place));
  return out;
}

// The full names of the variables whose texts differ.
std::vector<std::string> differing(const Snapshot& a, const Snapshot& b) {
  // Compares by position, so both snapshots must come from snapshot() and have the same length. An
  // empty result means that no variable changed, and the names come out in variable order. For
  // example, a difference at index 0 is reported under the name of variable 1.
  std::vector<std::string> out;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].qstring() != b[i].qstring())
      out.push_back(CKyDimDlgDimStyleShared::dimVariableName(static_cast<int>(i) + 1).toStdString());
  return out;
}

// Finds a widget by its object name and its class together: a widget with the right name but
// another class than W gives null. The failure message carries the name, since the callers pass
// many of them through this one line.
template <class W>
W* child(QWidget* dialog, const char* name) {
  W* w = dialog->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Types the text into the box key by key over what it shows, then leaves the box.
void typeInto(QDoubleSpinBox* box, const QString& text) {
  // With everything selected, the first key replaces the shown number instead of being inserted
  // into it. Typing "0.35" over "0.25" therefore passes through "0", "0." and "0.3" before it is
  // whole.
  box->selectAll();
  for (QChar ch : text) {
    // The key code is 0 because the box takes the character from the event's text. sendEvent
    // delivers at once, so each key has been handled before the next one is made.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(box, &press);
  }
  // Losing the focus is what makes a Qt spin box report that editing is finished. Without this
  // event a check that waits for the finished number would not run.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &leave);
}

}  // namespace

// Gives the tests a drawing from CoreFixture plus the means to fill its tables, open an editor on
// a dimension style and press the editor's real buttons. The usual course is to make a style,
// build an editor, change a control, read the working copy, and end with ok() or cancel().
class DlgDimStyleModifyTest : public CoreFixture {
protected:
  // The Qt application has to exist before a widget is made, so it is fetched ahead of the
  // fixture's own set-up. One test also calls this again in mid-run to get a fresh drawing.
  void SetUp() override {
    kytest::qtApplication();
    CoreFixture::SetUp();
  }
  // The record stays open as long as the returned pointer lives. Used as a temporary, as in
  // open(id)->dimscale(), it closes at the end of the statement; a pointer held in a variable is
  // released before the editor is made to write again.
  OdDbDimStyleTableRecordPtr open(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
    return OdDbDimStyleTableRecord::cast(id.openObject(mode).get());
  }
  // Adds an empty block of that name and returns its id. The name is set before add(), because the
  // table files the record under it; linetype() and textStyle() follow the same order.
  OdDbObjectId block(const char* name) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
    rec->setName(OdString(name));
    return table->add(rec.get());
  }
  OdDbObjectId linetype(const char* name) {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db()->getLinetypeTableId().openObject(OdDb::kForWrite).get());
    OdDbLinetypeTableRecordPtr rec = OdDbLinetypeTableRecord::createObject();
    rec->setName(OdString(name));
    return table->add(rec.get());
  }
  OdDbObjectId textStyle(const char* name) {
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db()->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    OdDbTextStyleTableRecordPtr rec = OdDbTextStyleTableRecord::createObject();
    rec->setName(OdString(name));
    return table->add(rec.get());
  }
  // The dialog gets no parent, so the unique_ptr is its one owner and destroying it ends the
  // editor. By default the editor is for the whole style, opens on page 0 and has no preview map.
  std::unique_ptr<CKyDlgDimStyleModify> editor(const OdDbObjectId& record,
                                               CKyDimDlgDimStyleShared::SubType kind = CKyDimDlgDimStyleShared::kAll,
                                               int lastPage = 0, std::map<int, OdDbObjectId> previewMap = {}) {
    return std::unique_ptr<CKyDlgDimStyleModify>(new CKyDlgDimStyleModify(
        OdSmartPtr<CKyDatabase>(db()), document()->GetUserIO(), record, kind, previewMap, lastPage, nullptr));
  }
  // Clicks the button itself instead of calling accept(), so the test also covers the connection
  // from the button box to the editor.
  void ok(CKyDlgDimStyleModify* d) { d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click(); }
  void cancel(CKyDlgDimStyleModify* d) {
    d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  }
  // Asks by name in the dimension style table. A record that has been erased no longer counts,
  // which is how the tests see that a working copy is gone.
  bool tableHas(const char* name) {
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db()->getDimStyleTableId().openObject().get());
    return table->has(OdString(name));
  }

  // A style whose every value the editor shows is off its default.
  OdDbObjectId offDefaults() {
    // The table entries are made first, because the setters below store their ids. Three different
    // linetypes are used, so a mix-up between the dimension line and the two extension lines would
    // show as a difference.
    const OdDbObjectId id = addDimStyle(L"Off");
    const OdDbObjectId dash = linetype("DASHED");
    const OdDbObjectId dot = linetype("DOT2");
    const OdDbObjectId center = linetype("CENTER");
    const OdDbObjectId style = textStyle("Narrow");
    OdDbDimStyleTableRecordPtr r = open(id, OdDb::kForWrite);
    r->setDimadec(2);
    r->setDimalt(true);
    r->setDimaltd(3);
    r->setDimaltf(2.5);
    r->setDimaltrnd(0.5);
    r->setDimalttd(3);
    r->setDimalttz(4);
    r->setDimaltu(4);
    r->setDimaltz(8);
    r->setDimapost(L"[<>]");
    r->setDimasz(0.25);
    r->setDimatfit(1);
    r->setDimaunit(1);
    r->setDimazin(1);
    // With DIMSAH on, the two ends have arrows of their own, DIMBLK1 and DIMBLK2. That is why the
    // arrow cases of the control test can expect one variable per end.
    r->setDimsah(true);
    r->setDimblk1(OdDmUtil::getArrowId(L"_DOT", db()));
    r->setDimblk2(OdDmUtil::getArrowId(L"_OPEN", db()));
    r->setDimcen(-0.125);
    OdCmColor red, blue, green;
    red.setColorIndex(1);
    blue.setColorIndex(5);
    green.setColorIndex(3);
    r->setDimclrd(red);
    r->setDimclre(blue);
    r->setDimclrt(green);
    r->setDimdec(2);
    r->setDimdle(0.5);
    r->setDimdli(0.75);
    r->setDimdsep(',');
    r->setDimexe(0.25);
    r->setDimexo(0.125);
    r->setDimfrac(2);
    // A negative DIMGAP means framed text with an offset of 0.125. The frame check box, the offset
    // box and the tolerance method all act on this one number.
    r->setDimgap(-0.125);
    r->setDimjust(3);
    r->setDimldrblk(OdDmUtil::getArrowId(L"_DOT", db()));
    r->setDimlfac(2.0);
    r->setDimlunit(4);
    r->setDimlwd(OdDb::kLnWt035);
    r->setDimlwe(OdDb::kLnWt050);
    // Text without the "<>" marker is a suffix alone, whereas DIMAPOST above has text on both
    // sides of the marker. The two forms together cover both ways of splitting the text into the
    // prefix and suffix boxes.
    r->setDimpost(L"mm");
    r->setDimrnd(0.25);
    r->setDimscale(2.0);
    r->setDimsd1(true);
    r->setDimsd2(true);
    r->setDimse1(true);
    r->setDimse2(true);
    r->setDimsoxd(true);
    r->setDimtad(1);
    r->setDimtdec(3);
    r->setDimtfac(0.75);
    // DIMTIH and DIMTOH are both off here. Choosing horizontal alignment must therefore turn both
    // on, while ISO alignment turns on DIMTOH alone.
    r->setDimtih(false);
    r->setDimtix(false);
    r->setDimtm(0.25);
    r->setDimtmove(2);
    r->setDimtofl(true);
    r->setDimtoh(false);
    // Tolerances on, with an upper value of 0.5 and a lower one of 0.25, keep the two values apart
    // so that swapping them could not pass unnoticed.
    r->setDimtol(true);
    r->setDimtolj(2);
    r->setDimtp(0.5);
    r->setDimtxsty(style);
    r->setDimtxt(0.25);
    r->setDimtzin(8);
    r->setDimupt(true);
    r->setDimzin(12);
    r->setDimfxl(2.0);
    r->setDimfxlon(true);
    r->setDimjogang(1.0);
    // A fill of 2 means that the colour in DIMTFILLCLR is used. Picking another colour later then
    // changes the colour variable and leaves DIMTFILL as it is.
    r->setDimtfill(2);
    r->setDimtfillclr(red);
    r->setDimarcsym(1);
    r->setDimltype(dash);
    r->setDimltex1(dot);
    r->setDimltex2(center);
    r->setDimtvp(0.5);
    r->setDimtxtdirection(true);
    return id;
  }
};

// Loading a value into a control can fire the control's change signal, so an editor that rounds or
// normalises would alter a style the user never touched. The test compares twice: after loading on
// the working copy, and after OK on the style itself.
TEST_F(DlgDimStyleModifyTest, OkUntouched_EveryValueOffItsDefaultStays_SameIdNoWorkingCopy) {
  const OdDbObjectId id = offDefaults();
  const Snapshot before = snapshot(id);
  const OdDbHandle handle = open(id)->handle();
  auto d = editor(id);
  EXPECT_TRUE(tableHas("temprec"));
  // Loading wrote nothing into the copy.
  EXPECT_EQ(differing(before, snapshot(d->workingCopyId())), std::vector<std::string>());
  // OK has to bring the copy's values back into the original record. The name "Off" and the old
  // handle below prove that the record was filled in place and not replaced by the copy, so
  // references to it still hold.
  ok(d.get());
  EXPECT_EQ(d->result(), 1);
  EXPECT_EQ(differing(before, snapshot(id)), std::vector<std::string>());
  EXPECT_EQ(open(id)->getName(), OdString(L"Off"));
  EXPECT_EQ(open(id)->handle(), handle);
  EXPECT_FALSE(tableHas("temprec"));
}

// With "temprec" and "temprec1" both taken, the copy's name gets one more "1" and becomes
// "temprec11", not "temprec2". The two styles that already had those names are ordinary styles of
// the drawing.
TEST_F(DlgDimStyleModifyTest, Cancel_LeavesTheRecord_ErasesTheCopy_ANameTakenGrowsByOnes) {
  const OdDbObjectId id = offDefaults();
  addDimStyle(L"temprec");
  addDimStyle(L"temprec1");
  const Snapshot before = snapshot(id);
  auto d = editor(id);
  EXPECT_EQ(open(d->workingCopyId())->getName(), OdString(L"temprec11"));
  // The change reaches the working copy at once, without OK. This shows that Cancel below has
  // something to throw away.
  child<CKyQtUnitSpinBox>(d.get(), "spinTextHeight")->setValue(0.5);
  EXPECT_EQ(open(d->workingCopyId())->dimtxt(), 0.5);
  cancel(d.get());
  EXPECT_EQ(d->result(), 0);
  EXPECT_EQ(differing(before, snapshot(id)), std::vector<std::string>());
  EXPECT_FALSE(tableHas("temprec11"));
}

// An editor that goes without OK or Cancel (a failure ended its run) takes its working copy with it:
// the copy is the editor's own, known by its id.
TEST_F(DlgDimStyleModifyTest, AnEditorThatGoesUnfinishedTakesItsWorkingCopy) {
  const OdDbObjectId id = addDimStyle(L"S");
  // The id is kept outside the inner scope, so that the copy can still be asked for after the
  // editor is destroyed. Opening it must then give null, since an erased object is not opened by
  // default.
  OdDbObjectId copy;
  {
    auto d = editor(id);
    copy = d->workingCopyId();
    ASSERT_TRUE(tableHas("temprec"));
  }
  EXPECT_FALSE(tableHas("temprec"));
  EXPECT_TRUE(copy.openObject().isNull());
  EXPECT_FALSE(open(id).isNull());
}

TEST_F(DlgDimStyleModifyTest, Pages_StartPageAndTheRememberedPage) {
  const OdDbObjectId id = addDimStyle(L"S");
  struct Case {
    int given, shown;
  };
  // Start pages 0 to 8 are valid. A page past the end (9) or below zero (-1) falls back to page 0,
  // so a remembered number that no longer fits does no harm.
  for (const Case& c : {Case{8, 8}, Case{9, 0}, Case{-1, 0}, Case{3, 3}}) {
    auto d = editor(id, CKyDimDlgDimStyleShared::kAll, c.given);
    EXPECT_EQ(child<QStackedWidget>(d.get(), "stackedWidget")->currentIndex(), c.shown);
    EXPECT_EQ(d->getLastPage(), c.shown);
    // Selecting a row in the list is what a user does to change page. The remembered page must
    // follow it, whatever page the editor was started on.
    child<QListWidget>(d.get(), "listProperties")->setCurrentRow(5);
    EXPECT_EQ(d->getLastPage(), 5);
    cancel(d.get());
  }
}

// Each control, changed on its own, writes exactly its variables.
TEST_F(DlgDimStyleModifyTest, EachControl_WritesItsVariablesAndNothingElse) {
  const OdDbObjectId id = offDefaults();
  const OdDbObjectId extra = linetype("HIDDEN");
  struct Case {
    const char* what;
    std::function<void(CKyDlgDimStyleModify*)> change;
    std::vector<std::string> written;
  };
  // Qt reports a new index only when it differs from the current one, so the index given in a case
  // must not be the one that was loaded.
  auto combo = [](const char* name, int index) {
    return [=](CKyDlgDimStyleModify* d) { child<QComboBox>(d, name)->setCurrentIndex(index); };
  };
  auto spin = [](const char* name, double v) {
    return [=](CKyDlgDimStyleModify* d) { child<QDoubleSpinBox>(d, name)->setValue(v); };
  };
  // Flips the state that was loaded, so a case need not know it. The box is enabled first because
  // the rules for the unit formats can leave it disabled for this style.
  auto toggle = [](const char* name) {
    return [=](CKyDlgDimStyleModify* d) {
      QCheckBox* b = child<QCheckBox>(d, name);
      b->setEnabled(true);
      b->setChecked(!b->isChecked());
    };
  };
  // Checking one button unchecks its neighbours in the same group, so handlers can run for two
  // buttons. The expected list shows that this still leaves just the intended variables changed.
  auto radio = [](const char* name) {
    return [=](CKyDlgDimStyleModify* d) { child<QRadioButton>(d, name)->setChecked(true); };
  };
  auto edit = [](const char* name, const char* text) {
    return [=](CKyDlgDimStyleModify* d) { child<QLineEdit>(d, name)->setText(QString(text)); };
  };
  // Qt emits activated() for a choice made by the user but not for setCurrentIndex(). The test
  // therefore sends the signal itself, after the index is set, as a real choice would.
  auto arrow = [](const char* name, int index) {
    return [=](CKyDlgDimStyleModify* d) {
      QComboBox* c = child<QComboBox>(d, name);
      c->setCurrentIndex(index);
      emit c->activated(index);
    };
  };
  auto linetypeOf = [extra](const char* name) {
    return [=](CKyDlgDimStyleModify* d) { child<CKyQtLineTypeDimComboBox>(d, name)->setCurrentValue(extra); };
  };
  // Several variables are shared between controls: DIMGAP by frame and offset, DIMTFAC by the
  // fraction and tolerance scales, DIMLFAC by the factor and the layout box, DIMPOST by prefix,
  // suffix and placement. The limits method lists DIMGAP too, because the style starts framed and
  // that method takes the frame away.
  const std::vector<Case> cases = {
      // Lines
      {"colour DL", combo("cbColorDL", 3), {"DIMCLRD"}},
      {"linetype DL", linetypeOf("cbLineTypeDL"), {"DIMLTYPE"}},
      {"weight DL", combo("cbLineWeightDL", 5), {"DIMLWD"}},
      {"base line", spin("spinBaseLineDL", 1.5), {"DIMDLI"}},
      {"extend DL", spin("spinExtendDL", 0.25), {"DIMDLE"}},
      {"hide DL1", toggle("cBoxDL1"), {"DIMSD1"}},
      {"hide DL2", toggle("cBoxDL2"), {"DIMSD2"}},
      {"linetype EL1", linetypeOf("cbLineType1EL"), {"DIMLTEX1"}},
      {"linetype EL2", linetypeOf("cbLineType2EL"), {"DIMLTEX2"}},
      {"weight EL", combo("cbLineWeightEL", 4), {"DIMLWE"}},
      {"colour EL", combo("cbColorEL", 2), {"DIMCLRE"}},
      {"offset EL", spin("spinOffsetEL", 0.5), {"DIMEXO"}},
      {"extend EL", spin("spinExtendEL", 0.5), {"DIMEXE"}},
      {"hide EL1", toggle("cBoxEL1"), {"DIMSE1"}},
      {"hide EL2", toggle("cBoxEL2"), {"DIMSE2"}},
      {"fixed length", toggle("cBoxLengthEL"), {"DIMFXLON"}},
      {"length", spin("spinLengthEL", 3.0), {"DIMFXL"}},
      // Arrows (two different ends stay different)
      {"first arrow", arrow("cbFirstAH", 2), {"DIMBLK1"}},
      {"second arrow", arrow("cbSecondAH", 2), {"DIMBLK2"}},
      {"leader arrow", arrow("cbLeaderAH", 2), {"DIMLDRBLK"}},
      {"arrow size", spin("spinSizeAH", 0.5), {"DIMASZ"}},
      // Text
      {"text style", combo("cbTextStyle", 0), {"DIMTXSTY"}},
      {"text colour", combo("cbTextColor", 2), {"DIMCLRT"}},
      {"fill colour", combo("cbFillColor", 0), {"DIMTFILLCLR"}},
      {"text height", spin("spinTextHeight", 0.5), {"DIMTXT"}},
      {"fraction scale", spin("spinFractionHeightScale", 0.5), {"DIMTFAC"}},
      {"frame", toggle("cBoxDrawFrameAroundText"), {"DIMGAP"}},
      {"vertical", combo("cbTextPlacementVertical", 2), {"DIMTAD"}},
      {"horizontal", combo("cbTextPlacementHorizontal", 2), {"DIMJUST"}},
      {"offset", spin("spinTextOffset", 0.25), {"DIMGAP"}},
      {"align horizontally", radio("rbTextAlignmentHorizontal"), {"DIMTIH", "DIMTOH"}},
      {"align ISO", radio("rbTextAlignmentISO"), {"DIMTOH"}},
      // Fit
      {"fit text", radio("rbFitText"), {"DIMATFIT"}},
      {"fit between", radio("rbFitBetween"), {"DIMTIX"}},
      {"hide arrows", toggle("cBoxSupressArrows"), {"DIMSOXD"}},
      {"beside", radio("rbPlaceTextBesideDL"), {"DIMTMOVE"}},
      {"overall scale", spin("spinOverallScale", 3.0), {"DIMSCALE"}},
      {"sheet scale", radio("rbScaleDimensionsToLayout"), {"DIMSCALE"}},
      {"manual", toggle("cBoxPlaceManually"), {"DIMUPT"}},
      {"between", toggle("cBoxDrawBetween"), {"DIMTOFL"}},
      // Dual dimensions
      {"dual", toggle("cBoxDisplayAU"), {"DIMALT"}},
      {"dual format", combo("cbUnitFormatAU", 1), {"DIMALTU"}},
      {"dual precision", combo("cbPrecisionAU", 1), {"DIMALTD"}},
      {"multiplier", spin("spinMultiplierAU", 10.0), {"DIMALTF"}},
      {"dual round", spin("spinDistancesAU", 0.25), {"DIMALTRND"}},
      {"dual prefix", edit("lePrefixAU", "("), {"DIMAPOST"}},
      {"dual suffix", edit("leSuffixAU", ")"), {"DIMAPOST"}},
      {"dual leading", toggle("cBoxZSLeadingAU"), {"DIMALTZ"}},
      {"dual trailing", toggle("cBoxZSTrailingAU"), {"DIMALTZ"}},
      {"dual feet", toggle("cBoxZSfeetAU"), {"DIMALTZ"}},
      {"dual inches", toggle("cBoxZSinchesAU"), {"DIMALTZ"}},
      {"below", radio("rbPlacementBelowAU"), {"DIMPOST"}},
      // Tolerances
      {"method limits", combo("cbMethodTol", 2), {"DIMGAP", "DIMLIM", "DIMTOL"}},
      {"tolerance precision", combo("cbPrecisionTol", 1), {"DIMTDEC"}},
      {"upper", spin("spinUpperValueTol", 0.75), {"DIMTP"}},
      {"lower", spin("spinLowerValueTol", 0.125), {"DIMTM"}},
      {"tolerance scale", spin("spinScalingHeightTol", 0.5), {"DIMTFAC"}},
      {"justification", combo("cbVerticalPositionTol", 0), {"DIMTOLJ"}},
      {"tol leading", toggle("cBoxZSLeadingTol"), {"DIMTZIN"}},
      {"tol trailing", toggle("cBoxZSTrailingTol"), {"DIMTZIN"}},
      {"tol feet", toggle("cBoxZSfeetTol"), {"DIMTZIN"}},
      {"tol inches", toggle("cBoxZSinchesTol"), {"DIMTZIN"}},
      {"alt tol precision", combo("cbPrecisionTolAU", 1), {"DIMALTTD"}},
      {"alt tol leading", toggle("cBoxZSLeadingTolAU"), {"DIMALTTZ"}},
      {"alt tol trailing", toggle("cBoxZSTrailingTolAU"), {"DIMALTTZ"}},
      {"alt tol feet", toggle("cBoxZSfeetTolAU"), {"DIMALTTZ"}},
      {"alt tol inches", toggle("cBoxZSinchesTolAU"), {"DIMALTTZ"}},
      // Linear dimensions
      {"format", combo("cbUnitFormatLD", 1), {"DIMLUNIT"}},
      {"precision", combo("cbPrecisionLD", 4), {"DIMDEC"}},
      {"fraction", combo("cbFractionFormatLD", 1), {"DIMFRAC"}},
      {"separator", combo("cbSeperatorLD", 2), {"DIMDSEP"}},
      {"round", spin("spinRoundOffLD", 0.5), {"DIMRND"}},
      {"prefix", edit("lePrefixLD", "~"), {"DIMPOST"}},
      {"suffix", edit("leSuffixLD", "cm"), {"DIMPOST"}},
      {"scale factor", spin("spinScaleFactorLD", 4.0), {"DIMLFAC"}},
      {"to layout", toggle("cBoxToLayoutDimensionsLD"), {"DIMLFAC"}},
      {"leading", toggle("cBoxZSLeadingLD"), {"DIMZIN"}},
      {"trailing", toggle("cBoxZSTrailingLD"), {"DIMZIN"}},
      {"feet", toggle("cBoxZSfeetLD"), {"DIMZIN"}},
      {"inches", toggle("cBoxZSinchesLD"), {"DIMZIN"}},
      // Angular dimensions
      {"angle format", combo("cbUnitFormatAD", 2), {"DIMAUNIT"}},
      {"angle precision", combo("cbPrecisionAD", 4), {"DIMADEC"}},
      {"arc preceding", radio("rbPrecedingAD"), {"DIMARCSYM"}},
      {"arc none", radio("rbNoneAD"), {"DIMARCSYM"}},
      {"angle leading", toggle("cBoxZSLeadingAD"), {"DIMAZIN"}},
      {"angle trailing", toggle("cBoxZSTrailingAD"), {"DIMAZIN"}},
      // Radial
      {"centre none", radio("rbCMNoneRD"), {"DIMCEN"}},
      {"centre mark", radio("rbCMMarkRD"), {"DIMCEN"}},
      {"centre size", spin("spinCMSizeRD", 0.25), {"DIMCEN"}},
      {"jog angle", spin("spinJogAngleRD", 0.5), {"DIMJOGANG"}},
  };
  for (const Case& c : cases) {
    auto d = editor(id);
    // The starting point is the working copy and not the style, since the controls write to the
    // copy until OK.
    const Snapshot before = snapshot(d->workingCopyId());
    c.change(d.get());
    std::vector<std::string> expected = c.written;
    // Both lists are sorted because the cases name the variables alphabetically, while differing()
    // returns them in the order of the variable numbers.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> got = differing(before, snapshot(d->workingCopyId()));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << c.what;
    // Cancel leaves the style as it was, so the next case starts from the same values.
    cancel(d.get());
  }
}

// The editor's angle boxes hold radians and show and take the drawing's angle units, at its angle
// precision or as many places more as the stored angle needs; a typed angle beyond the box's range
// is held at its end.
TEST_F(DlgDimStyleModifyTest, AngleBoxes_ShowAndTakeTheDrawingsAngleUnitsAndHoldRadians) {
  const double deg = 3.14159265358979323846 / 180.0;
  // A row names a box and the getter and setter of its variable, so another angle box can be
  // tested by adding a row; the loop below runs all the cases for it.
  const struct {
    const char* box;
    double (OdDbDimStyleTableRecord::*get)() const;
    void (OdDbDimStyleTableRecord::*set)(double);
  } boxes[] = {{"spinJogAngleRD", &OdDbDimStyleTableRecord::dimjogang, &OdDbDimStyleTableRecord::setDimjogang}};
  // Stored and written angles are radians, the shown and typed texts are in drawing units. For
  // example, 45 degrees is 50 grads and a typed 20 grads is 18 degrees. An angle of 0.7854 is
  // slightly more than 45 degrees, so it shows as 45.0001052 even at precision 0. A typed 120 ends
  // at 90 degrees and a typed 2 at 5.
  const struct {
    const char* what;
    int aunits, auprec;
    double stored;
    const char* shown;
    const char* typed;
    double written;
  } cases[] = {
      {"degrees", 0, 0, 45.0 * deg, "45", "30", 30.0 * deg},
      {"more places where the angle needs them", 0, 0, 0.7854, "45.0001052", "45", 45.0 * deg},
      {"degrees at the drawing's precision", 0, 2, 45.0 * deg, "45.00", "7.5", 7.5 * deg},
      {"degrees, minutes, seconds", 1, 2, 45.5 * deg, "45\u00B030'", "60d15'", 60.25 * deg},
      {"grads", 2, 0, 45.0 * deg, "50g", "20", 18.0 * deg},
      {"radians", 3, 4, 0.5, "0.5000r", "1.25", 1.25},
      {"a marked angle in other units", 0, 0, 45.0 * deg, "45", "1r", 1.0},
      {"above the largest jog", 0, 0, 45.0 * deg, "45", "120", 90.0 * deg},
      {"below the smallest jog", 0, 0, 45.0 * deg, "45", "2", 5.0 * deg},
  };
  const OdDbObjectId id = addDimStyle(L"S");
  for (const auto& b : boxes)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.box) + ", " + c.what);
      // Units and precision are set before the editor is built, so that the box already shows its
      // loaded angle in them.
      db()->setAUNITS(static_cast<OdInt16>(c.aunits));
      db()->setAUPREC(static_cast<OdInt16>(c.auprec));
      (open(id, OdDb::kForWrite).get()->*b.set)(c.stored);
      auto d = editor(id);
      CKyQtUnitSpinBox* box = child<CKyQtUnitSpinBox>(d.get(), b.box);
      EXPECT_EQ(box->text().toStdString(), c.shown);
      // An exact comparison: showing "45" or "0.5000r" must not round the number the box holds, or
      // opening the editor would alter the style.
      EXPECT_EQ(box->value(), c.stored);
      double typed = 0.0;
      // The text is turned into radians by the box itself, in the drawing's units unless the text
      // carries its own mark. In a drawing set to degrees, "1r" is still 1 radian.
      ASSERT_TRUE(box->valueOfText(QString::fromLatin1(c.typed), typed));
      box->setValue(typed);
      // The tiny tolerance allows for the last digit lost in converting between units, for example
      // 60 degrees 15 minutes to 60.25 degrees and on to radians.
      EXPECT_NEAR((open(d->workingCopyId()).get()->*b.get)(), c.written, 1e-15);
      cancel(d.get());
    }
  // Typed key by key, as a user types it.
  db()->setAUNITS(0);
  auto d = editor(id);
  // Partial texts such as "60d" and "60d1" come up on the way here. They must not stop the rest
  // from being typed or spoil the final 60.25 degrees.
  typeInto(child<QDoubleSpinBox>(d.get(), "spinJogAngleRD"), QStringLiteral("60d15'"));
  EXPECT_NEAR(open(d->workingCopyId())->dimjogang(), 60.25 * deg, 1e-15);
  cancel(d.get());
}

// Dimension angles have no surveyor's units: the angular format lists the other four in DIMAUNIT
// order, whatever the host names its entries.
TEST_F(DlgDimStyleModifyTest, AngularFormat_ListsNoSurveyorsUnits) {
  auto d = editor(addDimStyle(L"S"));
  QComboBox* format = child<QComboBox>(d.get(), "cbUnitFormatAD");
  ASSERT_EQ(format->count(), 4);
  // Each entry's position equals its DIMAUNIT value, so the names are checked index by index
  // against 0 to 3. Name 4 is the surveyor's unit, which must not be found in the list.
  for (int units = 0; units < 4; ++units) EXPECT_EQ(format->itemText(units), CKyQtAngleTypeComboBox::unitName(units));
  EXPECT_EQ(format->findText(CKyQtAngleTypeComboBox::unitName(4)), -1);
  cancel(d.get());
}

TEST_F(DlgDimStyleModifyTest, ControlRules_BySubStyleKind) {
  const OdDbObjectId id = addDimStyle(L"S");
  struct Case {
    CKyDimDlgDimStyleShared::SubType kind;
    std::vector<const char*> disabled, enabled;
  };
  // The kind passed to the editor decides which controls apply; the style itself is the same plain
  // one in every row. The pairs are chosen where rules split: a diameter keeps both arrow boxes, a
  // radius just the second, and an ordinate loses the dimension line's colour box but keeps its
  // linetype box.
  const Case cases[] = {
      {CKyDimDlgDimStyleShared::kAll, {}, {"cbLeaderAH", "cbFirstAH", "groupBox_centerMarks", "groupBox_LD", "cbLineTypeDL"}},
      {CKyDimDlgDimStyleShared::kLinear, {"cbLeaderAH", "groupBox_centerMarks"}, {"cbFirstAH", "groupBox_LD"}},
      {CKyDimDlgDimStyleShared::kAngular,
       {"cbLeaderAH", "cBoxDisplayAU", "groupBox_AU", "groupBox_centerMarks", "cbUnitFormatLD", "lePrefixLD", "label_35"},
       {"cbSeperatorLD", "groupBox_AD"}},
      {CKyDimDlgDimStyleShared::kDiameter,
       {"cBoxEL1", "spinBaseLineDL", "cbLeaderAH", "cbTextPlacementHorizontal", "rbFitBetween", "groupBox_AD"},
       {"cbFirstAH", "cbSecondAH", "groupBox_centerMarks"}},
      {CKyDimDlgDimStyleShared::kRadius, {"cbFirstAH", "cBoxLengthEL", "groupBox_ADSymbol"}, {"cbSecondAH"}},
      {CKyDimDlgDimStyleShared::kOrdinate,
       {"cbColorDL", "cbFirstAH", "cbSecondAH", "groupBox_textAlignment", "rbFitEither", "groupBox_fineTuning"},
       {"cbLineTypeDL", "groupBox_LD"}},
      {CKyDimDlgDimStyleShared::kLeader,
       {"cbFirstAH", "cbSecondAH", "groupBox_Tolerance", "groupBox_ToleranceAU", "groupBox_LD", "cBoxDisplayAU"},
       {"cbLeaderAH", "cbLineTypeDL", "cbLineType1EL"}},
  };
  for (const Case& c : cases) {
    auto d = editor(id, c.kind);
    // isEnabled() is also false when a parent is disabled, so a control inside a disabled group
    // box counts as disabled without being switched off itself.
    for (const char* name : c.disabled) EXPECT_FALSE(child<QWidget>(d.get(), name)->isEnabled()) << c.kind << " " << name;
    for (const char* name : c.enabled) EXPECT_TRUE(child<QWidget>(d.get(), name)->isEnabled()) << c.kind << " " << name;
    cancel(d.get());
  }
}

TEST_F(DlgDimStyleModifyTest, ControlRules_ToleranceMethodsAndUnitFormats) {
  const OdDbObjectId id = addDimStyle(L"S");
  auto d = editor(id);
  QComboBox* method = child<QComboBox>(d.get(), "cbMethodTol");
  struct Case {
    int method;
    bool values, lower;
  };
  // Method 3 comes first because a new style loads with it, so the first row checks the state
  // right after loading. Methods 1 and 2 use both values, method 4 uses the upper one alone, and 3
  // and 0 use neither.
  for (const Case& c : {Case{3, false, false}, Case{0, false, false}, Case{1, true, true}, Case{2, true, true},
                        Case{4, true, false}}) {
    method->setCurrentIndex(c.method);
    EXPECT_EQ(child<QWidget>(d.get(), "spinUpperValueTol")->isEnabled(), c.values) << c.method;
    EXPECT_EQ(child<QWidget>(d.get(), "cbPrecisionTol")->isEnabled(), c.values) << c.method;
    EXPECT_EQ(child<QWidget>(d.get(), "spinLowerValueTol")->isEnabled(), c.lower) << c.method;
    EXPECT_EQ(child<QWidget>(d.get(), "cBoxZSLeadingTol")->isEnabled(), c.values) << c.method;
  }
  // Linear format "Windows desktop" (32): feet and inches, fraction controls; no separator.
  auto* format = child<CKyQtFormatCombobox>(d.get(), "cbUnitFormatLD");
  // The format is chosen by its type and not by its position in the list, so the test does not
  // depend on the order of the entries.
  format->setCurrentType(static_cast<PrecisionType>(32));
  EXPECT_FALSE(child<QWidget>(d.get(), "cBoxZSLeadingLD")->isEnabled());
  EXPECT_TRUE(child<QWidget>(d.get(), "cBoxZSfeetLD")->isEnabled());
  EXPECT_TRUE(child<QWidget>(d.get(), "cbFractionFormatLD")->isEnabled());
  EXPECT_FALSE(child<QWidget>(d.get(), "cbSeperatorLD")->isEnabled());
  // Going back to decimal must undo the rules as well: the separator returns and the fraction
  // format is switched off again.
  format->setCurrentType(kPrecisionDecimal);
  EXPECT_TRUE(child<QWidget>(d.get(), "cbSeperatorLD")->isEnabled());
  EXPECT_FALSE(child<QWidget>(d.get(), "cbFractionFormatLD")->isEnabled());
  cancel(d.get());
}

TEST_F(DlgDimStyleModifyTest, Preview_RedrawnAfterAChange_TheGrabbedImageDiffers) {
  const OdDbObjectId id = addDimStyle(L"S");
  auto d = editor(id);
  d->resize(845, 615);
  // The dialog is shown so that its widgets are laid out and can be drawn. The preview is resized
  // after that, so the size set here is the one both pictures are taken at.
  d->show();
  QWidget* preview = child<QWidget>(d.get(), "stylePreview");
  preview->resize(271, 300);
  OdDbDatabase* first = d->previewDatabase();
  ASSERT_NE(first, nullptr);
  const QImage before = preview->grab().toImage();
  child<QDoubleSpinBox>(d.get(), "spinTextHeight")->setValue(0.5);
  // A change builds a new preview database and does not edit the one already shown. A pointer
  // taken before a change must therefore not be used after it.
  EXPECT_NE(d->previewDatabase(), first);
  const QImage after = preview->grab().toImage();
  // The pictures have the same size, so a difference can come only from what is drawn, here the
  // text height raised to 0.5.
  EXPECT_NE(before, after);
  cancel(d.get());
}

// Each fraction format is saved with OK and read back by a second editor, which checks writing and
// loading against each other. If both used the same wrong numbering they would still agree, so the
// stored DIMFRAC is compared as well.
TEST_F(DlgDimStyleModifyTest, Faults_FractionFormatRoundTrip_LinetypesWritten) {
  const OdDbObjectId id = addDimStyle(L"S");
  const OdDbObjectId dashed = linetype("DASHED");
  for (int index = 0; index < 3; ++index) {
    auto d = editor(id);
    QComboBox* frac = child<QComboBox>(d.get(), "cbFractionFormatLD");
    // A new style has decimal units, for which the rules switch the fraction format off. The test
    // enables the box so that it can be used without changing the unit format.
    frac->setEnabled(true);
    // Index 0 goes by way of 2 and the others by way of 0. Setting an index that is already
    // current would emit no signal, and nothing would be written.
    frac->setCurrentIndex(index == 0 ? 2 : 0);  // away and back, so the change is seen
    frac->setCurrentIndex(index);
    ok(d.get());
    auto again = editor(id);
    EXPECT_EQ(child<QComboBox>(again.get(), "cbFractionFormatLD")->currentIndex(), index);
    cancel(again.get());
  }
  EXPECT_EQ(open(id)->dimfrac(), 2);  // "Not Stacked"
  auto d = editor(id);
  child<CKyQtLineTypeDimComboBox>(d.get(), "cbLineTypeDL")->setCurrentValue(dashed);
  child<CKyQtLineTypeDimComboBox>(d.get(), "cbLineType1EL")->setCurrentValue(dashed);
  child<CKyQtLineTypeDimComboBox>(d.get(), "cbLineType2EL")->setCurrentValue(dashed);
  ok(d.get());
  EXPECT_EQ(open(id)->dimltype(), dashed);
  EXPECT_EQ(open(id)->dimltex1(), dashed);
  EXPECT_EQ(open(id)->dimltex2(), dashed);
}

TEST_F(DlgDimStyleModifyTest, Faults_SuffixOnlyPostShownAndKept) {
  const OdDbObjectId id = addDimStyle(L"S");
  // The temporary pointer closes the record at the end of the statement, so the text is in the
  // style before the editor copies it.
  open(id, OdDb::kForWrite)->setDimpost(L"mm");
  open(id, OdDb::kForWrite)->setDimapost(L"in");
  auto d = editor(id);
  EXPECT_EQ(child<QLineEdit>(d.get(), "lePrefixLD")->text(), QString());
  EXPECT_EQ(child<QLineEdit>(d.get(), "leSuffixLD")->text(), QString("mm"));
  EXPECT_EQ(child<QLineEdit>(d.get(), "leSuffixAU")->text(), QString("in"));
  child<QLineEdit>(d.get(), "lePrefixLD")->setText("~");
  // A prefix needs the "<>" marker to separate it from the suffix, so "mm" becomes "~<>mm".
  // Clearing the prefix afterwards leaves the marker in place, giving "<>mm".
  EXPECT_EQ(open(d->workingCopyId())->dimpost(), OdString(L"~<>mm"));
  child<QLineEdit>(d.get(), "lePrefixLD")->setText("");
  EXPECT_EQ(open(d->workingCopyId())->dimpost(), OdString(L"<>mm"));
  ok(d.get());
  auto again = editor(id);
  child<QLineEdit>(again.get(), "leSuffixAU")->setText("ft");
  // Here no prefix was ever entered, so the text stays in the form it was loaded in: "in" becomes
  // "ft" without a marker.
  EXPECT_EQ(open(again->workingCopyId())->dimapost(), OdString(L"ft"));
  cancel(again.get());
}

// "Below primary units" is DIMPOST's marker "\X", which the linear suffix box shows: choosing the
// placement shows it there, and the radio button keeps it while it is chosen, whatever is typed
// into the linear boxes (key by key too); "After primary units" holds none.
TEST_F(DlgDimStyleModifyTest, Faults_BelowPrimaryUnitsIsKeptWhileItIsChosen) {
  // The steps run in one editor and build on each other, so their order matters. The "cm" of the
  // second step is still there when the prefix arrives in the third, giving "~<>cm\X".
  auto d = editor(addDimStyle(L"S"));
  QLineEdit* prefix = child<QLineEdit>(d.get(), "lePrefixLD");
  QLineEdit* suffix = child<QLineEdit>(d.get(), "leSuffixLD");
  // Opens the copy afresh at each call, so the text read is the current one and the record is not
  // held open while the next step writes.
  const auto stored = [&] { return CKyString(open(d->workingCopyId())->dimpost()).qstring().toStdString(); };
  const struct {
    const char* what;
    std::function<void()> change;
    const char* post;
    const char* shownSuffix;
  } steps[] = {
      {"below chosen", [&] { child<QRadioButton>(d.get(), "rbPlacementBelowAU")->setChecked(true); }, "\\X", "\\X"},
      {"suffix retyped", [&] { suffix->setText("cm"); }, "cm\\X", "cm\\X"},
      {"prefix typed", [&] { prefix->setText("~"); }, "~<>cm\\X", "cm\\X"},
      {"suffix typed key by key",
       [&] {
         suffix->selectAll();
         // After the first key the box holds just "m", and the marker is added behind it. The
         // second key must still land before the marker, or the result would not be "mm\X".
         for (QChar ch : QString("mm")) {
           QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
           QCoreApplication::sendEvent(suffix, &press);
         }
       },
       "~<>mm\\X", "mm\\X"},
      {"after chosen", [&] { child<QRadioButton>(d.get(), "rbPlacementAfterAU")->setChecked(true); }, "~<>mm", "mm"},
      {"the marker typed while after is chosen", [&] { suffix->setText("\\X"); }, "~<>", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(stored(), step.post);
    // The box is checked along with the stored text because the editor changes what was typed: it
    // adds the marker while "below" is chosen and removes it under "after", so a typed "\X" leaves
    // the box empty.
    EXPECT_EQ(suffix->text().toStdString(), step.shownSuffix);
  }
  cancel(d.get());
}

// While both ends are alike, one block in DIMBLK serves for both and DIMSAH is off. Once the
// second end gets another arrow, DIMSAH goes on, DIMBLK is cleared and each end has its own
// variable. The trace is "_DOT" for both, then "_DOT" and "_OPEN90".
TEST_F(DlgDimStyleModifyTest, Faults_ArrowsWriteBlockIds_EndsCoupledUntilTheyDiffer) {
  const OdDbObjectId id = addDimStyle(L"S");
  auto d = editor(id);
  QComboBox* first = child<QComboBox>(d.get(), "cbFirstAH");
  QComboBox* second = child<QComboBox>(d.get(), "cbSecondAH");
  // The arrow's position is looked up by the block name kept as the item's data, since the shown
  // text is the host's wording and the order of the list may vary.
  const int dot = first->findData(QString("_DOT"));
  ASSERT_GE(dot, 0);
  first->setCurrentIndex(dot);
  emit first->activated(dot);
  OdDbDimStyleTableRecordPtr r = open(d->workingCopyId());
  EXPECT_FALSE(r->dimsah());
  EXPECT_EQ(r->dimblk(), OdDmUtil::getArrowId(L"_DOT", db()));
  EXPECT_EQ(second->currentIndex(), dot);
  // Lets go of the copy before the next choice, which has to open it for writing. The pointer is
  // fetched again afterwards to read the new values.
  r.release();
  const int open90 = second->findData(QString("_OPEN90"));
  second->setCurrentIndex(open90);
  emit second->activated(open90);
  r = open(d->workingCopyId());
  EXPECT_TRUE(r->dimsah());
  EXPECT_TRUE(r->dimblk().isNull());
  EXPECT_EQ(r->dimblk1(), OdDmUtil::getArrowId(L"_DOT", db()));
  EXPECT_EQ(r->dimblk2(), OdDmUtil::getArrowId(L"_OPEN90", db()));
  // A tick size other than 0 would draw ticks in place of the arrowheads, so it has to be 0 for
  // the chosen blocks to appear.
  EXPECT_EQ(r->dimtsz(), 0.0);
  r.release();
  cancel(d.get());
}

// Choosing an arrowhead makes its block for the working copy to name; a cancelled editor must take
// the blocks it made back, an accepted one keeps them, and a block the drawing had stays either way.
TEST_F(DlgDimStyleModifyTest, Faults_ArrowBlocksMadeByTheEditorGoWithItsCancel) {
  struct Case {
    const char* name;
    bool blockBefore;
    bool accept;
    bool blockAfter;
  };
  // The last column is the fate of "_DOT", the block that may exist beforehand. "_OPEN90" is new
  // in every case, so whether it stays depends on OK alone.
  const Case cases[] = {
      {"cancel takes the made block back", false, false, false},
      {"OK keeps the made block", false, true, true},
      {"cancel keeps a block the drawing had", true, false, true},
  };
  const auto blockLive = [&](const char* name) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db()->getBlockTableId().openObject().get());
    return table->has(OdString(name));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case uses the drawing the test framework already set up. The later ones tear it
    // down and build a new one, because blocks left by an earlier case would spoil the question of
    // who made them.
    if (&c != cases) {
      // Each case on a fresh drawing.
      TearDown();
      SetUp();
    }
    const OdDbObjectId id = addDimStyle(L"S");
    if (c.blockBefore) block("_DOT");
    auto d = editor(id);
    // The same arrow is chosen in all three combos, so the editor meets a block it has already
    // made. Such a repeat must not make it count the block as one the drawing had before.
    for (const char* list : {"cbFirstAH", "cbSecondAH", "cbLeaderAH"}) {
      QComboBox* combo = child<QComboBox>(d.get(), list);
      const int dot = combo->findData(QString("_DOT"));
      ASSERT_GE(dot, 0);
      combo->setCurrentIndex(dot);
      emit combo->activated(dot);
    }
    // A different second arrow separates the two ends and creates another block. Cancel therefore
    // has more than one block to take back.
    const int open90 = child<QComboBox>(d.get(), "cbSecondAH")->findData(QString("_OPEN90"));
    child<QComboBox>(d.get(), "cbSecondAH")->setCurrentIndex(open90);
    emit child<QComboBox>(d.get(), "cbSecondAH")->activated(open90);
    EXPECT_TRUE(blockLive("_DOT"));
    EXPECT_TRUE(blockLive("_OPEN90"));
    c.accept ? ok(d.get()) : cancel(d.get());
    EXPECT_EQ(blockLive("_DOT"), c.blockAfter);
    EXPECT_EQ(blockLive("_OPEN90"), c.accept);
    if (c.accept) {
      // The accepted style must name a block that really exists, so the id is compared with the
      // one the drawing gives for "_OPEN90".
      EXPECT_EQ(open(id)->dimblk2(), OdDmUtil::getArrowId(L"_OPEN90", db()));
    }
  }
}

// A block of the user's as an arrowhead loads as itself in each combo that shows it, the leader's
// too: listed first and current, and chosen again after another arrowhead it writes that block.
TEST_F(DlgDimStyleModifyTest, Faults_AUserBlockLoadsAsItselfInEveryArrowCombo) {
  const struct {
    const char* combo;
    bool leader;  // DIMLDRBLK, else DIMBLK
  } rows[] = {{"cbFirstAH", false}, {"cbSecondAH", false}, {"cbLeaderAH", true}};
  const OdDbObjectId id = addDimStyle(L"S");
  const OdDbObjectId pin = block("PIN");
  // DIMBLK alone is set and DIMSAH stays off, so both the first and the second combo must read
  // their arrow from it. The leader has its own variable, set next.
  open(id, OdDb::kForWrite)->setDimblk(pin);
  open(id, OdDb::kForWrite)->setDimldrblk(pin);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.combo);
    auto d = editor(id);
    QComboBox* combo = child<QComboBox>(d.get(), row.combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), QString("PIN"));
    // Going to "_DOT" first makes the return to entry 0 a real change. Without it the final check
    // would pass even if choosing the user block wrote nothing.
    for (int index : {combo->findData(QString("_DOT")), 0}) {
      combo->setCurrentIndex(index);
      emit combo->activated(index);
    }
    OdDbDimStyleTableRecordPtr r = open(d->workingCopyId());
    EXPECT_EQ(OdDbObjectId(row.leader ? r->dimldrblk() : r->dimblk()), pin);
    r.release();
    cancel(d.get());
  }
}

// A cancelled "Select from blocks" puts the combo back on the working copy's arrow, found by its own
// value: with a user block listed first, "Closed filled" (the null arrow) is not taken for it.
TEST_F(DlgDimStyleModifyTest, Faults_ACancelledUserArrowGoesBackToTheStoredArrow) {
  const OdDbObjectId id = addDimStyle(L"S");
  const OdDbObjectId pin = block("PIN");
  // One line for each time the block dialog is opened, in that order. They are set before the
  // editor is used, because the dialog reads them while the choice is being handled.
  KyConsole().Input().SetLines({"PIN", "^C"});  // the user-arrow dialog: PIN, then cancelled
  auto d = editor(id);
  QComboBox* first = child<QComboBox>(d.get(), "cbFirstAH");
  QComboBox* second = child<QComboBox>(d.get(), "cbSecondAH");
  const auto choose = [](QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  };
  // The last entry opens the block dialog. The block it returns is placed at the top of both
  // lists, which moves the other entries down by one.
  choose(first, first->count() - 1);  // "User Arrow...": PIN, listed first in both combos
  EXPECT_EQ(open(d->workingCopyId())->dimblk(), pin);
  // The null id gives the name of the plain closed arrow, and the entry is found by that name
  // because its position has just shifted.
  choose(first, first->findText(CKyQtArrowheadComboBox::arrowName(OdDbObjectId()).qstring()));
  EXPECT_TRUE(open(d->workingCopyId())->dimblk().isNull());
  choose(second, second->count() - 1);  // "User Arrow...", cancelled
  // Both ends were on the null arrow, so after the cancelled dialog the second combo has to show
  // the same text as the first. Falling back to index 0 would show "PIN" instead.
  EXPECT_EQ(second->currentText(), first->currentText());
  OdDbDimStyleTableRecordPtr r = open(d->workingCopyId());
  // The cancelled choice must leave the stored arrows alone as well: the ends stay coupled and
  // neither variable points at "PIN".
  EXPECT_FALSE(r->dimsah());
  EXPECT_TRUE(r->dimblk().isNull());
  EXPECT_TRUE(r->dimblk2().isNull());
  r.release();
  cancel(d.get());
}

// A value typed into a box that cannot draw is refused with the host's message, and the box shows
// the stored value again: a text height of 0, a length factor of 0 or beyond the drawing's reach,
// an overall scale factor of 0 while "Scale factor:" is chosen (0 is sheet scaling, chosen by its
// own button).
TEST_F(DlgDimStyleModifyTest, Faults_BoxValuesThatCannotDrawAreRefused) {
  const OdDbObjectId id = addDimStyle(L"S");
  KyConsole().Input().SetLines({"", "", "", ""});  // each message box answered
  // The driver answers the message boxes from the input lines, so a refusal does not leave the
  // test waiting for a click.
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  auto d = editor(id);
  const struct {
    const char* box;
    double value;
    const char* variable;
  } cases[] = {{"spinTextHeight", 0.0, "DIMTXT"}, {"spinScaleFactorLD", 0.0, "DIMLFAC"},
               {"spinScaleFactorLD", 1e60, "DIMLFAC"}, {"spinOverallScale", 0.0, "DIMSCALE"}};
  // One snapshot serves for all the cases, since none of them may change the copy. A refused value
  // that slipped through would also show in the cases after it.
  const Snapshot before = snapshot(d->workingCopyId());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    QDoubleSpinBox* box = child<QDoubleSpinBox>(d.get(), c.box);
    const double shown = box->value();
    box->setValue(c.value);
    EXPECT_EQ(box->value(), shown);
    EXPECT_TRUE(differing(before, snapshot(d->workingCopyId())).empty());
  }
  // The counts follow the table: one refusal for the text height, two for the length factor (0 and
  // 1e60) and one for the overall scale. A count that is too high would mean that putting the old
  // value back raised the message again.
  EXPECT_EQ(out().filter("Message: Cannot set DIMTXT to that value.").size(), 1) << out().join('\n').toStdString();
  EXPECT_EQ(out().filter("Message: Cannot set DIMLFAC to that value.").size(), 2);
  EXPECT_EQ(out().filter("Message: Cannot set DIMSCALE to that value.").size(), 1);
  // A valid value after the refusals is still taken, so restoring the old number has not left the
  // box cut off from its variable.
  child<QDoubleSpinBox>(d.get(), "spinTextHeight")->setValue(0.25);
  EXPECT_EQ(open(d->workingCopyId())->dimtxt(), 0.25);
  cancel(d.get());
}

// A number typed key by key into a checked box is judged once it is finished (here: the box loses
// the focus): the 0 that begins 0.35 is no refused text height, while a 0 left in the box is.
TEST_F(DlgDimStyleModifyTest, Faults_ATypedNumberIsJudgedWhenFinished) {
  const OdDbObjectId id = addDimStyle(L"S");
  KyConsole().Input().SetLines({"", "", ""});  // each message box answered
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  auto d = editor(id);
  // The rows come in pairs for one box: a good number is stored first, then a 0 is refused and the
  // good number must come back. The second row of a pair thus depends on the first, as with 0.35
  // and then 0, which leaves 0.35.
  const struct {
    const char* box;
    double (OdDbDimStyleTableRecord::*variable)() const;
    const char* typed;
    double stored;  // the variable afterwards
    int refusals;
  } cases[] = {{"spinTextHeight", &OdDbDimStyleTableRecord::dimtxt, "0.35", 0.35, 0},
               {"spinTextHeight", &OdDbDimStyleTableRecord::dimtxt, "0", 0.35, 1},
               {"spinScaleFactorLD", &OdDbDimStyleTableRecord::dimlfac, "0.5", 0.5, 0},
               {"spinScaleFactorLD", &OdDbDimStyleTableRecord::dimlfac, "0", 0.5, 1},
               {"spinOverallScale", &OdDbDimStyleTableRecord::dimscale, "0.5", 0.5, 0},
               {"spinOverallScale", &OdDbDimStyleTableRecord::dimscale, "0", 0.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    // Clears the output of earlier rows, so that the number of refusals counted below belongs to
    // this row alone.
    ClearOut();
    QDoubleSpinBox* box = child<QDoubleSpinBox>(d.get(), c.box);
    typeInto(box, c.typed);
    OdDbDimStyleTableRecordPtr r = open(d->workingCopyId());
    EXPECT_DOUBLE_EQ((r.get()->*c.variable)(), c.stored);
    EXPECT_EQ(out().filter("Message: Cannot set").size(), c.refusals) << out().join('\n').toStdString();
    // The box is compared as well as the variable: after a refusal it must show the stored number
    // again and not the typed 0.
    EXPECT_DOUBLE_EQ(box->value(), c.stored);
  }
  cancel(d.get());
}

// Three things have to agree: the sign of DIMGAP, the frame check box and the tolerance method.
// The test changes the method and watches the frame, then changes the frame and watches the
// method. The size of the gap must survive both ways, so 0.2 becomes -0.2 and then 0.2 again.
TEST_F(DlgDimStyleModifyTest, Faults_ToleranceMethodAndFrameInStep) {
  const OdDbObjectId id = addDimStyle(L"S");
  auto d = editor(id);
  QComboBox* method = child<QComboBox>(d.get(), "cbMethodTol");
  QCheckBox* frame = child<QCheckBox>(d.get(), "cBoxDrawFrameAroundText");
  ASSERT_EQ(method->currentIndex(), 3);  // "None"
  method->setCurrentIndex(0);            // "Basic": framed
  EXPECT_TRUE(frame->isChecked());
  EXPECT_TRUE(d->isTextFramed());
  // The frame is stored as a negative gap; there is no separate variable for it. Code that reads
  // DIMGAP as a distance has to drop the sign.
  EXPECT_LT(open(d->workingCopyId())->dimgap(), 0.0);
  // The offset keeps the frame.
  child<QDoubleSpinBox>(d.get(), "spinTextOffset")->setValue(0.2);
  EXPECT_EQ(open(d->workingCopyId())->dimgap(), -0.2);
  method->setCurrentIndex(1);  // "Deviation": unframed
  EXPECT_FALSE(frame->isChecked());
  EXPECT_FALSE(d->isTextFramed());
  EXPECT_EQ(open(d->workingCopyId())->dimgap(), 0.2);
  method->setCurrentIndex(3);
  frame->setChecked(true);  // a framed text without tolerance reads as "Basic"
  EXPECT_EQ(method->currentIndex(), 0);
  // Without a tolerance, the frame alone tells "Basic" from "None", so removing it brings the
  // method back to 3.
  frame->setChecked(false);
  EXPECT_EQ(method->currentIndex(), 3);
  cancel(d.get());
}

TEST_F(DlgDimStyleModifyTest, Faults_ScaleRefusedKeepsSheetScalingAndTheBoxDisabled) {
  const OdDbObjectId id = addDimStyle(L"S");
  // A single empty line answers the one message expected in this test, the refusal of the factor
  // 0.
  KyConsole().Input().SetLines(QStringList() << "");
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  auto d = editor(id);
  QDoubleSpinBox* scale = child<QDoubleSpinBox>(d.get(), "spinOverallScale");
  QRadioButton* sheet = child<QRadioButton>(d.get(), "rbScaleDimensionsToLayout");
  QRadioButton* factor = child<QRadioButton>(d.get(), "rbOverallScale");
  sheet->setChecked(true);
  // Sheet scaling has no variable of its own: it is DIMSCALE at 0. That is why 0 cannot also be
  // accepted as a factor.
  EXPECT_EQ(open(d->workingCopyId())->dimscale(), 0.0);
  EXPECT_FALSE(scale->isEnabled());
  // While sheet scaling is on, the box stores nothing.
  scale->setValue(0.0);
  factor->setChecked(true);  // a factor of 0 is refused with a message
  // After the refusal the choice returns to the sheet button, because the stored 0 still means
  // sheet scaling. Leaving the factor button checked would show a state the style does not have.
  EXPECT_TRUE(sheet->isChecked());
  EXPECT_EQ(open(d->workingCopyId())->dimscale(), 0.0);
  EXPECT_FALSE(scale->isEnabled());
  scale->setValue(2.0);
  // The number in the box is kept there while sheet scaling is on, and it reaches DIMSCALE when
  // the factor button is chosen. Here 2.0 is set first and stored two lines later.
  EXPECT_EQ(open(d->workingCopyId())->dimscale(), 0.0);
  factor->setChecked(true);
  EXPECT_EQ(open(d->workingCopyId())->dimscale(), 2.0);
  EXPECT_TRUE(scale->isEnabled());
  cancel(d.get());
}

TEST_F(DlgDimStyleModifyTest, Faults_EmptyTextStyleComboWritesNothing_OkRunsOncePerClick) {
  const OdDbObjectId id = addDimStyle(L"S");
  const OdDbObjectId narrow = textStyle("Narrow");
  auto d = editor(id);
  QComboBox* styles = child<QComboBox>(d.get(), "cbTextStyle");
  const Snapshot before = snapshot(d->workingCopyId());
  // Clearing the combo moves its current index to -1 and fires the change signal. There is no
  // style behind that index, so nothing may be written, least of all a null text style.
  styles->clear();
  EXPECT_EQ(differing(before, snapshot(d->workingCopyId())), std::vector<std::string>());
  cancel(d.get());

  auto e = editor(id);
  child<CKyQtTextStyleCombobox>(e.get(), "cbTextStyle")->setCurrentValue(narrow);
  int accepted = 0;
  // Counts how often the dialog is accepted for one click. A second connection to the OK button
  // would raise the count to 2 and run the saving twice.
  QObject::connect(e.get(), &QDialog::accepted, [&] { ++accepted; });
  ok(e.get());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(open(id)->dimtxsty(), narrow);
  EXPECT_FALSE(tableHas("temprec"));
  // Help goes to the host's help with the editor's topic.
  auto f = editor(id);
  // Help must not close the editor, so it is still there to be cancelled afterwards. The topic is
  // read from the host's dialog base class, where the last request is kept.
  f->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Help)->click();
  EXPECT_EQ(CKyDialog::LastHelpTopic(), 1435);
  cancel(f.get());
}

// The text style dialog opened from the editor is a dialog of its own: its OK writes the text style
// at once, and the editor's Cancel, which takes back only the dimension style's work, keeps it.
TEST_F(DlgDimStyleModifyTest, TextStyleDialog_WritesOnItsOwnOk_TheEditorsCancelKeepsIt) {
  const OdDbObjectId id = addDimStyle(L"S");
  const Snapshot before = snapshot(id);
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  // The answers are queued before the click, since the text style dialog runs inside it. The first
  // sets the height box to 0.4.
  Script({"@spinHeight=0.4", ""});
  auto d = editor(id);
  child<QToolButton>(d.get(), "textStyleButton")->click();
  cancel(d.get());
  // The current text style carries the new height although the editor was cancelled, while the
  // snapshot below shows the dimension style unchanged.
  EXPECT_EQ(odOpen<OdDbTextStyleTableRecord>(db()->getTEXTSTYLE())->textSize(), 0.4);
  EXPECT_EQ(differing(before, snapshot(id)), std::vector<std::string>());
}

// One combo stands for two variables: DIMTFILL is 0 for none, 1 for the foreground and 2 for a
// colour, and DIMTFILLCLR holds that colour. The test goes through the three modes in turn.
TEST_F(DlgDimStyleModifyTest, Fill_NoneForegroundOrAColour) {
  const OdDbObjectId id = addDimStyle(L"S");
  auto d = editor(id);
  QComboBox* fill = child<QComboBox>(d.get(), "cbFillColor");
  OdCmColor before = open(d->workingCopyId())->dimtfillclr();
  fill->setCurrentIndex(fill->findText("Foreground"));
  EXPECT_EQ(open(d->workingCopyId())->dimtfill(), 1);
  // Choosing "Foreground" changes the mode alone. The stored colour is left as it was, since it is
  // not used in that mode.
  EXPECT_EQ(open(d->workingCopyId())->dimtfillclr(), before);
  fill->setCurrentIndex(fill->findText("Red"));
  EXPECT_EQ(open(d->workingCopyId())->dimtfill(), 2);
  EXPECT_EQ(open(d->workingCopyId())->dimtfillclr().colorIndex(), 1);
  fill->setCurrentIndex(fill->findText("None"));
  EXPECT_EQ(open(d->workingCopyId())->dimtfill(), 0);
  cancel(d.get());
}

