#pragma once
// A table: rows and columns of cells hanging from its position (the top-left corner), columns
// running along its direction and rows downwards across it.
#include "DbEntity.h"
#include "Ge/GePoint3dArray.h"

class OdDbTable;
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;

class ODA_EXPORT OdDbTable : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbTable);
  OdDbTable();

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdGeVector3d direction() const { return m_direction; }
  // Projected into the table's plane; throws OdError(eInvalidInput) for a vector normal to it.
  void setDirection(const OdGeVector3d& direction);
  OdGeVector3d normal() const { return m_normal; }
  // Throws OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);

  OdUInt32 numRows() const { return static_cast<OdUInt32>(m_rowHeights.size()); }
  OdUInt32 numColumns() const { return static_cast<OdUInt32>(m_columnWidths.size()); }
  // At least one of each (eInvalidInput otherwise); new rows and columns take the last one's size.
  OdResult setSize(OdUInt32 rows, OdUInt32 columns);
  // Sizes throw OdError_InvalidIndex for a row or column it does not have, eInvalidInput unless positive.
  double rowHeight(OdUInt32 row) const;
  void setRowHeight(OdUInt32 row, double height);
  double columnWidth(OdUInt32 column) const;
  void setColumnWidth(OdUInt32 column, double width);
  double height() const;
  double width() const;

  // Corners: top left, top right, bottom right, bottom left.
  void getOutline(OdGePoint3dArray& corners) const;

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Hit anywhere on its cells.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  // The grid of cell borders.
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  OdGeVector3d downVector() const { return m_direction.crossProduct(m_normal); }

  OdGePoint3d m_position;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdArray<double> m_rowHeights = {1.0};
  OdArray<double> m_columnWidths = {1.0};
};
