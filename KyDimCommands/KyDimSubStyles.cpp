/*
 * Maps style names and object classes to the kinds of the sub-style scheme, and kinds back to
 * style records of a drawing. Name parsing and the digit test go by the kinds table, while objects
 * are classified by a separate class table, so a new kind needs rows in both. findChild and
 * findParent only build a name and leave the search to findStyle, which reads the drawing without
 * changing it; setStyleOf is the one function here that modifies an object.
 */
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

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<KindRow>& kinds() {
  static const std::vector<KindRow> rows = {{kLinear, 4},  {kAngular, 1}, {kDiameter, 2},
                                            {kRadius, 6},  {kOrdinate, 5}, {kLeader, 3}};
  return rows;
}

namespace {
struct ClassRow {
  Kind kind;
  // Holds a pointer to desc() and not its result, so the descriptor is fetched at use and not
  // while static data is initialised.
  OdRxClass* (*desc)();
};
// The classes of each kind, in the order an object is tested.
const ClassRow kClassRows[] = {
    {kLinear, &OdDbAlignedDimension::desc},       {kLinear, &OdDbRotatedDimension::desc},
    {kLinear, &OdDbArcDimension::desc},           {kAngular, &OdDb3PointAngularDimension::desc},
    {kAngular, &OdDb2LineAngularDimension::desc}, {kDiameter, &OdDbDiametricDimension::desc},
    {kRadius, &OdDbRadialDimension::desc},        {kRadius, &OdDbRadialDimensionLarge::desc},
    {kOrdinate, &OdDbOrdinateDimension::desc},    {kLeader, &OdDbLeader::desc},
    {kLeader, &OdDbFcf::desc},
};
}  // namespace

// A multimap keeps equal keys in insertion order, so the three linear classes come out as aligned,
// rotated, arc length.
std::multimap<int, OdRxClass*> classes() {
  std::multimap<int, OdRxClass*> map;
  for (const ClassRow& row : kClassRows) map.emplace(row.kind, row.desc());
  return map;
}

// Walks the rows themselves: rebuild asks once for every dimension of a drawing.
int kindOf(const OdDbObject* object) {
  if (!object) return kNoKind;
  for (const ClassRow& row : kClassRows)
    if (object->isKindOf(row.desc())) return row.kind;
  return kNoKind;
}

bool isKind(int digit) {
  for (const KindRow& row : kinds())
    if (row.kind == digit) return true;
  return false;
}

QString childName(const QString& parent, int kind) { return QStringLiteral("%1$%2").arg(parent, QString::number(kind)); }

bool isChildName(const QString& name) { return kindOfName(name) != kNoKind; }

// Cuts two characters without looking at them, so the name must have passed isChildName: "Main$2"
// gives "Main", but "Main" would give "Ma".
QString parentNameOf(const QString& name) { return name.left(name.size() - 2); }

int kindOfName(const QString& name) {
  const int n = name.size();
  // The length test guards both index reads. "$2" still passes as a child's name; its parent name
  // is empty, which findStyle answers with the null id.
  if (n < 2 || name[n - 2] != kMark) return kNoKind;
  // "Main$2" gives 2, the angular kind; "Main$1" gives 1 and "Main$A" gives 17, which isKind
  // rejects.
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

// The object must be open for write. The style is passed on as given: picking the child for the
// object's kind is up to the caller.
void setStyleOf(OdDbObject* object, const OdDbObjectId& style) {
  if (OdDbDimensionPtr dimension = OdDbDimension::cast(object))
    dimension->setDimensionStyle(style);
  else if (OdDbLeaderPtr leader = OdDbLeader::cast(object))
    leader->setDimensionStyle(style);
  else if (OdDbFcfPtr frame = OdDbFcf::cast(object))
    frame->setDimensionStyle(style);
}

}  // namespace KyDimSubStyles
