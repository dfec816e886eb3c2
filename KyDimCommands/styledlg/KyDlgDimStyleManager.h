#pragma once
// The dimension style manager: the drawing's styles in a tree (styles, their sub-styles, the
// "<style overrides>" entry under the active style, the styles of external references by
// reference), with a description of how the selected style differs from the active one, a preview,
// and New, Edit, Find Differences, Set Overrides and Activate, in-place renaming and a context menu.
// While it is open the drawing's overrides are mirrored in a temporary record, which goes with it.
#include "KyDatabase.h"
#include "KyDimDlgDimStyleShared.h"
#include "KyDimMemberTable.h"
#include "KyQtWidgets.h"
#include "KyStyleWidgets.h"
#include "DbDimStyleTableRecord.h"
#include "ui_KyDlgDimStyleManager.h"
#include <QTreeWidgetItem>
#include <functional>
#include <list>
#include <map>

class CKyUserIO;

class CKyStyleTreeWidgetItem : public QTreeWidgetItem {
public:
  CKyStyleTreeWidgetItem() : QTreeWidgetItem(0) {}
  ~CKyStyleTreeWidgetItem() override;
  // "%1: %2" of the parent's and the own text for a sub-style, the own text otherwise.
  QString fullName() const;

  OdDbObjectId m_id;
  bool m_isOverride = false;
  bool m_isXrefGroup = false;
  bool m_isActive = false;
  bool m_isSubStyle = false;
  CKyDimDlgDimStyleShared::SubType m_subType = CKyDimDlgDimStyleShared::kAll;
  bool m_isXrefStyle = false;
  QString m_xrefName;  // of a reference group
};

class CKyDlgDimStyleManager : public CKyDialog, public CKyDimDlgDimStyleShared {
  Q_OBJECT
public:
  CKyDlgDimStyleManager(OdSmartPtr<CKyDatabase> database, CKyUserIO* userIO, int lastModifyPage, QWidget* parent);
  ~CKyDlgDimStyleManager() override;
  int GetHelpId() const override { return kyDimMemberRowOf<CKyQtCommandDimStyle>().helpTopic; }

  int getLastModifyPage() const { return m_lastModifyPage; }
  void setLastModifyPage(int page) { m_lastModifyPage = page; }

  // The tree (rebuilt whole) and its lookups; only top-level items are found by id.
  void refreshDimensionStyles(bool inUseOnly);
  void getStyles(OdDbObjectIdArray& all, OdDbObjectIdArray& used) const;
  std::list<CKyStyleTreeWidgetItem*> getXRefItems() const;
  CKyStyleTreeWidgetItem* getItemByObjectId(const OdDbObjectId& id) const;
  CKyStyleTreeWidgetItem* getCurrentActiveItem() const;
  CKyStyleTreeWidgetItem* getSelectedItem() const;

  // Description and preview of an item.
  void updateDescriptionText(CKyStyleTreeWidgetItem* item);
  void updatePreviewBySelectedItem(CKyStyleTreeWidgetItem* item);
  void addSubTypesToMap(CKyStyleTreeWidgetItem* item, std::map<int, OdDbObjectId>* map) const;
  void updatePreview(std::map<int, OdDbObjectId> map, CKyDimDlgDimStyleShared::SubType kind);
  bool hasPreview() const { return !m_previewDatabase.isNull(); }

  // A parent's change of each variable goes into the child where the child held the old value.
  static void updateChild(OdSmartPtr<OdDbDimStyleTableRecord> oldParent, OdSmartPtr<OdDbDimStyleTableRecord> newParent,
                          OdSmartPtr<OdDbDimStyleTableRecord> child);

  // Overrides: the current dimension variables against the active style.
  bool overrideExistsInDB() const;
  void addOverrideToDB(OdSmartPtr<OdDbDimStyleTableRecord> source);
  void updateOverride();
  bool overrideItemExists() const;
  void removeOverrideFromDB();
  void discardOverrides();
  OdDbObjectId overrideRecordId() const { return m_overrideRecordId; }

  // The style list for the new-style and compare dialogs, in tree order; the caller owns the entries.
  std::vector<CKyDimStyleRecordInformation*> createDimStyleVector() const;

public slots:
  void saveToCurrentStyle();

private slots:
  void on_modifyButton_clicked();
  void on_setCurrentButton_clicked();
  void on_newButton_clicked();
  void on_overrideButton_clicked();
  void on_compareButton_clicked();
  void on_cBoxXRef_stateChanged(int state);
  void on_styleCombobox_currentIndexChanged(int index);
  void on_styleTreeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void changeRecordName(QTreeWidgetItem* item, int column);
  void displayContextMenu(const QPoint& pos);
  void renameStyle();
  void deleteStyle();

private:
  // Reached through the connections the constructor makes to the button box's buttons; kept out of
  // the meta-object so that connection by name, finding no control of these names, does not warn.
  void on_closeButton_clicked();
  void on_helpButton_clicked();
  // Runs a slot's work; a drawing error ends the work with a message instead of crossing Qt's
  // event loop.
  void guarded(const std::function<void()>& work);
  void warn(const QString& text);
  // Deletes an item taken out of the tree.
  static void dispose(QTreeWidgetItem* item);
  bool activateItem(CKyStyleTreeWidgetItem* item);
  bool deleteItem(CKyStyleTreeWidgetItem* item);
  bool renameItem(CKyStyleTreeWidgetItem* item, const QString& newName);
  void editItem(CKyStyleTreeWidgetItem* item);
  void overrideItem(CKyStyleTreeWidgetItem* item);

  Ui_CKyDlgDimStyleManager ui;
  CKyUserIO* m_userIO;
  OdSmartPtr<CKyDatabase> m_database;
  OdDbObjectId m_overrideRecordId;
  OdSmartPtr<OdDbDatabase> m_previewDatabase;
  QString m_nameBeforeEdit;
  int m_lastModifyPage;
};
