#pragma once
// Single-line text.
//
// There are no fonts: a character is 0.6 x height x width factor wide, a line stands 1.0 x height
// above its baseline and 0.2 x height below it.
#include "DbEntity.h"

namespace OdDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace OdDb

class OdDbText;
typedef OdSmartPtr<OdDbText> OdDbTextPtr;

class ODA_EXPORT OdDbText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbText);
  OdDbText();

  // The start of the baseline. With a justification other than left/baseline the alignment point
  // places the text and the position follows from it; setPosition then moves the whole text so that
  // its baseline starts there. Aligned and fit text runs from the position to the alignment point.
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  // The justification point; the position itself for left/baseline text.
  OdGePoint3d alignmentPoint() const;
  void setAlignmentPoint(const OdGePoint3d& point);
  bool isDefaultAlignment() const;
  OdDb::TextHorzMode horizontalMode() const { return m_horzMode; }
  void setHorizontalMode(OdDb::TextHorzMode mode);
  OdDb::TextVertMode verticalMode() const { return m_vertMode; }
  void setVerticalMode(OdDb::TextVertMode mode);
  // Recomputes the position from the alignment point (done by every setter already).
  void adjustAlignment(OdDbDatabase* db = nullptr);

  OdGeVector3d normal() const { return m_normal; }
  // Throws OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);
  // Angle of the baseline from the X axis of the text's plane (arbitrary-axis frame of the normal).
  double rotation() const { return m_rotation; }
  void setRotation(double angle);
  // Text height; throws OdError(eInvalidInput) for a height that is not positive.
  double height() const { return m_height; }
  void setHeight(double height);
  double widthFactor() const { return m_widthFactor; }
  void setWidthFactor(double factor);
  double oblique() const { return m_oblique; }
  void setOblique(double angle);
  OdString textString() const { return m_text; }
  void setTextString(const OdString& text);
  OdDbObjectId textStyle() const { return m_style; }
  void setTextStyle(const OdDbObjectId& style);

  // The text's own frame: origin at the position, X along the baseline, Z the normal.
  OdGeMatrix3d textToWorld() const;
  // Corners of the text's box (baseline start raised by the descent below it), in world coordinates:
  // bottom left, bottom right, top right, top left.
  void getBoundingPoints(OdGePoint3dArray& points) const;

  // Style from TEXTSTYLE, height from the style's fixed height or else TEXTSIZE.
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false) override;
  // A mirror keeps the text readable: its alignment point the image of the original's, its
  // justification swapped left for right or top for bottom, whichever reads left to right or upwards.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Insertion and node: the alignment point.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

  // Number of characters the text shows: control sequences %%d, %%c, %%p, %%nnn and %%% count as one,
  // the underline and overline toggles %%u, %%o, %%k as none.
  static int displayLength(const OdString& text);

private:
  bool isJustifiedByAlignmentPoint() const;
  bool isTwoPointFit() const;
  double baselineLength() const;
  void updatePosition();
  // After a mirror that turned the text over (imageDir the image of its reading direction).
  void keepReadable(const OdGeVector3d& imageDir);

  OdGePoint3d m_position;
  OdGePoint3d m_alignment;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_rotation = 0.0;
  double m_height = 1.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  OdString m_text;
  OdDbObjectId m_style;
  OdDb::TextHorzMode m_horzMode = OdDb::kTextLeft;
  OdDb::TextVertMode m_vertMode = OdDb::kTextBase;
};
