#pragma once
// "Add DimensionStyle": the name of a new style, the style it starts from and what it applies to
// (the whole style, or one kind of dimension: a sub-style of the based-on style). "Next >>" adds the
// new record as a copy of the based-on style and opens the style editor on it; Cancel in the editor
// takes the new record away again. The based-on style is only read.
#include "KyDimDlgDimStyleShared.h"
#include "KyDimMemberTable.h"
#include "KyQtWidgets.h"
#include "DbDatabase.h"
#include "ui_KyDlgDimStyleNew.h"
#include <QStringList>

class CKyUserIO;

class CKyDlgDimStyleNew : public CKyDialog, public CKyDimDlgDimStyleShared {
  Q_OBJECT
public:
  CKyDlgDimStyleNew(OdSmartPtr<OdDbDatabase> database, CKyUserIO* userIO,
                    std::vector<CKyDimStyleRecordInformation*> styles, QWidget* parent);
  ~CKyDlgDimStyleNew() override;
  int GetHelpId() const override { return kyDimMemberRowOf<CKyQtCommandDimStyle>().helpTopic; }

  static QStringList extractStyleNames(std::vector<CKyDimStyleRecordInformation*> styles);
  QString createNewStyleName(QStringList names) const;
  SubType getCurrentSubType() const;
  QString getCurrentInternalStyleName() const;

private slots:
  void on_styleNameLE_textChanged(const QString&);
  void on_startWithCB_currentIndexChanged(const QString&);
  void on_useForCB_currentIndexChanged(int index);
  void on_continueButton_clicked();

private:
  // Reached through the connections the constructor makes to the button box's buttons; kept out of
  // the meta-object so that connection by name, finding no control of these names, does not warn.
  void on_cancelButton_clicked();
  void on_helpButton_clicked();
  void warn(const QString& text);
  OdDbObjectId addCopy(const OdDbObjectId& basedOnId, const QString& name);
  // The editor's result on the new record; a failure takes the record away before it goes on.
  int editNewStyle(const OdDbObjectId& created);
  static void eraseStyle(const OdDbObjectId& id);
  void showName(const QString& text);
  CKyDimStyleRecordInformation* basedOnEntry() const;

  Ui_CKyDlgDimStyleNew ui;
  CKyUserIO* m_userIO;
  bool m_nameEdited = false;
  bool m_showingName = false;
  OdSmartPtr<OdDbDatabase> m_database;
  std::vector<CKyDimStyleRecordInformation*> m_styles;
  QStringList m_styleNames;
};
