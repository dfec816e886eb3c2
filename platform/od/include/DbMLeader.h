#pragma once
// Multileader: leaders, each with a landing (dogleg) towards the content and any number of leader
// lines, each a chain of vertices from its arrowhead (the first vertex) to its landing end (the
// last vertex), and one content: a multiline text, a block with attribute values, or a tolerance
// frame. Leaders and leader lines are named by indexes given out when they are added: indexes grow
// from 0 and are not reused after removal, so an index stays the name of one line for the
// multileader's whole life (association records keep one flag bit per line index).
//
// Properties come from the multileader style unless the multileader overrides them: a setter sets
// the property's override, setOverride(type, false) gives it back to the style. A multileader without
// a style (never given the drawing's defaults) uses its own values, which draw lines only.
//
// updateLayout() re-lays the multileader out: each leader's landing end goes to where its landing
// meets the content, on the side its lines come from. Graphics markers: arrowhead of line i: i + 1;
// line i: 5001 + i; landing of leader j: 10001 + j; the content: 15001.
#include "CmColor.h"
#include "DbEntity.h"
#include "DbMLeaderStyle.h"
#include "DbMText.h"
#include "Ge/GePlane.h"
#include "Ge/GePoint3dArray.h"
#include "Ge/GeScale3d.h"
#include <map>

class OdDbFcf;
class OdDbAttribute;

class ODA_EXPORT OdDbMLeader : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbMLeader);
  OdDbMLeader();

  enum PropertyOverrideType {
    kLeaderLineType = 0, kLeaderLineColor = 1, kLeaderLineTypeId = 2, kLeaderLineWeight = 3, kEnableLanding = 4,
    kLandingGap = 5, kEnableDogleg = 6, kDoglegLength = 7, kArrowSymbolId = 8, kArrowSize = 9, kContentType = 10,
    kTextStyleId = 11, kTextLeftAttachmentType = 12, kTextAngleType = 13, kTextAlignmentType = 14, kTextColor = 15,
    kTextHeight = 16, kEnableFrameText = 17, kDefaultMText = 18, kBlockId = 19, kBlockColor = 20, kBlockScale = 21,
    kBlockRotation = 22, kBlockConnectionType = 23, kScale = 24, kTextRightAttachmentType = 25,
    kTextSwitchAlignmentType = 26, kTextAttachmentDirection = 27, kTextTopAttachmentType = 28,
    kTextBottomAttachmentType = 29, kOverrideCount = 30
  };
  enum { kArrowMarkerBase = 1, kLineMarkerBase = 5001, kLandingMarkerBase = 10001, kContentMarker = 15001 };

  // The style, and the drawing's current multileader style with the drawing's defaults.
  OdDbObjectId MLeaderStyle() const { return m_style; }
  void setMLeaderStyle(const OdDbObjectId& style);
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false) override;
  void setOverride(PropertyOverrideType type, bool isOverride = true);
  bool isOverride(PropertyOverrideType type) const;

  OdGeVector3d normal() const { return m_normal; }
  OdGePlane plane() const { return m_plane; }
  void setPlane(const OdGePlane& plane);

  // --- leaders and leader lines ---
  OdResult addLeader(int& leaderIndex);
  // Removes the leader with its lines.
  OdResult removeLeader(int leaderIndex);
  void getLeaderIndexes(OdIntArray& leaderIndexes) const;
  // A new leader line starting at firstVertex, on the leader whose side it lies on (a new leader on
  // the other side of the content when there is none there); its index goes to leaderLineIndex.
  OdResult addLeaderLine(const OdGePoint3d& firstVertex, int& leaderLineIndex);
  OdResult addLeaderLine(int leaderIndex, int& leaderLineIndex);
  // eInvalidIndex for an index that names no line.
  OdResult removeLeaderLine(int leaderLineIndex);
  // The indexes of every line, or of one leader's lines, in the order the lines were added.
  void getLeaderLineIndexes(OdIntArray& leaderLineIndexes) const;
  OdResult getLeaderLineIndexes(int leaderIndex, OdIntArray& leaderLineIndexes) const;
  OdResult getLeaderIndex(int leaderLineIndex, int& leaderIndex) const;
  int numLeaderLines() const { return static_cast<int>(m_lines.size()); }

  // Vertices of a line, in world coordinates; eInvalidIndex for a line or vertex that does not exist.
  OdResult numVertices(int leaderLineIndex, int& num) const;
  OdResult addFirstVertex(int leaderLineIndex, const OdGePoint3d& point);
  OdResult addLastVertex(int leaderLineIndex, const OdGePoint3d& point);
  OdResult removeFirstVertex(int leaderLineIndex);
  OdResult removeLastVertex(int leaderLineIndex);
  OdResult getVertex(int leaderLineIndex, int index, OdGePoint3d& point) const;
  OdResult setVertex(int leaderLineIndex, int index, const OdGePoint3d& point);
  OdResult getFirstVertex(int leaderLineIndex, OdGePoint3d& point) const { return getVertex(leaderLineIndex, 0, point); }
  OdResult setFirstVertex(int leaderLineIndex, const OdGePoint3d& point) { return setVertex(leaderLineIndex, 0, point); }
  OdResult getLastVertex(int leaderLineIndex, OdGePoint3d& point) const;
  OdResult setLastVertex(int leaderLineIndex, const OdGePoint3d& point);

  // --- leader line, landing and arrowhead ---
  OdDbMLeaderStyle::LeaderType leaderLineType() const;
  void setLeaderLineType(OdDbMLeaderStyle::LeaderType type);
  bool enableDogleg() const;
  void setEnableDogleg(bool on);
  double doglegLength() const;
  void setDoglegLength(double length);
  double landingGap() const;
  void setLandingGap(double gap);
  double arrowSize() const;
  void setArrowSize(double size);
  // The unit direction from a leader's landing end towards the content.
  OdResult getDoglegDirection(int leaderIndex, OdGeVector3d& direction) const;
  OdResult setDoglegDirection(int leaderIndex, const OdGeVector3d& direction);
  // Whether the landing is drawn: enabled, horizontal text attachment, longer than 1e-8, not a spline.
  bool isLandingActive() const;
  // Landing gap plus (active) landing length, divided by the annotation scale (CANNOSCALE) when the
  // style is annotative, times the scale when it is above 1e-10.
  double landingOffset() const;
  double annotationFactor() const;
  // The overall scale; values within 1e-10 of 0 (or below) draw at 1.
  double scale() const;
  void setScale(double scale);
  double effectiveScale() const;

  // --- content ---
  OdDbMLeaderStyle::ContentType contentType() const;
  void setContentType(OdDbMLeaderStyle::ContentType type);
  // A copy of the text (null when there is none); setMText keeps a copy of text (null removes it).
  OdDbMTextPtr mtext() const;
  void setMText(const OdDbMText* text);
  OdResult getTextLocation(OdGePoint3d& location) const;
  OdResult setTextLocation(const OdGePoint3d& location);
  OdDbMLeaderStyle::TextAttachmentDirection textAttachmentDirection() const;
  void setTextAttachmentDirection(OdDbMLeaderStyle::TextAttachmentDirection direction);
  OdDbMLeaderStyle::TextAttachmentType textAttachmentType(
      OdDbMLeaderStyle::LeaderDirectionType direction = OdDbMLeaderStyle::kLeftLeader) const;
  void setTextAttachmentType(OdDbMLeaderStyle::TextAttachmentType type,
                             OdDbMLeaderStyle::LeaderDirectionType direction = OdDbMLeaderStyle::kLeftLeader);
  OdDbMLeaderStyle::TextAlignmentType textAlignmentType() const;
  void setTextAlignmentType(OdDbMLeaderStyle::TextAlignmentType type);
  double textHeight() const;
  void setTextHeight(double height);
  OdDbObjectId textStyleId() const;
  void setTextStyleId(OdDbObjectId style);
  OdCmColor textColor() const;
  void setTextColor(OdCmColor color);

  OdDbObjectId blockContentId() const;
  void setBlockContentId(OdDbObjectId block);
  OdResult getBlockPosition(OdGePoint3d& position) const;
  OdResult setBlockPosition(const OdGePoint3d& position);
  OdGeScale3d blockScale() const;
  void setBlockScale(const OdGeScale3d& scale);
  // What the block content is drawn, laid out and picked at: its block scale times the overall
  // scale, as the text height, arrowheads, landing and gap are.
  OdGeScale3d drawnBlockScale() const;
  OdCmColor blockColor() const;
  void setBlockColor(OdCmColor color);
  OdDbMLeaderStyle::BlockConnectionType blockConnectionType() const;
  void setBlockConnectionType(OdDbMLeaderStyle::BlockConnectionType type);
  // The value the block content shows for an attribute definition of its block.
  OdResult setBlockAttributeValue(const OdDbObjectId& attdefId, const OdDbAttribute* attribute);
  OdResult getBlockAttributeValue(const OdDbObjectId& attdefId, OdString& value) const;
  const std::map<OdDbObjectId, OdString>& blockAttributeValues() const { return m_attributeValues; }

  OdResult getToleranceLocation(OdGePoint3d& location) const;
  OdResult setToleranceLocation(const OdGePoint3d& location);
  // The frame the host keeps as the tolerance content (a copy), and where the landing meets it:
  // 0 top, 1 middle, 2 bottom.
  void setToleranceContent(const OdDbFcf* frame, int attachment);
  OdSmartPtr<OdDbFcf> toleranceContent() const;
  int toleranceAttachment() const { return m_tolAttachment; }

  bool isAnnotative() const { return m_annotative; }
  void setAnnotative(bool annotative);

  // Moves every leader's landing end to where its landing meets the content (nothing for vertical
  // text attachment or content none) and turns each landing towards the content.
  void updateLayout();
  // Where a landing running along dogleg meets the content, a landing offset beyond its end: the
  // content's near side, at the height of the text attachment type or of the tolerance attachment
  // (the block's middle, or its base point when it connects there); the text location without content.
  OdGePoint3d connectionPoint(const OdGeVector3d& dogleg) const;

  // Brings the drawn leader lines up to date with the breaks under "ACAD_BREAKDATA" (gaps of
  // DIMBREAK at each crossing, or between the two points of a two-point break). The lines are drawn
  // from the breaks whenever they are asked for, so this only marks the multileader changed, which
  // tells the objects it breaks in turn.
  void recomputeBreakPoints();

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                         OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The distance from the nearest drawn piece, with that piece's marker.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  // Each segment of each line as a line (with the gaps of its breaks), the arrowheads, landings and
  // the content.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  struct Line {
    int leader = 0;
    OdGePoint3dArray vertices;
  };
  struct Leader {
    OdGeVector3d dogleg = OdGeVector3d::kXAxis;
  };
  struct Piece {
    OdDbEntityPtr entity;
    OdGsMarker marker;
  };
  // Every segment of every line; broken: with the gaps of the breaks cut out. A line drawn as a
  // curve is one piece, which breaks do not cut.
  OdArray<OdDbEntityPtr> segments(bool broken = true) const;
  // A spline leader's line of three or more vertices is drawn as the cubic through them; null for a
  // line drawn straight.
  OdDbEntityPtr curveOf(const Line& line) const;
  std::vector<Piece> pieces() const;
  OdDbMLeaderStylePtr style() const;
  Line* findLine(int index);
  const Line* findLine(int index) const;
  // The X axis of its plane: a block content and a new landing run along it.
  OdGeVector3d planeXAxis() const;
  // The content's box in plane coordinates of its reading direction; false without content.
  bool contentBox(OdGePoint3dArray& corners, OdGeVector3d& xDir) const;

  OdDbObjectId m_style;
  OdUInt32 m_overrides = 0;
  std::map<int, Line> m_lines;  // by index; indexes grow, so the map keeps adding order
  std::map<int, Leader> m_leaders;
  int m_nextIndex = 0;
  int m_nextLeader = 0;
  OdGePlane m_plane;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;

  OdDbMLeaderStyle::LeaderType m_leaderType = OdDbMLeaderStyle::kStraightLeader;
  bool m_dogleg = false;
  double m_doglegLength = 0.0;
  double m_landingGap = 0.0;
  double m_arrowSize = 0.0;
  double m_scale = 1.0;
  OdDbMLeaderStyle::ContentType m_contentType = OdDbMLeaderStyle::kNoneContent;
  OdDbMTextPtr m_text;
  OdGePoint3d m_textLocation;
  OdDbMLeaderStyle::TextAttachmentDirection m_attachDirection = OdDbMLeaderStyle::kAttachmentHorizontal;
  OdDbMLeaderStyle::TextAttachmentType m_attach[4] = {
      OdDbMLeaderStyle::kAttachmentMiddleOfTop, OdDbMLeaderStyle::kAttachmentMiddleOfTop,
      OdDbMLeaderStyle::kAttachmentCenter, OdDbMLeaderStyle::kAttachmentCenter};
  OdDbMLeaderStyle::TextAlignmentType m_alignment = OdDbMLeaderStyle::kLeftAlignment;
  double m_textHeight = 0.18;
  OdDbObjectId m_textStyle;
  OdCmColor m_textColor;
  OdDbObjectId m_block;
  OdGePoint3d m_blockPosition;
  OdGeScale3d m_blockScale{1.0, 1.0, 1.0};
  OdCmColor m_blockColor;
  OdDbMLeaderStyle::BlockConnectionType m_blockConnection = OdDbMLeaderStyle::kConnectExtents;
  std::map<OdDbObjectId, OdString> m_attributeValues;
  OdGePoint3d m_toleranceLocation;
  OdSmartPtr<OdDbFcf> m_tolerance;
  int m_tolAttachment = 1;
  bool m_annotative = false;
};
typedef OdSmartPtr<OdDbMLeader> OdDbMLeaderPtr;
