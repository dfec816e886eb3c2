#include "KyDimSubStyles.h"
#include "CKyString.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDatabase.h"
#include "DbDiametricDimension.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"

namespace KyDimSubStyles {

namespace {
const QChar kMark = QLatin1Char('$');
}  // namespace

const std::vector<KindRow>& kinds() {
  static const std::vector<KindRow> rows = {{kLinear, 4},  {kAngular, 1}, {kDiameter, 2},
                                            {kRadius, 6},  {kOrdinate, 5}, {kLeader, 3}};
  return rows;
}

std::multimap<int, OdRxClass*> classes() {
  std::multimap<int, OdRxClass*> map;
  map.emplace(kLinear, OdDbAlignedDimension::desc());
  map.emplace(kLinear, OdDbRotatedDimension::desc());
  map.emplace(kLinear, OdDbArcDimension::desc());
  map.emplace(kAngular, OdDb3PointAngularDimension::desc());
  map.emplace(kAngular, OdDb2LineAngularDimension::desc());
  map.emplace(kRadius, OdDbRadialDimension::desc());
  map.emplace(kRadius, OdDbRadialDimensionLarge::desc());
  map.emplace(kDiameter, OdDbDiametricDimension::desc());
  map.emplace(kOrdinate, OdDbOrdinateDimension::desc());
  map.emplace(kLeader, OdDbLeader::desc());
  map.emplace(kLeader, OdDbFcf::desc());
  return map;
}

int kindOf(const OdDbObject* object) {
  if (!object) return kNoKind;
  for (const auto& row : classes())
    if (object->isKindOf(row.second)) return row.first;
  return kNoKind;
}

bool isKind(int digit) {
  for (const KindRow& row : kinds())
    if (row.kind == digit) return true;
  return false;
}

QString childName(const QString& parent, int kind) { return QStringLiteral("%1$%2").arg(parent, QString::number(kind)); }

bool isChildName(const QString& name) { return kindOfName(name) != kNoKind; }

QString parentNameOf(const QString& name) { return name.left(name.size() - 2); }

int kindOfName(const QString& name) {
  const int n = name.size();
  if (n < 2 || name[n - 2] != kMark) return kNoKind;
  const int digit = name[n - 1].unicode() - '0';
  return isKind(digit) ? digit : kNoKind;
}

OdDbObjectId findStyle(const OdDbDatabase* db, const QString& name) {
  if (!db || name.isEmpty()) return OdDbObjectId();
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject().get());
  if (table.isNull()) return OdDbObjectId();
  // The table finds names letter case aside; a style's name must be the same, case included.
  const OdString wanted = CKyString(name).toOdString();
  const OdDbObjectId id = table->getAt(wanted);
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return !record.isNull() && record->getName() == wanted ? id : OdDbObjectId();
}

OdDbObjectId findChild(const OdDbDatabase* db, const QString& parent, int kind) {
  return isKind(kind) && !parent.isEmpty() ? findStyle(db, childName(parent, kind)) : OdDbObjectId();
}

OdDbObjectId findParent(const OdDbDatabase* db, const QString& name) {
  return isChildName(name) ? findStyle(db, parentNameOf(name)) : OdDbObjectId();
}

void setStyleOf(OdDbObject* object, const OdDbObjectId& style) {
  if (OdDbDimensionPtr dimension = OdDbDimension::cast(object))
    dimension->setDimensionStyle(style);
  else if (OdDbLeaderPtr leader = OdDbLeader::cast(object))
    leader->setDimensionStyle(style);
  else if (OdDbFcfPtr frame = OdDbFcf::cast(object))
    frame->setDimensionStyle(style);
}

}  // namespace KyDimSubStyles
