// "Format Leaders" offscreen: the form's controls, the setters and getters with their codes, what OK
// writes (the tab into the document's record, DIMLDRBLK only when the arrowhead was changed) and what
// Cancel leaves; and the dialog driven from a script by its widgets' names.
#include "CoreFixture.h"
#include "KyDialogDriver.h"
#include "KyDlgQLeader.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "QtApplication.h"
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Looks a widget up by object name among the dialog's descendants. Both name and class W must
// match, otherwise the result is null; asking for plain QWidget accepts a widget of whatever
// class.
template <class W>
W* child(QWidget* dialog, const char* name) {
  return dialog->findChild<W*>(QString::fromLatin1(name));
}

}  // namespace

class DlgQLeaderTest : public CoreFixture {
protected:
  // Qt requires its application object before a widget is constructed, so it is requested ahead of
  // the base fixture's own setup.
  void SetUp() override {
    kytest::qtApplication();
    CoreFixture::SetUp();
  }
  // Each call builds a fresh dialog over the same database and the same data member, so a later
  // dialog in a test opens on what an earlier one stored.
  std::unique_ptr<CKyDlgQLeader> dialog(bool canReuse = false) {
    return std::unique_ptr<CKyDlgQLeader>(new CKyDlgQLeader(OdSmartPtr<CKyDatabase>(db()), canReuse, data, nullptr));
  }
  // Adds an empty block under the given name, enough to serve as a DIMLDRBLK value. The smart
  // pointers close table and record on return, leaving both free to be opened again.
  OdDbObjectId arrowBlock(const char* name) {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
    rec->setName(OdString(name));
    return table->add(rec.get());
  }
  // Outlives the dialogs, so a test can still read the stored tab after the dialog is destroyed.
  QLEADER_COMMAND_DATA data;
};

TEST_F(DlgQLeaderTest, Form_ControlsTextsAndStartingStates) {
  auto d = dialog(false);
  EXPECT_EQ(d->windowTitle(), QString("Format Leaders"));
  EXPECT_EQ(d->GetHelpId(), 1426);
  QTabWidget* tabs = child<QTabWidget>(d.get(), "tabWidget");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QString("Annotations"));
  EXPECT_EQ(tabs->tabText(1), QString("&Arrows/Lines"));
  EXPECT_EQ(tabs->currentIndex(), 0);  // a new record opens on Annotations
  for (const char* name : {"rbTypeBlockRef", "rbTypeTolerance", "rbTypeCopy", "rbTypeNone", "rbTypeMText",
                           "rbReuseCurrent", "rbReuseNext", "rbReuseNone", "rbLLStraight", "rbLLSpline",
                           "cBoxMTextLeft", "cBoxMTextPrompt", "cBoxMTextFrame", "cBoxPointLimit", "spinPointLimit",
                           "cbACFirst", "cbACSecond", "cbArrowHead", "buttonBox", "tbLeftTopTL", "tbRightBottomUL"})
    EXPECT_NE(child<QWidget>(d.get(), name), nullptr) << name;
  QComboBox* first = child<QComboBox>(d.get(), "cbACFirst");
  QStringList entries;
  for (int i = 0; i < first->count(); ++i) entries << first->itemText(i);
  // The order matters as well as the texts: the angle codes in the next test are checked against
  // these indexes, such as 3 for 90° and 5 for No Constraints.
  EXPECT_EQ(entries, QStringList({"15°", "30°", "45°", "90°", "Horizontal", "No Constraints"}));
  EXPECT_FALSE(child<QWidget>(d.get(), "rbReuseCurrent")->isEnabled());
  EXPECT_FALSE(child<QWidget>(d.get(), "cBoxMTextLeft")->isEnabled());  // no type selected yet
  EXPECT_FALSE(child<QToolButton>(d.get(), "tbLeftBottomUL")->icon().isNull());
  // The temporary dialog lives until the end of the full expression, so the found pointer is still
  // valid for isEnabled().
  EXPECT_TRUE(dialog(true)->findChild<QWidget*>("rbReuseCurrent")->isEnabled());
}

TEST_F(DlgQLeaderTest, SettersAndGetters_CodesRangesAndEnablingRules) {
  auto d = dialog();
  // The codes do not follow the list order: code 0 selects index 5, No Constraints, and code 5
  // selects index 3, 90°. The unknown codes 7 and -1 fall back to index 0, 15°, and therefore read
  // back as 2.
  struct Angle {
    int code, index, readBack;
  } angles[] = {{0, 5, 0}, {1, 4, 1}, {2, 0, 2}, {5, 3, 5}, {7, 0, 2}, {-1, 0, 2}};
  for (const Angle& a : angles) {
    d->setFirstACSegment(a.code);
    d->setSecondACSegment(a.code);
    EXPECT_EQ(child<QComboBox>(d.get(), "cbACFirst")->currentIndex(), a.index) << a.code;
    EXPECT_EQ(d->getFirstACSegment(), a.readBack) << a.code;
    EXPECT_EQ(d->getSecondACSegment(), a.readBack) << a.code;
  }
  // An unknown type reads back as 0 yet leaves the text options disabled, whereas a real 0 enables
  // them, as checked after the loop. The getter alone cannot tell the two apart.
  d->setAnnotationType(9);
  EXPECT_EQ(d->getAnnotationType(), 0);
  EXPECT_FALSE(child<QWidget>(d.get(), "cBoxMTextLeft")->isEnabled());
  // Runs downwards so that type 0 is the one in force for the enabling check that follows.
  for (int type : {4, 3, 2, 1, 0}) {
    d->setAnnotationType(type);
    EXPECT_EQ(d->getAnnotationType(), type);
  }
  EXPECT_TRUE(child<QWidget>(d.get(), "cBoxMTextLeft")->isEnabled());
  d->setAnnotationReuse(2);  // selectable although disabled
  EXPECT_EQ(d->getAnnotationReuse(), 2);
  // A maximum below 2 is raised to 2, and a fraction is cut off rather than rounded: 3.9 gives 3.
  struct Maximum {
    double given;
    double shown;
  } maxima[] = {{1, 2}, {3.9, 3}, {150, 150}, {2500, 2500}};
  for (const Maximum& m : maxima) {
    d->setPointMaximum(m.given);
    EXPECT_EQ(d->getPointMaximum(), m.shown) << m.given;
  }
  d->setLeftTextPosition(2);
  // Switching the flag on overrides the position 2 set just before and moves the left column to 5.
  d->setUnderlineBottomLine(true);
  EXPECT_EQ(d->getLeftTextPosition(), 5);
  EXPECT_TRUE(d->underlineBottomLine());
  d->setUnderlineBottomLine(false);
  EXPECT_EQ(d->getLeftTextPosition(), 5);  // the exclusive group keeps its selected button
  // The flag reads back as the user leaves the left column, so it is not forced on at the next open.
  child<QToolButton>(d.get(), "tbLeftMiddleML")->click();
  // The same position in the right column does not raise the flag, which follows the left column
  // alone.
  child<QToolButton>(d.get(), "tbRightBottomUL")->click();
  EXPECT_FALSE(d->underlineBottomLine());
  EXPECT_EQ(d->getRightTextPosition(), 5);
  d->setRightTextPosition(3);
  // An unknown position is ignored and the previous choice stays; the leader line below behaves
  // likewise with 4.
  d->setRightTextPosition(8);
  EXPECT_EQ(d->getRightTextPosition(), 3);
  d->setLeaderLine(1);
  d->setLeaderLine(4);
  EXPECT_EQ(d->getLeaderLine(), 1);
  d->setNoLimit(true);
  EXPECT_FALSE(child<QWidget>(d.get(), "spinPointLimit")->isEnabled());
}

// The specify-width setting is kept as it is stored, whether or not it can be changed just now.
TEST_F(DlgQLeaderTest, SpecifyWidth_IsKeptWhileDisabled) {
  auto d = dialog();
  d->setAnnotationType(0);
  d->setPromptForTextWidth(true);
  d->setAlwaysLeftJustify(true);
  EXPECT_FALSE(child<QWidget>(d.get(), "cBoxMTextPrompt")->isEnabled());
  EXPECT_TRUE(d->promptForTextWidth());
  // Changing the type applies the enabling rules again, and the stored setting must survive that
  // too.
  d->setAnnotationType(2);
  EXPECT_TRUE(d->promptForTextWidth());
}

// Successive dialogs share one record and database: OK with the arrowhead untouched, Cancel after
// changes, then OK with a new arrowhead. Each is destroyed before the next opens, so state passes
// through the record and DIMLDRBLK.
TEST_F(DlgQLeaderTest, OkWritesTheTabAndAChangedArrowhead_CancelWritesNothing) {
  const OdDbObjectId dot = arrowBlock("_DOT");
  db()->setDIMLDRBLK(dot);
  {
    auto d = dialog();
    EXPECT_EQ(child<QComboBox>(d.get(), "cbArrowHead")->currentText(), QString("Dot"));
    child<QTabWidget>(d.get(), "tabWidget")->setCurrentIndex(1);
    d->saveAndExit();
    EXPECT_EQ(d->result(), 1);
  }
  EXPECT_EQ(data.activeTab, 1);
  EXPECT_EQ(OdDbObjectId(db()->getDIMLDRBLK()), dot);  // the list was never touched
  {
    auto d = dialog();
    EXPECT_EQ(child<QTabWidget>(d.get(), "tabWidget")->currentIndex(), 1);
    QComboBox* arrows = child<QComboBox>(d.get(), "cbArrowHead");
    arrows->setCurrentIndex(arrows->findText("Oblique"));
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the slot is
    // called by hand to imitate a pick.
    d->on_cbArrowHead_activated(arrows->currentIndex());
    // Tab and arrowhead now both differ from what is stored, so the checks after Cancel would
    // notice either being written.
    child<QTabWidget>(d.get(), "tabWidget")->setCurrentIndex(0);
    d->discardAndExit();
    EXPECT_EQ(d->result(), 0);
  }
  EXPECT_EQ(data.activeTab, 1);
  EXPECT_EQ(OdDbObjectId(db()->getDIMLDRBLK()), dot);
  {
    auto d = dialog();
    QComboBox* arrows = child<QComboBox>(d.get(), "cbArrowHead");
    arrows->setCurrentIndex(arrows->findText("Oblique"));
    d->on_cbArrowHead_activated(arrows->currentIndex());
    d->saveAndExit();
  }
  OdDbBlockTableRecordPtr chosen = OdDbBlockTableRecord::cast(OdDbObjectId(db()->getDIMLDRBLK()).openObject().get());
  ASSERT_FALSE(chosen.isNull());
  EXPECT_EQ(CKyString(chosen->getName()).qstring(), QString("_OBLIQUE"));

  // A user block whose name reads like a built-in arrowhead stays the arrowhead when nothing changed.
  const OdDbObjectId user = arrowBlock("Dot");
  db()->setDIMLDRBLK(user);
  // Writing back by the displayed name could swap this block for "_DOT", which also exists here;
  // comparing ids rather than names shows the difference.
  dialog()->saveAndExit();
  EXPECT_EQ(OdDbObjectId(db()->getDIMLDRBLK()), user);
}

// The dialog run modally and answered by script lines, as kyshell answers it.
TEST_F(DlgQLeaderTest, DrivenFromAScript_TabsAttachmentUnderlineMaximumAndArrowhead) {
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  // A line with "=" sets the named widget, one without it clicks the button, and the empty line
  // accepts the dialog. The tab is named without the "&" of its text.
  Script({"@tabWidget=Arrows/Lines", "@spinPointLimit=7", "@cbACFirst=45°", "@cbArrowHead=Open", "@tbRightMiddleML",
          "@tbLeftBottomUL", ""});
  auto d = dialog();
  d->setAnnotationType(0);
  EXPECT_EQ(d->exec(), 1);
  EXPECT_EQ(data.activeTab, 1);
  EXPECT_EQ(d->getPointMaximum(), 7);
  // 45° stands at index 2 of the list but has code 4.
  EXPECT_EQ(d->getFirstACSegment(), 4);
  EXPECT_EQ(d->getRightTextPosition(), 2);
  EXPECT_EQ(d->getLeftTextPosition(), 5);
  OdDbBlockTableRecordPtr chosen = OdDbBlockTableRecord::cast(OdDbObjectId(db()->getDIMLDRBLK()).openObject().get());
  ASSERT_FALSE(chosen.isNull());
  EXPECT_EQ(CKyString(chosen->getName()).qstring(), QString("_OPEN"));

  // "^C" cancels after both changes, so the tab and arrowhead from the first run must remain.
  Script({"@tabWidget=Annotations", "@cbArrowHead=Dot", "^C"});
  auto again = dialog();
  EXPECT_EQ(again->exec(), 0);
  EXPECT_EQ(data.activeTab, 1);
  EXPECT_EQ(CKyString(OdDbBlockTableRecord::cast(OdDbObjectId(db()->getDIMLDRBLK()).openObject().get())->getName()).qstring(),
            QString("_OPEN"));
}
