#pragma once
// What the host gives the multileader commands: the remembered settings kept in the history entry
// "MLEADERCMDSETTINGS", the database extension that keeps a tolerance frame as a multileader's
// content and re-lays multileaders out, the text-box and block-insertion trackers, the attribute
// prompts of a block reference, and the empty mix-in of the text commands.
#include "CKyString.h"
#include "KyDatabase.h"
#include "KyHostExport.h"
#include "KyTracker.h"
#include "DbBlockReference.h"
#include "DbFcf.h"
#include "DbMLeader.h"
#include "DbMText.h"

class CKyCommandContext;
class CKyUserIO;

// The multileader command's settings as the history store keeps them: angles as counts of 15-degree
// steps, the rest as the command holds them.
class KYHOST_EXPORT CKyMLeaderCmdSettings : public CKyHistoryValue {
public:
  CKyMLeaderCmdSettings() = default;
  // A first value: the multileader's style's settings, drawn arrowhead first.
  CKyMLeaderCmdSettings(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  std::unique_ptr<CKyHistoryValue> Clone() const override;

  OdDbMLeaderStyle::LeaderType GetLeaderLineType() const { return m_leaderLineType; }
  void SetLeaderLineType(OdDbMLeaderStyle::LeaderType v) { m_leaderLineType = v; }
  OdDbMLeaderStyle::ContentType GetLeaderContentType() const { return m_contentType; }
  void SetLeaderContentType(OdDbMLeaderStyle::ContentType v) { m_contentType = v; }
  int GetLeaderNumVerts() const { return m_numVerts; }
  void SetLeaderNumVerts(int v) { m_numVerts = v; }
  OdDbMLeaderStyle::SegmentAngleType GetLeaderStartAngle() const { return m_startAngle; }
  void SetLeaderStartAngle(OdDbMLeaderStyle::SegmentAngleType v) { m_startAngle = v; }
  OdDbMLeaderStyle::SegmentAngleType GetLeaderEndAngle() const { return m_endAngle; }
  void SetLeaderEndAngle(OdDbMLeaderStyle::SegmentAngleType v) { m_endAngle = v; }
  CKyString GetLeaderBlockName() const { return m_blockName; }
  void SetLeaderBlockName(const CKyString& v) { m_blockName = v; }
  bool GetEnableLandingLine() const { return m_landing; }
  void SetEnableLandingLine(bool v) { m_landing = v; }
  double GetLandingLineDist() const { return m_landingDist; }
  void SetLandingLineDist(double v) { m_landingDist = v; }
  int GetLeaderStartOption() const { return m_startOption; }
  void SetLeaderStartOption(int v) { m_startOption = v; }
  short GetToleranceAttachment() const { return m_tolAttachment; }
  void SetToleranceAttachment(short v) { m_tolAttachment = v; }

private:
  OdDbMLeaderStyle::LeaderType m_leaderLineType = OdDbMLeaderStyle::kStraightLeader;
  OdDbMLeaderStyle::ContentType m_contentType = OdDbMLeaderStyle::kMTextContent;
  int m_numVerts = 2;
  OdDbMLeaderStyle::SegmentAngleType m_startAngle = OdDbMLeaderStyle::kAny;
  OdDbMLeaderStyle::SegmentAngleType m_endAngle = OdDbMLeaderStyle::kAny;
  CKyString m_blockName;
  bool m_landing = true;
  double m_landingDist = 0.36;
  int m_startOption = 0;
  short m_tolAttachment = 1;
};

// The host's extension of the drawing database for multileaders.
class KYHOST_EXPORT CKyDbExtension {
public:
  // Makes the frame (a copy) the multileader's content; attachment 0 top, 1 middle, 2 bottom.
  virtual void SetMLeaderTolerance(OdDbMLeader* mleader, OdDbFcf* frame, int attachment);
  // The frame kept as the multileader's content; null when there is none.
  virtual OdSmartPtr<OdDbFcf> GetMLeaderTolerance(OdDbMLeader* mleader);
  // Lays the multileader out again after a vertex or its content moved.
  virtual void UpdateMLeaderLayout(OdDbMLeader* mleader);
  virtual ~CKyDbExtension();
};
// The extension; null when the host has none (kyshell has one unless a test removes it).
KYHOST_EXPORT CKyDbExtension* GetKyDbExtension();
KYHOST_EXPORT void SetKyDbExtension(CKyDbExtension* extension);

// A text box's first corner: the cursor becomes the text's location.
class KYHOST_EXPORT CKyQtMTextFirstPointTracker : public CKyEdInputTracker {
public:
  CKyQtMTextFirstPointTracker(CKyEdInputTracker* inner, CKyDocument* document, OdGePoint3d& point, double textHeight,
                              OdSmartPtr<OdDbMText> text);
  void setValue(const OdGePoint3d& value) override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

private:
  OdGePoint3d& m_point;
  OdSmartPtr<OdDbMText> m_text;
};

// A text box's opposite corner, measured along the UCS axes.
class KYHOST_EXPORT CKyQtMTextCornerPointTracker : public CKyEdInputTracker {
public:
  CKyQtMTextCornerPointTracker(CKyEdInputTracker* inner, CKyDocument* document, const OdGePoint3d& reference,
                               OdGePoint3d& value, double rotation, OdSmartPtr<OdDbMText> text);
  void setValue(const OdGePoint3d& value) override;
  // The box of the two corners along the axes: its width and height, never negative.
  static void GetMTextRect(const OdGePoint3d& first, const OdGePoint3d& second, const OdGeVector3d& xAxis,
                           const OdGeVector3d& yAxis, double& width, double& height);

private:
  OdGePoint3d m_reference;
  OdGePoint3d& m_value;
  OdSmartPtr<OdDbMText> m_text;
};

// The block at the cursor while its insertion point is asked.
class KYHOST_EXPORT CKyElasticQInsertTracker : public CKyTracker {
public:
  CKyElasticQInsertTracker(CKyDocument* document, const OdDbObjectId& block, const OdGeScale3d& scale, double rotation);
  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;

private:
  OdSmartPtr<OdDbBlockReference> m_reference;
};

// Asks the value of each attribute of the reference that is not constant, in the block's order, on
// the command line ("Enter attribute value" with the definition's prompt and its value as default)
// and leaves it in the attribute. 5100 when every value was answered; -5002 cancelled (the attributes
// keep what was answered before); a failing prompt ends with its code.
KYHOST_EXPORT int AttDefHandling(OdSmartPtr<OdDbBlockReference> reference, CKyUserIO* io, bool dialog, bool ask,
                                 CKyCommandContext* context);
// Adds to a reference in a drawing one attribute per definition of its block that is not constant,
// placed by its block transform with the definition's default value.
KYHOST_EXPORT void AppendAttributesToBlockRef(OdDbBlockReference* reference, const OdDbObjectId& block);

// The host's mix-in of the text commands: no members, no operations.
class KYHOST_EXPORT CKyCommandMTextCommands {};
