#include "DbMLeader.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DimBuild.h"

ODRX_DEFINE_MEMBERS2(OdDbMLeader, OdDbEntity, L"MULTILEADER")

OdDbMLeader::OdDbMLeader() = default;

OdResult OdDbMLeader::addLeaderLine(const OdGePoint3d& firstVertex, int& leaderLineIndex) {
  assertWriteEnabled();
  leaderLineIndex = m_nextIndex++;
  m_lines[leaderLineIndex].append(firstVertex);
  return eOk;
}

OdResult OdDbMLeader::removeLeaderLine(int leaderLineIndex) {
  if (m_lines.find(leaderLineIndex) == m_lines.end()) return eInvalidIndex;
  assertWriteEnabled();
  m_lines.erase(leaderLineIndex);
  return eOk;
}

void OdDbMLeader::getLeaderLineIndexes(OdIntArray& leaderLineIndexes) const {
  leaderLineIndexes.clear();
  for (const auto& line : m_lines) leaderLineIndexes.append(line.first);
}

OdResult OdDbMLeader::numVertices(int leaderLineIndex, int& num) const {
  auto it = m_lines.find(leaderLineIndex);
  if (it == m_lines.end()) return eInvalidIndex;
  num = static_cast<int>(it->second.size());
  return eOk;
}

OdResult OdDbMLeader::addLastVertex(int leaderLineIndex, const OdGePoint3d& point) {
  auto it = m_lines.find(leaderLineIndex);
  if (it == m_lines.end()) return eInvalidIndex;
  assertWriteEnabled();
  it->second.append(point);
  return eOk;
}

OdResult OdDbMLeader::getVertex(int leaderLineIndex, int index, OdGePoint3d& point) const {
  auto it = m_lines.find(leaderLineIndex);
  if (it == m_lines.end() || index < 0 || index >= static_cast<int>(it->second.size())) return eInvalidIndex;
  point = it->second[static_cast<unsigned>(index)];
  return eOk;
}

OdResult OdDbMLeader::setVertex(int leaderLineIndex, int index, const OdGePoint3d& point) {
  auto it = m_lines.find(leaderLineIndex);
  if (it == m_lines.end() || index < 0 || index >= static_cast<int>(it->second.size())) return eInvalidIndex;
  assertWriteEnabled();
  it->second[static_cast<unsigned>(index)] = point;
  return eOk;
}

OdResult OdDbMLeader::transformBy(const OdGeMatrix3d& xform) {
  OdGeVector3d n = xform * m_normal;
  if (n.isZeroLength()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  for (auto& line : m_lines)
    for (OdGePoint3d& p : line.second) p.transformBy(xform);
  m_normal = n.normalize();
  return eOk;
}

OdResult OdDbMLeader::getGeomExtents(OdGeExtents3d& extents) const {
  OdGeExtents3d result;
  bool any = false;
  for (const auto& line : m_lines)
    for (const OdGePoint3d& p : line.second) {
      result.addPoint(p);
      any = true;
    }
  if (!any) return eInvalidExtents;
  extents = result;
  return eOk;
}

void OdDbMLeader::recomputeBreakPoints() { assertWriteEnabled(); }

OdResult OdDbMLeader::intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                                    OdGsMarker thisMarker, OdGsMarker otherMarker) const {
  if (!other) return eNullEntityPointer;
  for (const OdDbEntityPtr& segment : segments()) segment->intersectWith(other, type, points, thisMarker, otherMarker);
  return eOk;
}

double OdDbMLeader::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  double best = -1.0;
  for (const OdDbEntityPtr& segment : segments()) {
    const double d = segment->pickDistance(point, viewDir, nullptr);
    if (d >= 0.0 && (best < 0.0 || d < best)) best = d;
  }
  if (marker) *marker = 0;
  return best;
}

OdArray<OdDbEntityPtr> OdDbMLeader::segments(bool broken) const {
  OdArray<OdDbEntityPtr> out;
  for (const auto& line : m_lines) {
    const OdGePoint3dArray& v = line.second;
    for (unsigned i = 1; i < v.size(); ++i) {
      OdDbLinePtr segment = OdDbLine::createObject();
      segment->setPropertiesFrom(this);
      segment->setStartPoint(v[i - 1]);
      segment->setEndPoint(v[i]);
      out.append(OdDbEntityPtr(segment.get()));
    }
  }
  if (!broken || !isDBRO()) return out;
  // A break cuts every leader line; its gap is the drawing's DIMBREAK.
  std::vector<DimBreakLine> lines(out.size(), DimBreakLine::kDimLine);
  const OdDbDatabase* db = database();
  OdDbDimBuild::cutBreaks(out, lines, *this, db ? db->getDIMBREAK() : 0.0);
  return out;
}

OdResult OdDbMLeader::explode(OdRxObjectPtrArray& entitySet) const {
  for (const OdDbEntityPtr& segment : segments()) entitySet.append(OdRxObjectPtr(segment.get()));
  return eOk;
}

bool OdDbMLeader::worldDraw(OdGiWorldDraw* wd) const {
  if (!wd) return true;
  for (const OdDbEntityPtr& segment : segments()) wd->geometry().draw(segment.get());
  return true;
}

void OdDbMLeader::copyFrom(const OdRxObject* other) {
  OdDbEntity::copyFrom(other);
  const OdDbMLeader* src = dynamic_cast<const OdDbMLeader*>(other);
  if (!src) return;
  m_lines = src->m_lines;
  m_nextIndex = src->m_nextIndex;
  m_normal = src->m_normal;
}
