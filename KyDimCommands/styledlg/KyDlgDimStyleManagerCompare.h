#pragma once
// "Find Differences in DimensionStyles": two styles of the manager's list side by side, the
// variables in which they differ (or every variable of one, when the second is the same style or
// "<none>") with a description, name and the two values; Copy puts the table on the clipboard as
// tab-separated lines. Reads the drawing only.
#include "KyDatabase.h"
#include "KyDimDlgDimStyleShared.h"
#include "KyDimMemberTable.h"
#include "KyQtWidgets.h"
#include "DbDimStyleTableRecord.h"
#include "ui_KyDlgDimStyleManagerCompare.h"
#include <list>

// One compared variable: its full name in capitals, its text in the first and in the second record.
struct CompareEntry {
  QString variable;
  QString value1;
  QString value2;
};

class CKyDlgDimStyleManagerCompare : public CKyDialog, public CKyDimDlgDimStyleShared {
  Q_OBJECT
public:
  CKyDlgDimStyleManagerCompare(OdSmartPtr<CKyDatabase> database, std::vector<CKyDimStyleRecordInformation*> styles,
                               QString compareName, QString compareWithName, QWidget* parent);
  ~CKyDlgDimStyleManagerCompare() override;
  int GetHelpId() const override { return kyDimMemberRowOf<CKyQtCommandDimStyle>().helpTopic; }

  // The variables whose texts differ, in the variables' order (all of them with showAll); empty
  // when either record is missing.
  static std::list<CompareEntry> compareDimStyleRecords(OdSmartPtr<OdDbDimStyleTableRecord> first,
                                                        OdSmartPtr<OdDbDimStyleTableRecord> second, bool showAll);
  // The description of a variable by its full name, letter case aside; empty for the five without.
  CKyString descriptionFor(CKyString variableName) const;
  static QStringList extractStyleNames(std::vector<CKyDimStyleRecordInformation*> styles);

  void setupTable(QString compareName, QString compareWithName, bool showAll);
  void compareRecords();

private slots:
  void on_cbCompare_currentIndexChanged(int);
  void on_cbCompareWith_currentIndexChanged(int);
  void on_copyButton_clicked();

private:
  // Reached through the connections the constructor makes to the button box's Close button; kept out of
  // the meta-object so that connection by name, finding no control of this name, does not warn.
  void on_closeButton_clicked();
  Ui_CKyDlgDimStyleManagerCompare ui;
  QString m_noneText;
  std::vector<CKyDimStyleRecordInformation*> m_styleInfos;
};
