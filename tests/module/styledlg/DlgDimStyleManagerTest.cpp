// The dimension style manager offscreen: the tree for a drawing with styles, sub-styles and the
// styles of external references, the description, each button's state, activation and the override
// record, New with and without "Apply to", rename and delete with their refusals, Compare, and the
// temporary records going with the manager. Modal steps are answered by script lines, as kyshell
// answers them.
#include "StyleDlgFixture.h"
#include "KyDialogDriver.h"
#include "KyDlgDimStyleManager.h"
#include "KyQtCommandDimStyle.h"
#include "KyStyleWidgets.h"
#include "Db2LineAngularDimension.h"
#include "DbLeader.h"
#include <QCheckBox>
#include <QImage>
#include <iostream>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The lines that answer the style editor, where there is one: OK.
QStringList editorOk() {
#if __has_include("KyDlgDimStyleModify.h")
  return {""};
#else
  return {};
#endif
}

}  // namespace

class DlgDimStyleManagerTest : public StyleDlgFixture {
protected:
  void SetUp() override {
    StyleDlgFixture::SetUp();
    standard = db()->getDIMSTYLE();
    main = addDimStyle(L"Main");
    // Main starts as Standard's copy, so that only what a test changes tells them apart.
    style(main, OdDb::kForWrite)->copyFrom(style(standard).get());
    style(main, OdDb::kForWrite)->setName(L"Main");
    mainLinear = addDimStyle(L"Main$0");
    mainAngular = addDimStyle(L"Main$2");
    addDimStyle(L"Orphan$3");
    addDimStyle(L"Main$5");
    refA = addDimStyle(L"Ref|A");
    addDimStyle(L"Ref|B");
    addDimStyle(L"e|C");
    driver.reset(new CKyDialogDriver(&KyConsole()));
    driver->Install();
  }
  void TearDown() override {
    if (HasFailure())
      for (const QString& line : out()) std::cout << line.toStdString() << "\n";
    m.reset();
    driver.reset();
    StyleDlgFixture::TearDown();
  }
  CKyDlgDimStyleManager* open(int page = 0) {
    m.reset();  // one manager at a time, as the command runs it
    m.reset(new CKyDlgDimStyleManager(OdSmartPtr<CKyDatabase>(db()), document()->GetUserIO(), page, nullptr));
    return m.get();
  }
  QTreeWidget* tree() const { return m->findChild<QTreeWidget*>("styleTreeWidget"); }
  QPushButton* button(const char* name) const { return m->findChild<QPushButton*>(name); }
  QString description() const { return m->findChild<QTextEdit*>("descLabel")->toPlainText(); }
  QString label(const char* name) const { return m->findChild<QLabel*>(name)->text(); }
  QStringList topTexts() const {
    QStringList t;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) t << tree()->topLevelItem(i)->text(0);
    return t;
  }
  static QStringList childTexts(QTreeWidgetItem* item) {
    QStringList t;
    for (int i = 0; i < item->childCount(); ++i) t << item->child(i)->text(0);
    return t;
  }
  CKyStyleTreeWidgetItem* top(const char* text) const {
    const QList<QTreeWidgetItem*> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    return found.isEmpty() ? nullptr : static_cast<CKyStyleTreeWidgetItem*>(found.first());
  }
  void select(QTreeWidgetItem* item) { tree()->setCurrentItem(item); }
  // Runs the manager modally on script lines; the last line closes it.
  void run(const QStringList& lines) {
    QStringList all = lines;
    all << "^C";
    Script(all);
    m->exec();
  }
  void ClearOut() { mark = out().size(); }
  QStringList lines() const { return out().mid(mark); }
  double currentArrowSize() {
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    db()->getDimstyleData(values.get());
    return values->dimasz();
  }
  int mark = 0;
  bool has(const char* name) { return !styleNamed(name).isNull(); }
  OdDbObjectId overridesRecord() { return styleNamed("<style overrides>"); }
  void overrideArrowSize(double size) {
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    db()->getDimstyleData(values.get());
    values->setDimasz(size);
    db()->setDimstyleData(values.get());
  }
  OdDbObjectId addStyledDimension(const OdDbObjectId& styleId) {
    const OdDbObjectId id = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
    odOpen<OdDbDimension>(id, OdDb::kForWrite)->setDimensionStyle(styleId);
    return id;
  }

  OdDbObjectId standard, main, mainLinear, mainAngular, refA;
  std::unique_ptr<CKyDialogDriver> driver;
  std::unique_ptr<CKyDlgDimStyleManager> m;
};

TEST_F(DlgDimStyleManagerTest, Tree_StylesSubStylesAndReferenceGroups) {
  open(3);
  EXPECT_EQ(m->windowTitle(), QString("Dimension Styles"));
  EXPECT_EQ(m->GetHelpId(), 1435);
  EXPECT_EQ(m->getLastModifyPage(), 3);
  EXPECT_TRUE(tree()->isHeaderHidden());
  EXPECT_EQ(m->findChild<QComboBox*>("styleCombobox")->currentText(), QString("All"));
  QCheckBox* hideReferences = m->findChild<QCheckBox*>("cBoxXRef");
  EXPECT_TRUE(hideReferences->isChecked());
  EXPECT_TRUE(hideReferences->isEnabled());  // the drawing has styles of references
  // The sub-style without a parent is not listed; "$5" is no sub-style suffix.
  EXPECT_EQ(topTexts(), QStringList({"Standard", "Main", "Main$5"}));
  EXPECT_EQ(childTexts(top("Main")), QStringList({"Linear", "Angular"}));
  EXPECT_EQ(static_cast<CKyStyleTreeWidgetItem*>(top("Main")->child(0))->fullName(), QString("Main: Linear"));
  EXPECT_EQ(top("Main")->fullName(), QString("Main"));
  EXPECT_EQ(tree()->currentItem(), top("Standard"));
  EXPECT_TRUE(top("Standard")->m_isActive);
  EXPECT_EQ(label("styleNameCurrentLabel"), QString("Standard"));

  hideReferences->setChecked(false);
  // Each reference has a group of its own, also one whose name is a piece of another group's text.
  EXPECT_EQ(topTexts(), QStringList({"Standard", "Main", "Main$5", "Reference: \"Ref\"", "Reference: \"e\""}));
  EXPECT_EQ(childTexts(top("Reference: \"Ref\"")), QStringList({"A", "B"}));
  EXPECT_EQ(childTexts(top("Reference: \"e\"")), QStringList({"C"}));
  EXPECT_EQ(m->getXRefItems().size(), 2u);
  EXPECT_EQ(m->getItemByObjectId(refA), nullptr);  // children are not found by id

  // "Styles in Use": Standard is current; Main shows because it has sub-styles.
  m->findChild<QComboBox*>("styleCombobox")->setCurrentIndex(1);
  EXPECT_FALSE(top("Standard")->isHidden());
  EXPECT_TRUE(top("Main$5")->isHidden());
  EXPECT_FALSE(top("Main")->isHidden());
  EXPECT_TRUE(top("Main")->child(0)->isHidden());
}

TEST_F(DlgDimStyleManagerTest, SelectionSetsCaptionButtonsAndDescription) {
  style(main, OdDb::kForWrite)->setDimasz(3.0);
  style(main, OdDb::kForWrite)->setDimtxt(5.0);
  addDimStyle(L"A name of twenty-four ch");
  open();
  struct Case {
    QTreeWidgetItem* item;
    bool edit, overrides, activate;
  };
  m->findChild<QCheckBox*>("cBoxXRef")->setChecked(false);
  CKyStyleTreeWidgetItem* group = top("Reference: \"Ref\"");
  const Case cases[] = {{top("Standard"), true, true, true},
                        {top("Main"), true, false, true},
                        {top("Main")->child(0), true, false, false},
                        {group->child(0), true, false, false}};  // a reference's style cannot be activated
  for (const Case& c : cases) {
    select(c.item);
    EXPECT_EQ(button("modifyButton")->isEnabled(), c.edit) << c.item->text(0).toStdString();
    EXPECT_EQ(button("overrideButton")->isEnabled(), c.overrides) << c.item->text(0).toStdString();
    EXPECT_EQ(button("setCurrentButton")->isEnabled(), c.activate) << c.item->text(0).toStdString();
  }
  select(top("Main"));
  EXPECT_EQ(description(), QString("Standard + DIMASZ = 3.00000000, DIMTXT = 5.00000000 "));
  EXPECT_EQ(label("styleNamePreviewLabel"), QString("Main"));
  select(top("Main")->child(0));
  EXPECT_EQ(label("styleNamePreviewLabel"), QString("Main: Linear"));
  select(top("Standard"));
  EXPECT_EQ(description(), QString("Standard"));
  select(top("A name of twenty-four ch"));
  EXPECT_EQ(label("styleNamePreviewLabel"), QString("A name of twenty-fou..."));
  // A group keeps the description and Activate as they were.
  select(top("Main"));
  select(group);
  EXPECT_FALSE(button("modifyButton")->isEnabled());
  EXPECT_TRUE(button("setCurrentButton")->isEnabled());
  EXPECT_EQ(description(), QString("Standard + DIMASZ = 3.00000000, DIMTXT = 5.00000000 "));
}

TEST_F(DlgDimStyleManagerTest, OverridesAreMirroredWhileOpenAndActivateDiscardsThem) {
  overrideArrowSize(9.0);
  open();
  ASSERT_FALSE(overridesRecord().isNull());
  CKyStyleTreeWidgetItem* overrideItem = static_cast<CKyStyleTreeWidgetItem*>(top("Standard")->child(0));
  EXPECT_TRUE(overrideItem->m_isOverride);
  EXPECT_EQ(tree()->currentItem(), overrideItem);
  EXPECT_EQ(description(), QString("Standard + DIMASZ = 9.00000000 "));
  EXPECT_TRUE(button("overrideButton")->isEnabled());

  // Activate warns first: Cancel keeps everything.
  select(top("Main"));
  run({"@setCurrentButton", "@Cancel"});
  EXPECT_EQ(db()->getDIMSTYLE(), standard);
  EXPECT_FALSE(overridesRecord().isNull());
  run({"@setCurrentButton", "@Discard"});
  EXPECT_EQ(db()->getDIMSTYLE(), main);
  EXPECT_TRUE(overridesRecord().isNull());
  EXPECT_EQ(label("styleNameCurrentLabel"), QString("Main"));
  EXPECT_EQ(currentArrowSize(), style(main)->dimasz());
  EXPECT_FALSE(m->overrideItemExists());
  EXPECT_TRUE(top("Main")->m_isActive);
  EXPECT_FALSE(top("Standard")->m_isActive);

  // Closing keeps the drawing's overrides but not the mirror record.
  overrideArrowSize(4.0);
  open();
  ASSERT_FALSE(overridesRecord().isNull());
  m.reset();
  EXPECT_TRUE(overridesRecord().isNull());
  EXPECT_EQ(currentArrowSize(), 4.0);
}

TEST_F(DlgDimStyleManagerTest, SaveToActiveStyleAndDeleteOfTheOverrideItem) {
  overrideArrowSize(9.0);
  open();
  select(top("Standard")->child(0));
  run({"@styleTreeWidget", "@Save to active style"});
  EXPECT_EQ(style(standard)->dimasz(), 9.0);
  EXPECT_TRUE(overridesRecord().isNull());
  EXPECT_FALSE(m->overrideItemExists());

  overrideArrowSize(2.0);
  open();
  select(top("Standard")->child(0));
  run({"@styleTreeWidget", "@Delete"});
  EXPECT_EQ(currentArrowSize(), 9.0);  // the overrides are discarded
  EXPECT_TRUE(overridesRecord().isNull());
}

TEST_F(DlgDimStyleManagerTest, CurrentStyleWithoutATopLevelItemSelectsNothing) {
  db()->setDIMSTYLE(mainLinear);
  overrideArrowSize(7.0);
  open();
  EXPECT_EQ(tree()->currentItem(), nullptr);
  EXPECT_EQ(m->getCurrentActiveItem(), nullptr);
  EXPECT_EQ(label("styleNameCurrentLabel"), QString("Main$0"));
  EXPECT_TRUE(overridesRecord().isNull());  // nowhere to show them: no record either
  select(top("Main"));
  EXPECT_TRUE(description().startsWith("Main$0 + "));  // set against the current style's record
  // The drawing's overrides go with an activation all the same: the same warning as for a style
  // with an item, Cancel keeping everything.
  run({"@setCurrentButton", "@Cancel"});
  EXPECT_EQ(db()->getDIMSTYLE(), mainLinear);
  EXPECT_EQ(currentArrowSize(), 7.0);
  EXPECT_EQ(lines().filter("Activating this style will discard all DimStyle overrides").size(), 1);
  run({"@setCurrentButton", "@Discard"});
  EXPECT_EQ(db()->getDIMSTYLE(), main);
  EXPECT_EQ(currentArrowSize(), style(main)->dimasz());
  EXPECT_EQ(label("styleNameCurrentLabel"), QString("Main"));
}

// Editing the current style that has no item of its own (a sub-style) keeps the drawing's
// overrides, as an edit of the active style keeps those of its override record: the current
// variables take the edit where they held the style's old value, and the sub-style stores it.
TEST_F(DlgDimStyleManagerTest, EditOfACurrentSubStyleKeepsTheOverrides) {
  db()->setDIMSTYLE(mainLinear);
  overrideArrowSize(7.0);
  const double height = style(mainLinear)->dimtxt();
  open();
  select(top("Main")->child(0));
  run({"@modifyButton", "@listProperties=Arrows", "@spinSizeAH=0.5", "@listProperties=Text",
       QString("@spinTextHeight=%1").arg(height * 2), ""});
  EXPECT_EQ(style(mainLinear)->dimasz(), 0.5);
  EXPECT_EQ(style(mainLinear)->dimtxt(), height * 2);
  EXPECT_EQ(currentArrowSize(), 7.0);
  EXPECT_EQ(db()->getDIMTXT(), height * 2);
  EXPECT_EQ(db()->getDIMSTYLE(), mainLinear);
}

TEST_F(DlgDimStyleManagerTest, ReferenceStylesCannotBeActivatedAndHaveNoMenu) {
  open();
  m->findChild<QCheckBox*>("cBoxXRef")->setChecked(false);
  select(top("Reference: \"Ref\"")->child(0));
  run({"@setCurrentButton", "@styleTreeWidget"});
  EXPECT_EQ(db()->getDIMSTYLE(), standard);
  EXPECT_TRUE(lines().filter("Menu").isEmpty());
  emit tree()->itemDoubleClicked(tree()->currentItem(), 0);
  EXPECT_EQ(db()->getDIMSTYLE(), standard);
}

TEST_F(DlgDimStyleManagerTest, NewStylesWithAndWithoutApplyTo) {
  open();
  select(top("Main"));
  run(QStringList{"@newButton", "@?", "@styleNameLE=Fresh", "@continueButton"} + editorOk());
  EXPECT_TRUE(lines().contains("  styleNameLE = Copy of Main"));
  EXPECT_TRUE(lines().contains("  startWithCB = Main (#1)"));
  ASSERT_TRUE(has("Fresh"));
  EXPECT_EQ(topTexts().last(), QString("Fresh"));

  // A sub-style of the style selected, named by its kind.
  select(top("Main"));
  run(QStringList{"@newButton", "@useForCB=Radial Dimensions", "@?", "@continueButton"} + editorOk());
  EXPECT_TRUE(lines().contains("  styleNameLE = Main: Radius (disabled)"));
  EXPECT_TRUE(has("Main$4"));
  EXPECT_EQ(childTexts(top("Main")), QStringList({"Linear", "Angular", "Radius"}));
  // Its kind exists already: refused.
  ClearOut();
  select(top("Main"));
  run({"@newButton", "@useForCB=Linear Dimensions", "@continueButton", "", "^C"});
  EXPECT_TRUE(lines().contains("Message: Duplicate name found."));
}

// New adds the new record first and edits it; the based-on style is only read: no change of it
// reaches a reactor, whether the editor ends with OK or Cancel.
TEST_F(DlgDimStyleManagerTest, NewNeverWritesTheBasedOnStyle) {
  struct Watch : OdDbObjectReactor {
    int changes = 0;
    void addRef() override {}
    void release() override {}
    void modified(const OdDbObject*) override { ++changes; }
  } watch;
  style(main, OdDb::kForWrite)->addReactor(&watch);
  watch.changes = 0;
  const double arrow = style(main)->dimasz();
  open();
  select(top("Main"));
  run({"@newButton", "@styleNameLE=Fresh", "@continueButton", "@listProperties=Arrows", "@spinSizeAH=0.5", ""});
  ASSERT_TRUE(has("Fresh"));
  EXPECT_EQ(style(styleNamed("Fresh"))->dimasz(), 0.5);
  select(top("Main"));
  run({"@newButton", "@styleNameLE=Gone", "@continueButton", "@listProperties=Arrows", "@spinSizeAH=0.7", "^C"});
  EXPECT_FALSE(has("Gone"));
  EXPECT_EQ(watch.changes, 0);
  EXPECT_EQ(style(main)->dimasz(), arrow);
  style(main, OdDb::kForWrite)->removeReactor(&watch);
}

TEST_F(DlgDimStyleManagerTest, NewRefusesSubStyleNames) {
  open();
  run({"@newButton", "@styleNameLE=Other$2", "@continueButton", "", "@styleNameLE=a|b", "@continueButton", "",
       "@styleNameLE=a\tb", "@continueButton", "", "^C"});
  EXPECT_EQ(lines().filter("Message: Invalid name.").size(), 3);
  EXPECT_FALSE(has("Other$2"));
  EXPECT_FALSE(has("a\tb"));
}

// A reference's style may be the base of a whole new style of this drawing: "Apply to" stays on
// "All Dimensions", disabled.
TEST_F(DlgDimStyleManagerTest, NewFromAReferencesStyle) {
  style(refA, OdDb::kForWrite)->setDimasz(4.0);
  open();
  m->findChild<QCheckBox*>("cBoxXRef")->setChecked(false);
  select(top("Reference: \"Ref\"")->child(0));
  run(QStringList{"@newButton", "@?", "@styleNameLE=FromRef", "@continueButton"} + editorOk());
  EXPECT_TRUE(lines().contains("  startWithCB = Ref|A (#5)")) << lines().join('\n').toStdString();
  EXPECT_TRUE(lines().contains("  useForCB = All Dimensions (#0) (disabled)")) << lines().join('\n').toStdString();
  ASSERT_TRUE(has("FromRef"));
  EXPECT_EQ(style(styleNamed("FromRef"))->dimasz(), 4.0);
  EXPECT_FALSE(style(styleNamed("FromRef"))->isDependent());
  EXPECT_EQ(style(refA)->dimasz(), 4.0);
}

TEST_F(DlgDimStyleManagerTest, RenameCarriesTheSubStylesAndRefusesTakenNames) {
  open();
  select(top("Main"));
  run({"@styleTreeWidget", "@Rename", "@itemEditor=Base"});
  EXPECT_TRUE(has("Base") && has("Base$0") && has("Base$2"));
  EXPECT_FALSE(has("Main") || has("Main$0"));
  EXPECT_EQ(childTexts(top("Base")), QStringList({"Linear", "Angular"}));
  // A name that the table holds: the old text comes back, silently.
  select(top("Base"));
  run({"@styleTreeWidget", "@Rename", "@itemEditor=Standard"});
  EXPECT_TRUE(has("Base"));
  EXPECT_NE(top("Base"), nullptr);
  // A sub-style's new name is taken: the whole rename is refused.
  addDimStyle(L"Taken$0");
  select(top("Base"));
  run({"@styleTreeWidget", "@Rename", "@itemEditor=Taken"});
  EXPECT_TRUE(has("Base") && has("Base$0") && has("Taken$0"));
  EXPECT_FALSE(has("Taken"));
  // A sub-style renamed becomes a style of its own.
  select(top("Base")->child(1));
  run({"@styleTreeWidget", "@Rename", "@itemEditor=Loose"});
  EXPECT_TRUE(has("Loose"));
  EXPECT_EQ(childTexts(top("Base")), QStringList({"Linear"}));
  EXPECT_NE(top("Loose"), nullptr);
}

TEST_F(DlgDimStyleManagerTest, DeleteRefusesStylesInUseAlsoThroughTheirSubStyles) {
  addStyledDimension(mainLinear);
  open();
  select(top("Standard"));
  run({"@styleTreeWidget", "@Delete", ""});
  EXPECT_TRUE(lines().contains("Message: Cannot delete active style."));
  ClearOut();
  select(top("Main"));
  run({"@styleTreeWidget", "@Delete", ""});
  EXPECT_TRUE(lines().contains("Message: Cannot delete active style."));
  EXPECT_TRUE(has("Main") && has("Main$0") && has("Main$2"));
  // The sub-style not in use goes alone; then, without users, the style goes with the rest.
  select(top("Main")->child(1));
  run({"@styleTreeWidget", "@Delete"});
  EXPECT_FALSE(has("Main$2"));
  EXPECT_EQ(childTexts(top("Main")), QStringList({"Linear"}));
}

TEST_F(DlgDimStyleManagerTest, DeleteOfAStyleNotInUseTakesItsSubStyles) {
  open();
  select(top("Main"));
  run({"@styleTreeWidget", "@Delete"});
  EXPECT_FALSE(has("Main") || has("Main$0") || has("Main$2"));
  EXPECT_EQ(topTexts(), QStringList({"Standard", "Main$5"}));
}

TEST_F(DlgDimStyleManagerTest, CompareOpensOnTheSelectedAndTheActiveStyle) {
  style(main, OdDb::kForWrite)->setDimasz(3.0);
  open();
  select(top("Main")->child(0));
  run({"@compareButton", "@?", ""});
  EXPECT_TRUE(lines().contains("  cbCompare = Main: Linear (#2)"));
  EXPECT_TRUE(lines().contains("  cbCompareWith = Standard (#0)"));
  select(top("Main"));
  ClearOut();
  run({"@compareButton", "@?", ""});
  EXPECT_TRUE(lines().contains("  tblCompare = 1 x 4"));
  EXPECT_EQ(tree()->currentItem(), top("Main"));
}

TEST_F(DlgDimStyleManagerTest, AnOverrideRecordLeftFromBeforeIsTakenOverAndGoes) {
  const OdDbObjectId left = addDimStyle(L"<style overrides>");
  open();
  EXPECT_FALSE(top("Standard")->childCount() > 0 && static_cast<CKyStyleTreeWidgetItem*>(top("Standard")->child(0))->m_isOverride);
  EXPECT_EQ(topTexts(), QStringList({"Standard", "Main", "Main$5"}));  // never listed as a style
  overrideArrowSize(6.0);
  open();
  EXPECT_EQ(m->overrideRecordId(), left);
  EXPECT_TRUE(m->overrideItemExists());
  m.reset();
  EXPECT_TRUE(overridesRecord().isNull());
}

// The manager's own records are known by their ids: a style that the user made while it was open
// stays whatever its name, and is still the current style after it closes.
TEST_F(DlgDimStyleManagerTest, OnlyTheManagersOwnRecordsGoWithIt) {
  addDimStyle(L"temprec");  // there before: not the manager's
  overrideArrowSize(9.0);
  open();
  ASSERT_FALSE(overridesRecord().isNull());
  run(QStringList{"@newButton", "@styleNameLE=temprec2", "@continueButton"} + editorOk());
  ASSERT_TRUE(has("temprec2"));
  select(top("temprec2"));
  run({"@setCurrentButton", "@Discard"});
  m.reset();
  EXPECT_TRUE(has("temprec") && has("temprec2"));
  EXPECT_TRUE(overridesRecord().isNull());
  EXPECT_EQ(db()->getDIMSTYLE(), styleNamed("temprec2"));
  EXPECT_EQ(out().filter("temprec1").size(), 0);
}

// Set Overrides edits the active style into the overrides: the style and its sub-styles keep their
// values, the drawing's current values and the override record take the edit. On the override item
// the editor starts from the override values; undoing every difference takes item and record away.
TEST_F(DlgDimStyleManagerTest, SetOverridesSendsTheEditToTheOverrides) {
  db()->setDIMSTYLE(main);
  const double arrow = style(main)->dimasz();
  open();
  select(top("Main"));
  run({"@overrideButton", "@listProperties=Arrows", "@spinSizeAH=0.5", ""});
  EXPECT_EQ(style(main)->dimasz(), arrow);
  EXPECT_EQ(style(mainLinear)->dimasz(), arrow);
  EXPECT_EQ(currentArrowSize(), 0.5);
  ASSERT_TRUE(m->overrideItemExists());
  EXPECT_EQ(style(m->overrideRecordId())->dimasz(), 0.5);
  EXPECT_EQ(tree()->currentItem(), top("Main"));
  EXPECT_EQ(description(), QString("Main"));
  EXPECT_EQ(m->getLastModifyPage(), 1);

  select(top("Main")->child(0));
  EXPECT_EQ(description(), QString("Main + DIMASZ = 0.50000000 "));
  ClearOut();
  run({"@overrideButton", "@?spinSizeAH", QString("@spinSizeAH=%1").arg(arrow), ""});
  EXPECT_TRUE(lines().contains("  spinSizeAH = 0.5000")) << lines().join('\n').toStdString();
  EXPECT_FALSE(m->overrideItemExists());
  EXPECT_TRUE(overridesRecord().isNull());
  EXPECT_EQ(currentArrowSize(), arrow);
  EXPECT_EQ(description(), QString("Main"));

  // Cancel changes nothing; a style that is not active has no overrides to set.
  select(top("Main"));
  run({"@overrideButton", "@spinSizeAH=0.7", "^C"});
  EXPECT_EQ(currentArrowSize(), arrow);
  EXPECT_TRUE(overridesRecord().isNull());
  select(top("Standard"));
  ClearOut();
  QMetaObject::invokeMethod(m.get(), "on_overrideButton_clicked");
  EXPECT_TRUE(lines().isEmpty());
  EXPECT_EQ(m->getLastModifyPage(), 1);
}

// Editing the active style while overrides exist: its sub-styles and the override record follow
// where they held its old value, and the override record is the drawing's current values. Editing
// the override item until it equals the style takes item and record away.
TEST_F(DlgDimStyleManagerTest, EditOfTheActiveStyleReachesItsSubStylesAndTheOverrides) {
  db()->setDIMSTYLE(main);
  style(mainAngular, OdDb::kForWrite)->setDimasz(4.0);
  {
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    db()->getDimstyleData(values.get());
    values->setDimtxt(0.3);
    db()->setDimstyleData(values.get());
  }
  open();
  ASSERT_TRUE(m->overrideItemExists());
  select(top("Main"));
  run({"@modifyButton", "@listProperties=Arrows", "@spinSizeAH=0.5", ""});
  EXPECT_EQ(style(main)->dimasz(), 0.5);
  EXPECT_EQ(style(mainLinear)->dimasz(), 0.5);
  EXPECT_EQ(style(mainAngular)->dimasz(), 4.0);
  ASSERT_TRUE(m->overrideItemExists());
  EXPECT_EQ(style(m->overrideRecordId())->dimasz(), 0.5);
  EXPECT_EQ(style(m->overrideRecordId())->dimtxt(), 0.3);
  EXPECT_EQ(currentArrowSize(), 0.5);
  EXPECT_EQ(db()->getDIMTXT(), 0.3);

  select(top("Main")->child(0));
  run({"@modifyButton", "@listProperties=Text", QString("@spinTextHeight=%1").arg(style(main)->dimtxt()), ""});
  EXPECT_FALSE(m->overrideItemExists());
  EXPECT_TRUE(overridesRecord().isNull());
  EXPECT_EQ(db()->getDIMTXT(), style(main)->dimtxt());
  EXPECT_EQ(description(), QString("Main"));
  EXPECT_EQ(m->getLastModifyPage(), 2);
}

// The editor's page goes from one manager run to the next through the command; a cancelled editor
// leaves it.
TEST_F(DlgDimStyleManagerTest, TheEditorPageIsRememberedAcrossManagerRuns) {
  CKyQtCommandDimStyle command;
  Script({"@modifyButton", "@listProperties=Text", "", "^C"});
  EXPECT_EQ(command.Execute(context()), 5100);
  EXPECT_EQ(command.m_lastModifyPage, 2);
  ClearOut();
  Script({"@modifyButton", "@?listProperties", "@listProperties=Fit", "^C", "^C"});
  EXPECT_EQ(command.Execute(context()), 5100);
  EXPECT_TRUE(lines().contains("  listProperties = Text")) << lines().join('\n').toStdString();
  EXPECT_EQ(command.m_lastModifyPage, 2);
}

// A drawing error inside a slot (here a style of another drawing made current) ends that action
// with a message box; the manager stays open and the drawing keeps its current style.
TEST_F(DlgDimStyleManagerTest, ADrawingErrorInASlotBecomesAMessage) {
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  open();
  top("Main")->m_id = other->getDimStyleStandardId();
  select(top("Main"));
  run({"@setCurrentButton", ""});
  EXPECT_EQ(lines().filter("Message: ").size(), 1) << lines().join('\n').toStdString();
  EXPECT_EQ(db()->getDIMSTYLE(), standard);
  EXPECT_EQ(label("styleNameCurrentLabel"), QString("Standard"));
}

// Right-clicking empty space under the items opens no menu; a disabled entry is reported once.
TEST_F(DlgDimStyleManagerTest, TheMenuIsAnItemsAndADisabledEntrySaysSo) {
  open();
  select(top("Main"));
  m->show();
  const QPoint below(5, tree()->viewport()->height() - 2);
  ASSERT_EQ(tree()->itemAt(below), nullptr);
  Script({"@Delete"});
  emit tree()->customContextMenuRequested(below);
  m->hide();
  EXPECT_TRUE(has("Main"));
  EXPECT_TRUE(lines().filter("Menu").isEmpty());
  select(top("Main")->child(0));
  run({"@styleTreeWidget", "@Activate"});
  EXPECT_EQ(lines().filter("is disabled").size(), 1);
  EXPECT_TRUE(lines().filter("The menu has no entry").isEmpty()) << lines().join('\n').toStdString();
}

// Rename asked twice opens one editor: Qt's "edit: editing failed" is never printed.
TEST_F(DlgDimStyleManagerTest, RenameTwiceOpensOneEditor) {
  QStringList warnings;
  static QStringList* sink = nullptr;
  sink = &warnings;
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (sink) *sink << text;
  });
  open();
  select(top("Main"));
  run({"@styleTreeWidget", "@Rename", "@styleTreeWidget", "@Rename", "@itemEditor=Twice"});
  qInstallMessageHandler(before);
  sink = nullptr;
  EXPECT_TRUE(warnings.filter("editing failed").isEmpty()) << warnings.join('\n').toStdString();
  EXPECT_TRUE(has("Twice"));
}

TEST_F(DlgDimStyleManagerTest, CommandMovesObjectsOntoTheSubStyleOfTheirKind) {
  const OdDbObjectId a = addDimStyle(L"A"), a2 = addDimStyle(L"A$2"), a7 = addDimStyle(L"A$7");
  addDimStyle(L"a$0");
  const OdDbObjectId linear = addStyledDimension(a);
  const OdDbObjectId angular = addAngular(a);
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->setDatabaseDefaults(db());
  leader->appendVertex(OdGePoint3d(0, 0, 0));
  leader->appendVertex(OdGePoint3d(5, 5, 0));
  leader->setDimensionStyle(a);
  const OdDbObjectId leaderId = add(leader);
  CKyQtCommandDimStyle command;
  EXPECT_EQ(command.globalName(), OdString(L"_OLDDIMENSIONSTYLE"));
  EXPECT_EQ(command.GetHelpId(), 1435);
  EXPECT_EQ(command.flags(), 0x4001);
  Script({"^C"});
  EXPECT_EQ(command.Execute(context()), 5100);
  EXPECT_EQ(odOpen<OdDbDimension>(angular)->dimensionStyle(), a2);
  EXPECT_EQ(odOpen<OdDbDimension>(linear)->dimensionStyle(), a);
  EXPECT_EQ(odOpen<OdDbLeader>(leaderId)->dimensionStyle(), a7);

  // The command line instead of the dialog when the host calls for it; the page stays.
  command.m_lastModifyPage = 4;
  db()->SetCommandActiveFlags(0x4);
  Script({"^C"});
  EXPECT_EQ(command.Execute(context()), -5002);
  EXPECT_EQ(command.m_lastModifyPage, 4);
  db()->SetCommandActiveFlags(0);
}

TEST_F(DlgDimStyleManagerTest, ChildrenFollowTheParentsChangesWhereTheyHeldTheOldValue) {
  style(main, OdDb::kForWrite)->setDimasz(2.5);
  OdDbDimStyleTableRecordPtr before = OdDbDimStyleTableRecord::cast(style(main)->clone().get());
  style(main, OdDb::kForWrite)->setDimasz(3.0);
  style(main, OdDb::kForWrite)->setDimtxt(style(main)->dimtxt() + 1e-12);  // the same text: no change
  style(mainLinear, OdDb::kForWrite)->setDimasz(2.5);
  style(mainAngular, OdDb::kForWrite)->setDimasz(4.0);
  const double text = style(mainLinear)->dimtxt();
  CKyDlgDimStyleManager::updateChild(before, style(main), style(mainLinear));
  CKyDlgDimStyleManager::updateChild(before, style(main), style(mainAngular));
  EXPECT_EQ(style(mainLinear)->dimasz(), 3.0);
  EXPECT_EQ(style(mainAngular)->dimasz(), 4.0);
  EXPECT_EQ(style(mainLinear)->dimtxt(), text);
  CKyDlgDimStyleManager::updateChild(before, OdDbDimStyleTableRecordPtr(), style(mainAngular));  // nothing
  EXPECT_EQ(style(mainAngular)->dimasz(), 4.0);
}

#if __has_include("KyDimStylePreview.h")
// The preview of the selected style, grabbed to an image under the build tree.
TEST_F(DlgDimStyleManagerTest, PreviewShowsTheSampleDimensions) {
  open();
  m->resize(530, 399);
  m->show();
  select(top("Main"));
  ASSERT_TRUE(m->hasPreview());
  CKyPreviewWidget* preview = m->findChild<CKyPreviewWidget*>("stylePreview");
  ASSERT_TRUE(preview->HasPreview());
  const QImage image = preview->grab().toImage();
  image.save(QStringLiteral("style-manager-preview.png"));
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 160;
  EXPECT_GT(dark, 50);
  // A sub-style's preview shows its own kind only; a group keeps what was shown.
  select(top("Main")->child(1));
  EXPECT_TRUE(preview->HasPreview());
  m->hide();
}
#endif
