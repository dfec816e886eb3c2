#pragma once
// Geometric tolerance frame (feature control frame): rows of boxed text. The text separates rows by
// a line break ("\n", or "^J" as the file format writes it) and boxes within a row by "%%v". Its text
// height, gap and colours come from its dimension style and its own overrides (DIMTXT × DIMSCALE,
// DIMGAP × DIMSCALE, DIMCLRD, DIMCLRT).
#include "DbDimStyledEntity.h"
#include "Ge/GePoint3dArray.h"


class ODA_EXPORT OdDbFcf : public OdDbDimStyledEntity {
  ODRX_DECLARE_MEMBERS(OdDbFcf);
  OdDbFcf();

  OdString text() const { return m_text; }
  void setText(const OdString& text);
  // The middle of the left side of the first row.
  OdGePoint3d location() const { return m_location; }
  void setLocation(const OdGePoint3d& point);
  OdGeVector3d normal() const { return m_normal; }
  // Reading direction of the rows.
  OdGeVector3d direction() const { return m_direction; }
  // Throws OdError(eInvalidInput) for a zero normal or a direction parallel to it.
  void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);
  // The four corners of the frame's outline: top left, top right, bottom right, bottom left (all four at
  // the location when the text is empty).
  void getBoundingPoints(OdGePoint3dArray& points) const;

  bool isAnnotative() const { return m_annotative; }
  void setAnnotative(bool annotative);

  // A mirror keeps the frame readable, in the image of its box; any other transform turns it as it
  // turns everything.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The frame's lines and one text per box.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir,
                      OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  OdString m_text;
  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  bool m_annotative = false;

  OdArray<OdDbEntityPtr> pieces() const;
  void keepReadable(const OdGePoint3dArray& box, const OdGeMatrix3d& xform, double above);
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
