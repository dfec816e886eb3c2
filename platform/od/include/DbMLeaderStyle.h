#pragma once
// Multileader style: the defaults of the multileaders that name it. The styles of a drawing live in
// the named-objects dictionary under "ACAD_MLEADERSTYLE" (OdDbDatabase::getMLeaderStyleDictionaryId),
// which holds "Standard" from its first use; CMLEADERSTYLE names the current one.
#include "CmColor.h"
#include "DbObject.h"
#include "DbMText.h"

class ODA_EXPORT OdDbMLeaderStyle : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbMLeaderStyle);
  OdDbMLeaderStyle();

  // With an int underneath: a remembered value out of the list is still a value, for its reader to refuse.
  enum LeaderType : int { kInVisibleLeader = 0, kStraightLeader = 1, kSplineLeader = 2 };
  enum ContentType : int { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2, kToleranceContent = 3 };
  // Steps of 15 degrees that a segment angle is held to; 0 leaves it free.
  enum SegmentAngleType { kAny = 0, k15 = 1, k30 = 2, k45 = 3, k60 = 4, k90 = 6, kHorz = 12 };
  enum TextAttachmentDirection { kAttachmentHorizontal = 0, kAttachmentVertical = 1 };
  enum TextAttachmentType {
    kAttachmentTopOfTop = 0, kAttachmentMiddleOfTop = 1, kAttachmentMiddle = 2, kAttachmentMiddleOfBottom = 3,
    kAttachmentBottomOfBottom = 4, kAttachmentBottomLine = 5, kAttachmentBottomOfTopLine = 6,
    kAttachmentBottomOfTop = 7, kAttachmentAllLine = 8, kAttachmentCenter = 9, kAttachmentLinedCenter = 10
  };
  enum LeaderDirectionType { kUnknownLeader = 0, kLeftLeader = 1, kRightLeader = 2, kTopLeader = 3, kBottomLeader = 4 };
  enum TextAlignmentType { kLeftAlignment = 0, kCenterAlignment = 1, kRightAlignment = 2 };
  enum BlockConnectionType { kConnectExtents = 0, kConnectBase = 1 };

  // The name it is filed under (kept with the style, so a copy keeps it).
  OdString getName() const { return m_name; }
  void setName(const OdString& name);
  OdString description() const { return m_description; }
  void setDescription(const OdString& text);

  LeaderType leaderLineType() const { return m_leaderType; }
  void setLeaderLineType(LeaderType type);
  ContentType contentType() const { return m_contentType; }
  void setContentType(ContentType type);
  // The most vertices a leader line has, arrowhead and landing end included; 0 = no limit.
  int maxLeaderSegmentsPoints() const { return m_maxPoints; }
  void setMaxLeaderSegmentsPoints(int points);
  SegmentAngleType firstSegmentAngleConstraint() const { return m_firstAngle; }
  void setFirstSegmentAngleConstraint(SegmentAngleType angle);
  SegmentAngleType secondSegmentAngleConstraint() const { return m_secondAngle; }
  void setSecondSegmentAngleConstraint(SegmentAngleType angle);
  bool enableDogleg() const { return m_dogleg; }
  void setEnableDogleg(bool on);
  double doglegLength() const { return m_doglegLength; }
  void setDoglegLength(double length);
  double landingGap() const { return m_landingGap; }
  void setLandingGap(double gap);
  double arrowSize() const { return m_arrowSize; }
  void setArrowSize(double size);
  OdCmColor leaderLineColor() const { return m_lineColor; }
  void setLeaderLineColor(const OdCmColor& color);

  TextAttachmentDirection textAttachmentDirection() const { return m_attachDirection; }
  void setTextAttachmentDirection(TextAttachmentDirection direction);
  // The attachment of the text on the side the leader comes from (left, right, top or bottom).
  TextAttachmentType textAttachmentType(LeaderDirectionType direction = kLeftLeader) const;
  void setTextAttachmentType(TextAttachmentType type, LeaderDirectionType direction = kLeftLeader);
  TextAlignmentType textAlignmentType() const { return m_alignment; }
  void setTextAlignmentType(TextAlignmentType type);
  OdCmColor textColor() const { return m_textColor; }
  void setTextColor(const OdCmColor& color);
  OdDbObjectId textStyleId() const { return m_textStyle; }
  void setTextStyleId(const OdDbObjectId& style);
  double textHeight() const { return m_textHeight; }
  void setTextHeight(double height);
  // The text new multileaders start with (empty contents: none).
  OdDbMTextPtr defaultMText() const;
  void setDefaultMText(const OdDbMText* text);

  OdDbObjectId blockId() const { return m_block; }
  void setBlockId(const OdDbObjectId& block);
  OdCmColor blockColor() const { return m_blockColor; }
  void setBlockColor(const OdCmColor& color);
  BlockConnectionType blockConnectionType() const { return m_blockConnection; }
  void setBlockConnectionType(BlockConnectionType type);

  // The overall scale of the multileaders of the style (sizes of landing, arrowhead and text).
  double scale() const { return m_scale; }
  void setScale(double scale);
  bool annotative() const { return m_annotative; }
  void setAnnotative(bool on);

  void copyFrom(const OdRxObject* other) override;
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  OdString m_name;
  OdString m_description;
  LeaderType m_leaderType = kStraightLeader;
  ContentType m_contentType = kMTextContent;
  int m_maxPoints = 2;
  SegmentAngleType m_firstAngle = kAny;
  SegmentAngleType m_secondAngle = kAny;
  bool m_dogleg = true;
  double m_doglegLength = 0.36;
  double m_landingGap = 0.09;
  double m_arrowSize = 0.18;
  OdCmColor m_lineColor;
  TextAttachmentDirection m_attachDirection = kAttachmentHorizontal;
  TextAttachmentType m_attachLeft = kAttachmentMiddleOfTop;
  TextAttachmentType m_attachRight = kAttachmentMiddleOfTop;
  TextAttachmentType m_attachTop = kAttachmentCenter;
  TextAttachmentType m_attachBottom = kAttachmentCenter;
  TextAlignmentType m_alignment = kLeftAlignment;
  OdCmColor m_textColor;
  OdDbObjectId m_textStyle;
  double m_textHeight = 0.18;
  OdString m_defaultText;
  OdDbObjectId m_block;
  OdCmColor m_blockColor;
  BlockConnectionType m_blockConnection = kConnectExtents;
  double m_scale = 1.0;
  bool m_annotative = false;
};
typedef OdSmartPtr<OdDbMLeaderStyle> OdDbMLeaderStylePtr;
