#pragma once
// What the dimension style dialogs share: the sub-style kinds and how a sub-style record is named
// ("%1$%2", the parent's name and the kind's digit), the kinds' display names, the name of the
// temporary override record, the entries of the style list that the manager hands to the new-style
// and compare dialogs, and the validator of names typed in the manager's tree.
#include "CKyString.h"
#include "KyDimSubStyles.h"
#include "DbObjectId.h"
#include <QString>
#include <QValidator>
#include <map>
#include <vector>

class CKyDimDlgDimStyleShared {
public:
  // The kind of a sub-style, also the digit that ends its record's name (the scheme's table,
  // KyDimSubStyles.h); kAll the whole style.
  enum SubType {
    kLinear = KyDimSubStyles::kLinear,
    kAngular = KyDimSubStyles::kAngular,
    kDiameter = KyDimSubStyles::kDiameter,
    kRadius = KyDimSubStyles::kRadius,
    kOrdinate = KyDimSubStyles::kOrdinate,
    kLeader = KyDimSubStyles::kLeader,
    kAll = 10
  };

  CKyDimDlgDimStyleShared();

  // The id of the first entry whose name equals name exactly; null when none does.
  static OdDbObjectId findRecIdByName(std::vector<class CKyDimStyleRecordInformation*> styles, QString name);

  // The key of a kind in m_subTypeNames, its "Apply to" index (-1 for none), and its display name
  // (empty for none).
  static int displayKeyOf(int subType);
  QString subTypeName(int subType) const;
  // The kind of an "Apply to" index of the new-style dialog (kAll outside 0..6).
  static SubType subTypeOfApplyIndex(int index);

  // A variable's value (place 1..78) as the host's text for its type: what style dialogs compare.
  static CKyString dimVariableText(const class OdDbDimStyleTableRecord* record, int place);
  // The variable's full name in capitals ("DIMADEC").
  static QString dimVariableName(int place);
  // Copies one variable's value from one record to another through the records' own accessors.
  static void copyDimVariable(const OdDbDimStyleTableRecord* from, OdDbDimStyleTableRecord* to, int place);

  std::map<int, QString> m_subTypeNames;
  QString m_styleOverridesName;
};

// One entry of the style list, in the manager's tree order.
class CKyDimStyleRecordInformation {
public:
  CKyDimStyleRecordInformation() = default;
  QString m_displayName;
  QString m_name;
  QString m_parentName;
  OdDbObjectId m_id;
  bool m_isXref = false;
  bool m_isOverride = false;
  bool m_isSubStyle = false;
  bool m_isSelected = false;
};

// A style name typed in place: a valid block name that is not a sub-style name.
class CKyQtTableNameValidator : public QValidator {
  Q_OBJECT
public:
  explicit CKyQtTableNameValidator(QObject* parent);
  State validate(QString& input, int& pos) const override;
};
