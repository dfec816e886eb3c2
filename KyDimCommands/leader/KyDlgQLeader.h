#pragma once
// "Format Leaders": the quick-leader settings on two tabs, Annotations (type, note options, reuse,
// text attachment on each side) and Arrows/Lines (line type, vertex limit, angle steps, arrowhead).
// The command pushes its settings in through the setters and reads them back after OK; the dialog
// itself writes only the tab it showed (into the document's record) and DIMLDRBLK, both on OK, and
// DIMLDRBLK only when the arrowhead was changed.
#include "KyDatabase.h"
#include "KyDimMemberTable.h"
#include "KyQtWidgets.h"
#include "ui_KyDlgQLeader.h"

class QButtonGroup;

// The annotation a new quick leader gets, and whether an earlier one is reused, as the settings
// record stores them and the dialog shows them.
enum QLeaderAnnotationType : int {
  kAnnotationNote = 0,
  kAnnotationCopy = 1,
  kAnnotationTolerance = 2,
  kAnnotationBlock = 3,
  kAnnotationNone = 4
};
enum QLeaderAnnotationReuse : int { kReuseNone = 0, kReuseNext = 1, kReuseCurrent = 2 };
// Where a new note meets the leader's end, as the record stores it; the order of each column's
// buttons in the dialog.
enum QLeaderTextAttachment : int {
  kAttachTopOfTopLine = 0,
  kAttachMiddleOfTopLine = 1,
  kAttachMiddleOfText = 2,
  kAttachMiddleOfBottomLine = 3,
  kAttachBottomOfBottomLine = 4,
  kAttachUnderlineBottomLine = 5
};

// The quick-leader command's record of one document, in memory only.
struct QLEADER_COMMAND_DATA {
  int activeTab = 0;  // 0 Annotations, 1 Arrows/Lines
};

class CKyDlgQLeader : public CKyDialog {
  Q_OBJECT
public:
  CKyDlgQLeader(OdSmartPtr<CKyDatabase> db, bool canReuseCurrent, QLEADER_COMMAND_DATA& data, QWidget* parent);
  ~CKyDlgQLeader() override;
  int GetHelpId() const override { return kyDimMemberRowOf<CKyQtCommandQLeader>().helpTopic; }

  int getAnnotationType() const;
  void setAnnotationType(int type);
  int getAnnotationReuse() const;
  void setAnnotationReuse(int reuse);
  int getLeftTextPosition() const;
  void setLeftTextPosition(int position);
  int getRightTextPosition() const;
  void setRightTextPosition(int position);
  bool underlineBottomLine() const;
  void setUnderlineBottomLine(bool underline);
  int getLeaderLine() const;
  void setLeaderLine(int line);
  double getPointMaximum() const;
  void setPointMaximum(double maximum);
  bool noLimit() const;
  void setNoLimit(bool noLimit);
  bool promptForTextWidth() const;
  void setPromptForTextWidth(bool prompt);
  bool alwaysLeftJustify() const;
  void setAlwaysLeftJustify(bool left);
  bool frameText() const;
  void setFrameText(bool frame);
  int getFirstACSegment() const;
  void setFirstACSegment(int code);
  int getSecondACSegment() const;
  void setSecondACSegment(int code);

  // The angle codes of the list entries, and the entry of a code (index 0 for an unknown code).
  static int angleCodeOfIndex(int index);
  static int angleIndexOfCode(int code);

public slots:
  void on_cbArrowHead_activated(int index);
  void enableAttachmentTab(bool);
  void disableAttachmentTab(bool);
  void discardAndExit();
  void saveAndExit();

private:
  void applyNoteOptionRule();
  QList<QToolButton*> column(bool left) const;
  static int positionOf(const QList<QToolButton*>& buttons);

  Ui_CKyDlgQLeader ui;
  OdSmartPtr<CKyDatabase> m_db;
  bool m_canReuseCurrent;
  int m_lastArrowIndex = -1;
  QLEADER_COMMAND_DATA* m_data;
  QButtonGroup* m_leftGroup = nullptr;
  QButtonGroup* m_rightGroup = nullptr;
  // The arrowhead entry the dialog opened on: DIMLDRBLK is written only when the user chose another.
  int m_openingArrowIndex = -1;
  bool m_arrowChanged = false;
};
