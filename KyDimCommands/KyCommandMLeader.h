#pragma once
// "_MULTILEADER": one multileader per run, set up from the current multileader style and drawn in
// one of three orders — arrowhead first, landing line first or content first (content first also
// makes a multileader without a leader line) — with a live preview, angle steps, a vertex limit and
// an associated arrowhead; its content a text (typed in the note editors or on the command line, or a
// text box by two corners), a block with its attribute values, or a tolerance frame. The Options
// prompt changes leader type, landing, content, vertex limit and segment angles for the run; the
// drawing order and the Options' choices are kept in the history entry "MLEADERCMDSETTINGS".
#include "KyCommandAbstractDim.h"
#include "KyCommandAbstractMLeader.h"
#include "KyMLeaderServices.h"

class CKyDatabase;

class CKyCommandMLeader : public CKyCommandAbstractMLeader, public CKyCommandMTextCommands, public CKyCommandAbstractDim {
public:
  // Where the leader meets a tolerance content.
  enum ToleranceAttachment : OdInt16 { kToleranceTop = 0, kToleranceMiddle = 1, kToleranceBottom = 2 };
  // The order a multileader is drawn in, as the history keeps it and the previews take it as their mode.
  enum DrawingOrder : int { kArrowheadFirst = 0, kLandingFirst = 1, kContentFirst = 2 };
  // The settings of one run.
  struct MLeaderSettings {
    OdDbMLeaderStyle::LeaderType leaderLineType = OdDbMLeaderStyle::kStraightLeader;
    OdDbMLeaderStyle::ContentType leaderContentType = OdDbMLeaderStyle::kMTextContent;
    int leaderNumVerts = 2;
    double leaderStartAngle = 0.0;  // radians; 0 free
    double leaderEndAngle = 0.0;
    CKyString leaderBlockName;
    bool enableLandingLine = true;
    double landingLineDist = 0.36;
    int leaderStartOption = kArrowheadFirst;  // a DrawingOrder
    ToleranceAttachment toleranceAttachment = kToleranceMiddle;
  };
  // Bits of m_changedSettings: what the Options prompt was answered for in this run.
  enum ChangedSetting { kChangedLeaderType = 1, kChangedLanding = 2, kChangedLandingLength = 4, kChangedContent = 8 };

  CKyCommandMLeader();
  ~CKyCommandMLeader() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  static void InitializeSettingsFromHistory(CKyMLeaderCmdSettings& stored, MLeaderSettings& settings);
  void SaveSettingsInHistory(MLeaderSettings settings);
  void SaveDrawOrderInHistory(MLeaderSettings settings);

  // --- drawing orders ---
  int arrowHeadFirst(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  int landingLineFirst(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  int contentFirst(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  int settingUI(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  OdSmartPtr<OdDbMLeader> getPreviewLeader(OdSmartPtr<CKyDatabase> database, OdSmartPtr<OdDbMLeader> mleader,
                                           OdGePoint3d point);

  // --- completion and content ---
  // Builds the content of a multileader drawn arrowhead or landing first and completes it. 5100 when
  // it was appended; a cancel in the content's input appends nothing and answers -5002.
  int attachContents(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader, CAssocPointInfo arrowhead);
  // Clears the overrides the run leaves to the style, appends the multileader, gives it its style's
  // annotative property and, with DIMASSOC 2, associates its arrowhead. The multileader's id.
  OdDbObjectId createMLeader(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader, CAssocPointInfo arrowhead);
  int prepareMtextAttachment(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  int prepareBlockAttachment(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  int prepareToleranceAttachment(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  void createToleranceData(OdSmartPtr<OdDbMLeader> mleader);
  // How far the content moves for the layout to keep the landing end of line 0 where the user put
  // it: to where the landing meets it a landing offset beyond that end, along the dogleg.
  static OdGeVector3d towardsLandingEnd(const OdDbMLeader* mleader);
  // Puts the block content beside the landing end of line 0, a landing offset beyond it.
  static void placeBesideLanding(OdDbMLeader* mleader);
  // The "AcDbMLeaderContent" record of a tolerance frame placed at location.
  static void writeToleranceData(OdDbMLeader* mleader, const OdDbFcf* frame, const OdGePoint3d& location,
                                 OdInt16 attachment);

  // --- text alignment ---
  // A paragraph code at the start of the text sets its horizontal mode; the text's box stays where it was.
  static void adjustMTextPosition(OdSmartPtr<OdDbMText> text, OdGeVector3d direction);
  // Lifts point along up to where a landing meets a text of that attachment type.
  static void shiftConnectionPointAttachment(OdGePoint3d& point, const OdGeVector3d& up, short type, const OdDbMText* text);
  // The corners of the part of the text's box its characters fill: top left, top right, bottom right,
  // bottom left.
  static OdGePoint3dArray getMTextExtents(OdDbMText* text);

  // The block of that name (letter case aside), erased records passed over; null when there is none.
  static OdDbObjectId findBlock(OdDbDatabase* database, const CKyString& name);

  int m_changedSettings = 0;
  MLeaderSettings m_settings;

private:
  class OptionsRun;
  friend class OptionsRun;

  CKyMLeaderCmdSettings* storedSettings() const;
  // The run's multileader, set up from the current style and the run's settings.
  OdDbMLeaderPtr newMultileader(CKyCommandContext* context);
  // The drawing orders until one has run, with the Options and the order keywords between.
  int drawingOrders(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  int runOrder(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader);
  // The drawing's multileader styles, made for a run that made no multileader, go again.
  static void takeBackStyles(CKyDatabase* db);
  // The content block the settings name; a missing one is named in a message ("Block "%1" not
  // found.") and gives the null id.
  OdDbObjectId contentBlock(OdDbDatabase* db, CKyUserIO* io) const;
  int vertexLimit() const { return m_settings.leaderNumVerts == 1 ? 2 : m_settings.leaderNumVerts; }
  // An answer to the block, tolerance and attribute input that ends the run.
  bool m_contentCancelled = false;
  // Whether the run has appended a multileader.
  bool m_madeOne = false;
};
