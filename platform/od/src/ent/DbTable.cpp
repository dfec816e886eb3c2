/*
 * Models a table as a corner point, a direction, a normal and two lists of row heights and column
 * widths. The outline is built from the sums of those lists, and extents and picking both start
 * from that outline, while drawing walks the lists to place each rule. The setters and transformBy
 * keep the direction a unit vector in the plane of the normal, because the outline measures along
 * it directly.
 */
#include "DbTable.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"
#include <numeric>

ODRX_DEFINE_MEMBERS2(OdDbTable, OdDbEntity, L"ACAD_TABLE");

OdDbTable::OdDbTable() = default;

void OdDbTable::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

// Only the part of the direction lying in the table plane is kept: with normal (0,0,1), the input
// (3,0,4) is stored as (1,0,0). A direction parallel to the normal leaves nothing and throws
// before the table is touched.
void OdDbTable::setDirection(const OdGeVector3d& direction) {
  const OdGeVector3d dir = direction.orthoProject(m_normal);
  if (dir.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_direction = dir.normal();
}

void OdDbTable::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
  // The old direction is laid into the new plane. If it was parallel to the new normal nothing is
  // left of it, so the direction at angle 0 in that plane takes over.
  OdGeVector3d dir = m_direction.orthoProject(m_normal);
  if (dir.isZeroLength()) dir = OdOutline::directionInPlane(m_normal, 0.0);
  m_direction = dir.normal();
}

OdResult OdDbTable::setSize(OdUInt32 rows, OdUInt32 columns) {
  // Refusing zero keeps an element in both lists for last() to read on the next call.
  if (rows == 0 || columns == 0) return eInvalidInput;
  assertWriteEnabled();
  m_rowHeights.resize(rows, m_rowHeights.last());
  m_columnWidths.resize(columns, m_columnWidths.last());
  return eOk;
}

double OdDbTable::rowHeight(OdUInt32 row) const { return m_rowHeights[row]; }

void OdDbTable::setRowHeight(OdUInt32 row, double height) {
  if (row >= numRows()) throw OdError_InvalidIndex();
  // Written as a negated comparison so that NaN is refused along with zero and negative heights.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_rowHeights[row] = height;
}

double OdDbTable::columnWidth(OdUInt32 column) const { return m_columnWidths[column]; }

void OdDbTable::setColumnWidth(OdUInt32 column, double width) {
  if (column >= numColumns()) throw OdError_InvalidIndex();
  if (!(width > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columnWidths[column] = width;
}

double OdDbTable::height() const { return std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0); }

double OdDbTable::width() const { return std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0); }

void OdDbTable::getOutline(OdGePoint3dArray& corners) const {
  const OdGeVector3d across = m_direction * width(), down = downVector() * height();
  corners.clear();
  corners.append(m_position);
  corners.append(m_position + across);
  corners.append(m_position + across + down);
  corners.append(m_position + down);
}

OdResult OdDbTable::transformBy(const OdGeMatrix3d& xform) {
  // Both edges are taken before any member changes, since downVector() describes the untransformed
  // table. Stretching by 2 across and 3 down gives edges of length 2 and 3 and a cross product of
  // length 6, so sx is 2 and sy is 6 / 2 = 3. Under a shear, sy counts only the part of the down
  // edge square to the new direction.
  const OdGeVector3d across = xform * m_direction, down = xform * downVector();
  const OdGeVector3d normal = down.crossProduct(across);
  // A collapsed edge is refused before the division by sx and before any member is written.
  if (across.isZeroLength() || normal.isZeroLength()) return eInvalidInput;
  const double sx = across.length(), sy = normal.length() / sx;
  assertWriteEnabled();
  m_position = xform * m_position;
  m_direction = across / sx;
  m_normal = normal.normal();
  for (double& w : m_columnWidths) w *= sx;
  for (double& h : m_rowHeights) h *= sy;
  return eOk;
}

OdResult OdDbTable::getGeomExtents(OdGeExtents3d& extents) const {
  OdGePoint3dArray corners;
  getOutline(corners);
  extents = OdOutline::extentsOf(corners);
  return eOk;
}

double OdDbTable::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  if (marker) *marker = 0;
  OdGePoint3dArray corners;
  getOutline(corners);
  return OdOutline::projectedDistance(corners, true, point, viewDir);
}

bool OdDbTable::worldDraw(OdGiWorldDraw* wd) const {
  const OdGeVector3d across = m_direction * width(), down = downVector() * height();
  OdGePoint3d line[2];
  OdGeVector3d offset;
  // There is one more rule than rows, so 2 rows give 3 lines. The last pass draws the closing line
  // and must not read a height past the end of the list.
  for (OdUInt32 r = 0; r <= numRows(); ++r) {
    line[0] = m_position + offset;
    line[1] = line[0] + across;
    wd->geometry().polyline(2, line);
    if (r < numRows()) offset += downVector() * m_rowHeights[r];
  }
  offset = OdGeVector3d();
  for (OdUInt32 c = 0; c <= numColumns(); ++c) {
    line[0] = m_position + offset;
    line[1] = line[0] + down;
    wd->geometry().polyline(2, line);
    if (c < numColumns()) offset += m_direction * m_columnWidths[c];
  }
  return true;
}

void OdDbTable::copyFrom(const OdRxObject* other) {
  OdDbTablePtr src = OdDbTable::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  m_position = src->m_position;
  m_direction = src->m_direction;
  m_normal = src->m_normal;
  m_rowHeights = src->m_rowHeights;
  m_columnWidths = src->m_columnWidths;
}
