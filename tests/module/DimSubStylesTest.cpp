// The sub-style scheme: its names, its one lookup of a style by name, and every user of it (a new
// dimension's set-up, making a style current, rebuild, the style manager's tree and the dialog
// command's pass) taking the same child for the same names.
#include "KyCommandDimStyle.h"
#include "KyCommandDimUpd.h"
#include "KyDimSubStyles.h"
#include "KyDlgDimStyleManager.h"
#include "KyQtCommandDimStyle.h"
#include "Db2LineAngularDimension.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbRadialDimensionLarge.h"
#include "styledlg/StyleDlgFixture.h"
#include <QTreeWidget>

namespace {

TEST(DimSubStyles, NamesEndInADollarAndTheDigitOfAKind) {
  const struct {
    const char* name;
    int kind;
    const char* parent;
  } cases[] = {{"A$0", 0, "A"},         {"A$2", 2, "A"},         {"A$3", 3, "A"},       {"A$4", 4, "A"},
               {"A$6", 6, "A"},         {"A$7", 7, "A"},         {"$2", 2, ""},         {"Main$0$7", 7, "Main$0"},
               {"A$1", -1, nullptr},    {"A$5", -1, nullptr},    {"A$8", -1, nullptr},  {"A$9", -1, nullptr},
               {"A$", -1, nullptr},     {"A$x", -1, nullptr},    {"A$12", -1, nullptr}, {"A2", -1, nullptr},
               {"", -1, nullptr},       {"A$\xd9\xa3", -1, nullptr}};  // an Arabic three is no digit of a kind
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(KyDimSubStyles::kindOfName(name), c.kind) << c.name;
    EXPECT_EQ(KyDimSubStyles::isChildName(name), c.kind >= 0) << c.name;
    if (c.parent) EXPECT_EQ(KyDimSubStyles::parentNameOf(name), QString(c.parent)) << c.name;
  }
  EXPECT_EQ(KyDimSubStyles::childName("Main", 2), QString("Main$2"));
  EXPECT_EQ(KyDimSubStyles::kinds().size(), 6u);
}

class DimSubStylesLookup : public StyleDlgFixture {
protected:
  OdDbObjectId styleOf(const OdDbObjectId& id) { return odOpen<OdDbDimension>(id)->dimensionStyle(); }
};

TEST_F(DimSubStylesLookup, AStyleIsFoundByItsNameLetterCaseIncluded) {
  const OdDbObjectId main = addDimStyle(L"Main"), angular = addDimStyle(L"Main$2");
  EXPECT_EQ(KyDimSubStyles::findStyle(db(), "Main"), main);
  EXPECT_TRUE(KyDimSubStyles::findStyle(db(), "MAIN").isNull());
  EXPECT_TRUE(KyDimSubStyles::findStyle(db(), "").isNull());
  EXPECT_EQ(KyDimSubStyles::findChild(db(), "Main", 2), angular);
  EXPECT_TRUE(KyDimSubStyles::findChild(db(), "Main", 0).isNull());
  EXPECT_TRUE(KyDimSubStyles::findChild(db(), "Main", 5).isNull());
  EXPECT_EQ(KyDimSubStyles::findParent(db(), "Main$2"), main);
  EXPECT_TRUE(KyDimSubStyles::findParent(db(), "main$2").isNull());
  EXPECT_TRUE(KyDimSubStyles::findParent(db(), "Main").isNull());
  odOpen<OdDbDimStyleTableRecord>(angular, OdDb::kForWrite)->erase(true);
  EXPECT_TRUE(KyDimSubStyles::findChild(db(), "Main", 2).isNull());

  // Each class's kind, a derived class's too; an object of no kind has none.
  EXPECT_EQ(KyDimSubStyles::kindOf(OdDbRadialDimensionLarge::createObject().get()), 4);
  EXPECT_EQ(KyDimSubStyles::kindOf(OdDbFcf::createObject().get()), 7);
  EXPECT_EQ(KyDimSubStyles::kindOf(OdDbLine::createObject().get()), KyDimSubStyles::kNoKind);
  EXPECT_EQ(KyDimSubStyles::kindOf(nullptr), KyDimSubStyles::kNoKind);
}

// Main is current with Main$2; "main$0" differs in case, "Main$12", "Main$x" and "Main$" end in no
// kind's suffix: none of them is Main's child, for any user.
TEST_F(DimSubStylesLookup, EveryUserTakesTheSameChild) {
  const OdDbObjectId main = addDimStyle(L"Main"), angular = addDimStyle(L"Main$2");
  const OdDbObjectId lowerLinear = addDimStyle(L"main$0"), twelve = addDimStyle(L"Main$12");
  addDimStyle(L"Main$x");
  addDimStyle(L"Main$");
  db()->setDIMSTYLE(main);

  // A new dimension's set-up.
  OdDbRotatedDimensionPtr linear = OdDbRotatedDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(linear, db(), OdGeMatrix3d());
  EXPECT_EQ(linear->dimensionStyle(), main);
  OdDb2LineAngularDimensionPtr angle = OdDb2LineAngularDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(angle, db(), OdGeMatrix3d());
  EXPECT_EQ(angle->dimensionStyle(), angular);

  // Rebuild: the child of kind 2, the current values (no id) for every other kind.
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  const auto records = CKyCommandDimUpd::childRecords(db(), CKyString("Main"), values);
  for (const auto& r : records)
    EXPECT_EQ(r.second->objectId(), r.first == 2 ? angular : OdDbObjectId()) << r.first;

  // Making a child current makes its parent current; the others are no children.
  OdStaticRxObject<CKyCommandDimStyle> command;
  const struct {
    OdDbObjectId style, current;
  } made[] = {{angular, main}, {lowerLinear, lowerLinear}, {twelve, twelve}};
  for (const auto& m : made) {
    command.SetDIMSTYLE(style(m.style), OdSmartPtr<CKyDatabase>(db()));
    EXPECT_EQ(db()->getDIMSTYLE(), m.current);
  }
  db()->setDIMSTYLE(main);

  // The manager's tree: Main holds its one sub-style; a sub-style whose parent is absent is not
  // listed, a name that is no child's stands at the top.
  {
    CKyDlgDimStyleManager manager(OdSmartPtr<CKyDatabase>(db()), document()->GetUserIO(), 0, nullptr);
    QTreeWidget* tree = manager.findChild<QTreeWidget*>("styleTreeWidget");
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) top << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(top, QStringList({"Standard", "Main", "Main$12", "Main$x", "Main$"}));
    CKyStyleTreeWidgetItem* mainItem = manager.getItemByObjectId(main);
    ASSERT_EQ(mainItem->childCount(), 1);
    EXPECT_EQ(static_cast<CKyStyleTreeWidgetItem*>(mainItem->child(0))->m_id, angular);
  }

  // The dialog command's pass: Main's angular dimension moves onto Main$2, its linear one stays.
  const OdDbObjectId onMain = addAngular(main);
  OdDbRotatedDimensionPtr placed = OdDbRotatedDimension::createObject();
  placed->setDatabaseDefaults(db());
  placed->setDimensionStyle(main);
  const OdDbObjectId linearOnMain = add(placed);
  CKyQtCommandDimStyle::applySubStyles(db());
  EXPECT_EQ(styleOf(onMain), angular);
  EXPECT_EQ(styleOf(linearOnMain), main);
}

}  // namespace
