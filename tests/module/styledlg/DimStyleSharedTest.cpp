// The kind names, the "Apply to" indexes and the name validator the style dialogs share.
#include "StyleDlgFixture.h"

// Checks the shared helpers first as plain value mappings, then the name lookup and the name
// validator with sample names. Kinds and "Apply to" indexes are two separate numberings joined by
// subTypeOfApplyIndex, so index 5 gives kind 6, while subTypeName takes the kind and not the
// index.
TEST(DimStyleShared, SubStyleNamesKindsAndApplyToIndexes) {
  CKyDimDlgDimStyleShared shared;
  const struct {
    int kind;
    const char* name;
  } kinds[] = {{0, "Linear"}, {2, "Angular"}, {3, "Diameter"}, {4, "Radius"}, {6, "Ordinate"}, {7, "Leader"},
               {10, ""},      {1, ""},        {5, ""}};
  for (const auto& k : kinds) EXPECT_EQ(shared.subTypeName(k.kind), QString(k.name)) << k.kind;
  // Each pair is an index, then its kind. Indexes 7 and -1 lie outside the mapped range and give
  // 10, as index 0 does; subTypeName has an empty text for 10.
  const int applyTo[][2] = {{0, 10}, {1, 2}, {2, 3}, {3, 7}, {4, 0}, {5, 6}, {6, 4}, {7, 10}, {-1, 10}};
  for (const auto& a : applyTo) EXPECT_EQ(CKyDimDlgDimStyleShared::subTypeOfApplyIndex(a[0]), a[1]) << a[0];
  EXPECT_EQ(shared.m_styleOverridesName, QString("<style overrides>"));
}

class DimStyleSharedTest : public StyleDlgFixture {};

TEST_F(DimStyleSharedTest, FindRecIdByNameTakesTheFirstExactMatch) {
  const OdDbObjectId a = addDimStyle(L"A"), b = addDimStyle(L"B");
  // Both entries carry the same name with different ids, so the id returned tells which entry was
  // taken.
  std::vector<CKyDimStyleRecordInformation*> list{info("Main", a), info("Main", b)};
  EXPECT_EQ(CKyDimDlgDimStyleShared::findRecIdByName(list, "Main"), a);
  EXPECT_TRUE(CKyDimDlgDimStyleShared::findRecIdByName(list, "main").isNull());
  EXPECT_TRUE(CKyDimDlgDimStyleShared::findRecIdByName({}, "Main").isNull());
}

TEST_F(DimStyleSharedTest, ValidatorRefusesSubStyleNamesAndInvalidNames) {
  CKyQtTableNameValidator validator(nullptr);
  const struct {
    const char* text;
    QValidator::State state;
  } cases[] = {{"", QValidator::Intermediate},       {"a<b", QValidator::Invalid},
               {"Standard$2", QValidator::Invalid}, {"Standard$1", QValidator::Acceptable},
               {"Standard2", QValidator::Acceptable}, {"a\tb", QValidator::Invalid},
               {"esc\x1b[1m", QValidator::Invalid},   {"Standard ", QValidator::Invalid}};
  for (const auto& c : cases) {
    // validate takes text and position by non-const reference, so each case needs variables of its
    // own.
    QString text = QString::fromUtf8(c.text);
    int pos = 0;
    EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
  }
}
