#pragma once
// Multi-line text with formatting codes.
//
// Layout follows the text model of the stand-in (no fonts): a character is 0.6 x its height wide
// (times the width factor in force), a line stands 1.0 x its height above its baseline and 0.2 x
// height below it, and baselines are the line-spacing factor x 5/3 x text height apart. A width of
// 0 never wraps; a positive width wraps at blanks (a longer word stays whole on its own line).
#include "CmColor.h"
#include "DbText.h"
#include "Ge/GePoint3dArray.h"

class OdDbMText;
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;

namespace OdDb {
enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };
}

class ODA_EXPORT OdDbMText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbMText);
  OdDbMText();

  // Where the location sits on the text's box: row (top, middle, bottom) by column (left, centre, right).
  enum AttachmentPoint {
    kTopLeft = 1, kTopCenter = 2, kTopRight = 3,
    kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
    kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
  };

  // Codes of the contents.
  static const OdChar* paragraphBreak() { return L"\\P"; }
  static const OdChar* lineBreak() { return L"\\P"; }
  static const OdChar* nonBreakSpace() { return L"\\~"; }

  OdGePoint3d location() const { return m_location; }
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d normal() const { return m_normal; }
  // Keeps the direction in the new plane; throws OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);
  // Unit reading direction, in the text's plane.
  OdGeVector3d direction() const { return m_direction; }
  // Projected into the text's plane; throws OdError(eInvalidInput) for a vector normal to it.
  void setDirection(const OdGeVector3d& direction);
  // Angle of the direction from the X axis of the plane (arbitrary-axis frame of the normal).
  double rotation() const;
  void setRotation(double angle);

  AttachmentPoint attachment() const { return m_attachment; }
  // Throws OdError(eInvalidInput) outside 1..9.
  void setAttachment(AttachmentPoint attachment);
  // The column of the attachment (left, centre, right); setting it keeps the row.
  OdDb::TextHorzMode horizontalMode() const;
  void setHorizontalMode(OdDb::TextHorzMode mode);
  // The row of the attachment (top, middle, bottom; baseline counts as bottom); setting it keeps the column.
  OdDb::TextVertMode verticalMode() const;
  void setVerticalMode(OdDb::TextVertMode mode);

  // Wrapping width; 0 means no wrapping. Throws OdError(eInvalidInput) when negative.
  double width() const { return m_width; }
  void setWidth(double width);
  // Defined height of the text's column (0 when none was given); the layout does not use it.
  double height() const { return m_height; }
  void setHeight(double height);
  // Throws OdError(eInvalidInput) for a height that is not positive.
  double textHeight() const { return m_textHeight; }
  void setTextHeight(double height);
  OdDbObjectId textStyle() const { return m_style; }
  void setTextStyle(const OdDbObjectId& style);

  OdString contents() const { return m_contents; }
  void setContents(const OdString& contents);
  // The contents without formatting codes; paragraphs separated by "\n".
  OdString text() const;

  OdDb::LineSpacingStyle lineSpacingStyle() const { return m_spacingStyle; }
  void setLineSpacingStyle(OdDb::LineSpacingStyle style);
  // 0.25 to 4; throws OdError(eInvalidInput) outside.
  double lineSpacingFactor() const { return m_spacingFactor; }
  void setLineSpacingFactor(double factor);

  // Background mask: drawn behind the text over its box grown by (scale factor - 1) x text height
  // on every side.
  bool backgroundFillOn() const { return m_fillOn; }
  void setBackgroundFill(bool on);
  OdCmColor getBackgroundFillColor() const { return m_fillColor; }
  void setBackgroundFillColor(const OdCmColor& color);
  // The mask in the background colour of the view it is shown in, instead of its fill colour. It
  // is drawn as a filled polygon whose colour method is kNone: a colour of its own it has not.
  bool useBackgroundColorOn() const { return m_fillBackground; }
  void setUseBackgroundColor(bool on);
  // 1 to 5; throws OdError(eInvalidInput) outside.
  double getBackgroundScaleFactor() const { return m_fillScale; }
  void setBackgroundScaleFactor(double factor);

  // Measures of the laid-out text: the widest line, the top of the first line to the bottom of the
  // last one's descent, and the descent below the last baseline. Empty contents have no lines.
  double actualWidth() const;
  double actualHeight(OdGiWorldDraw* wd = nullptr) const;
  double descent() const;
  // Corners of the text's box (as wide as the wrapping width or the widest line, whichever is more;
  // as tall as the actual height), in world coordinates: top left, top right, bottom left, bottom right.
  void getBoundingPoints(OdGePoint3dArray& points) const;

  // Style from TEXTSTYLE, text height from the style's fixed height or else TEXTSIZE.
  // Extents and picks cover the characters: the widest line set in the attachment's column, the
  // actual height; empty contents have no extents and cannot be picked.
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false) override;
  // The text keeps its reading frame: the matrix's scale along the direction scales the width, the
  // scale across it the heights; a mirror turns the text's normal over.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // One OdDbText per laid-out line, at its place, with the text's properties.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // Insertion and node: the location.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

protected:
  bool digestOwnContents(OdDbContentDigest& digest) const override;

private:
  OdGeVector3d upVector() const { return m_normal.crossProduct(m_direction); }

  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  AttachmentPoint m_attachment = kTopLeft;
  double m_width = 0.0;
  double m_height = 0.0;
  double m_textHeight = 1.0;
  OdDbObjectId m_style;
  OdString m_contents;
  OdDb::LineSpacingStyle m_spacingStyle = OdDb::kAtLeast;
  double m_spacingFactor = 1.0;
  bool m_fillOn = false;
  OdCmColor m_fillColor;
  double m_fillScale = 1.5;
  bool m_fillBackground = false;
};
