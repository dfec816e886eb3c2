#pragma once
// "_SMARTLEADER": a leader drawn from settings that the "Format Leaders" dialog edits and that each
// drawing keeps under "AcadDim" in its named-objects dictionary.
//
// A run: the start point (Settings, or Enter, opens the dialog), the vertices up to the vertex limit
// with the first two segments held to their angle steps, then the annotation the settings name (a
// note, a copy, a tolerance frame, a block reference, none, or a clone of the last annotation). The
// leader enters the drawing with its annotation only when the run succeeds: a cancel anywhere leaves
// the drawing as it was.
#include "KyCommandAbstractDim.h"
#include "KyCommandAbstractLeader.h"
#include "KyDlgQLeader.h"
#include "DbText.h"
#include <map>

class CKyDocument;

class CKyQtCommandQLeader : public CKyCommandAbstractLeader, public CKyCommandAbstractDim {
public:
  // The host command flags of the command.
  static constexpr OdInt32 kCommandFlags = 1;

  CKyQtCommandQLeader();
  ~CKyQtCommandQLeader() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // The record of db into the settings: no record gives the defaults, an entry of another kind under
  // the key changes nothing, and a setting whose code the record lacks keeps its value.
  void loadValuesFromDictionary(OdSmartPtr<CKyDatabase> db);
  // The settings into a new record of db, in place of the one stored before.
  void saveValuesToDictionary(OdSmartPtr<CKyDatabase> db);
  // Settings into the dialog (fromDialog false) or out of it after OK (true).
  void synchronizeSettings(CKyDlgQLeader* dialog, bool fromDialog);
  // A spline leader for m_leaderLine other than 0, else a straight one.
  void adjustLeader(OdSmartPtr<OdDbLeader> leader);
  // Where a new note sits beside the end of a leader, by the attachment code of the side (0 top of
  // the top line ... 5 underlined bottom line) and the direction of the last segment: its offsets
  // from the point beside the end (`besideTheEnd`, a gap past the hook line on the side away from the
  // leader).
  struct NotePlacement {
    OdDb::TextHorzMode horizontal;
    OdDb::TextVertMode vertical;
    double dx;         // along the UCS X axis: back by its width for a left-justified note left of the end
    double dy;         // along the UCS Y axis
    int dimtad;        // the leader's DIMTAD override
  };
  static NotePlacement notePlacement(int position, bool leftward, bool alwaysLeftJustify, double textHeight,
                                     double textWidth, double gap);

  // Makes the settings those of the document: each document keeps its own between runs (defaults
  // in a document the command has not run in), then its drawing's record is read over them.
  void selectDocument(CKyDocument* document);
  // Whether the command keeps settings or a dialog page for the document.
  bool remembers(const CKyDocument* document) const;

  // The record's group codes.
  enum : int {
    kCodeTextWidth = 40,
    kCodeAnnotationType = 60,
    kCodeAnnotationReuse = 61,
    kCodeRightTextPosition = 62,
    kCodeLeftTextPosition = 63,
    kCodeUnderlineBottomLine = 64,
    kCodeLeaderLine = 65,
    kCodeNoLimit = 66,
    kCodePointMaximum = 67,
    kCodePromptForTextWidth = 68,
    kCodeAlwaysLeftJustify = 69,
    kCodeFirstACSegment = 70,
    kCodeSecondACSegment = 71,
    kCodeFrameText = 72,
    kCodeLastAnnotation = 340
  };

  // The settings, in the record's terms.
  struct Settings {
    OdInt32 m_annotationType = kAnnotationNote;  // a QLeaderAnnotationType
    OdInt32 m_annotationReuse = kReuseNone;      // a QLeaderAnnotationReuse
    OdInt32 m_rightTextPosition = kAttachMiddleOfTopLine;   // a QLeaderTextAttachment, for a leader ending leftwards
    OdInt32 m_leftTextPosition = kAttachMiddleOfBottomLine; // a QLeaderTextAttachment otherwise
    OdInt32 m_leaderLine = 0;           // 0 straight, 1 spline
    OdInt32 m_firstACSegment = 0;       // angle constraint codes 0-5
    OdInt32 m_secondACSegment = 0;
    double m_textWidth = 0.0;
    OdInt32 m_pointMaximum = 3;         // vertices, the start point included
    bool m_noLimit = false;
    bool m_promptForTextWidth = true;
    bool m_alwaysLeftJustify = false;
    bool m_frameText = false;
    bool m_underlineBottomLine = false;
    OdDbObjectId m_lastAnnotationId;
  };
  Settings& settings() { return m_settings; }
  const Settings& settings() const { return m_settings; }
  QLEADER_COMMAND_DATA& commandData(CKyDocument* document) { return m_commandData[document]; }

  static constexpr const wchar_t* kRecordKey = L"AcadDim";

private:
  class Run;
  friend class Run;

  // What the command keeps for a document goes when the host closes it: a document opened later
  // at its address starts from nothing of it.
  void forgetDocument(CKyDocument* document);

  Settings m_settings;
  std::map<CKyDocument*, QLEADER_COMMAND_DATA> m_commandData;
  // The settings each document had at the end of its last run.
  std::map<CKyDocument*, Settings> m_documentSettings;
  CKyDocument* m_settingsDocument = nullptr;
  int m_closeHook = 0;
};
