/*
 * Lists the drawing's dimension styles in a tree and lets the user activate, modify, override,
 * rename, delete and compare them. Three things must agree: the style records, the drawing's
 * current dimension variables, and a temporary record that holds the active style's overrides so
 * that they can be shown and edited like a style. Handlers run their work through guarded, change
 * records and variables first, and then bring the tree, description and preview up to date.
 * Setting the tree's current item triggers the description and preview, so code that changes items
 * blocks the tree's signals where that must not happen.
 */
#include "KyDlgDimStyleManager.h"
#include "KyDlgDimStyleManagerCompare.h"
#include "KyDlgDimStyleModify.h"
#include "KyDlgDimStyleNew.h"
#include "KyDimStylePreview.h"
#include "KySystemServices.h"
#include "DbAuditInfo.h"
#include "DbDimStyleTable.h"
#include "OdError.h"
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// Gives null for a null id and for an object that is not a dimension style, so callers test the
// result instead of the id.
OdDbDimStyleTableRecordPtr openStyle(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
  return OdDbDimStyleTableRecord::cast(id.isNull() ? OdRxObjectPtr() : OdRxObjectPtr(id.openObject(mode).get()));
}

// The clone is separate from the record in the table, so it keeps the old values while the record
// itself is edited.
OdDbDimStyleTableRecordPtr cloneOf(const OdDbDimStyleTableRecord* record) {
  return OdDbDimStyleTableRecord::cast(record->clone().get());
}

QString nameOf(const OdDbDimStyleTableRecord* record) {
  return record ? CKyString(record->getName()).qstring() : QString();
}

QString productName() { return GetKySystemServices()->GetHostAppServices()->GetProductName().qstring(); }

// The caption rule of the preview and rename: 24 characters or more are cut to 20 and "...".
QString caption(const QString& text) { return text.size() >= 24 ? text.left(20) + QStringLiteral("...") : text; }

// The cast is unchecked: it relies on this dialog filling the tree with CKyStyleTreeWidgetItem
// objects alone. A null item stays null.
CKyStyleTreeWidgetItem* styleItem(QTreeWidgetItem* item) { return static_cast<CKyStyleTreeWidgetItem*>(item); }

// Blocks a widget's signals for one scope, whatever way it is left.
struct Blocked {
  // blockSignals returns the earlier state, and the destructor restores that state rather than
  // unblocking, so nested scopes do not end each other's block.
  explicit Blocked(QObject* o) : object(o), was(o->blockSignals(true)) {}
  ~Blocked() { object->blockSignals(was); }
  QObject* object;
  bool was;
};

// Owns the entries of a style list for one handler.
struct StyleList {
  // The entries are plain pointers from createDimStyleVector; this object deletes them when the
  // handler ends, also when an exception ends it.
  explicit StyleList(std::vector<CKyDimStyleRecordInformation*> l) : list(std::move(l)) {}
  ~StyleList() {
    for (CKyDimStyleRecordInformation* info : list) delete info;
  }
  std::vector<CKyDimStyleRecordInformation*> list;
};

}  // namespace

CKyStyleTreeWidgetItem::~CKyStyleTreeWidgetItem() = default;

// A sub-style's own text is just its kind, so the parent's text goes in front, as in "Standard:
// Linear".
QString CKyStyleTreeWidgetItem::fullName() const {
  if (m_isSubStyle && parent()) return QStringLiteral("%1: %2").arg(parent()->text(0), text(0));
  return text(0);
}

CKyDlgDimStyleManager::CKyDlgDimStyleManager(OdSmartPtr<CKyDatabase> database, CKyUserIO* userIO, int lastModifyPage,
                                             QWidget* parent)
    : CKyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_userIO(userIO),
      m_database(database),
      m_lastModifyPage(lastModifyPage) {
  // Set before the first refresh, which compares record names with it to leave the override record
  // out of the list.
  m_styleOverridesName = tr("<style overrides>");
  ui.setupUi(this);
  {
    Blocked block(ui.styleTreeWidget);
    ui.styleTreeWidget->setColumnCount(1);
    ui.styleTreeWidget->setHeaderHidden(true);
  }
  auto* validator = new CKyQtTableNameValidator(this);
  // The delegate applies the validator while a name is typed in place, so a name in the form of a
  // sub-style's is refused before it reaches changeRecordName.
  ui.styleTreeWidget->setItemDelegate(new CKyQtStringValidatingItemDelegate(validator, ui.styleTreeWidget));
  connect(ui.styleTreeWidget, &QTreeWidget::customContextMenuRequested, this, &CKyDlgDimStyleManager::displayContextMenu);
  // itemChanged is emitted for changes made by code as well as by the user. Code that sets texts
  // or flags on items already in the tree therefore blocks the signals, or it would start a
  // rename.
  connect(ui.styleTreeWidget, &QTreeWidget::itemChanged, this, &CKyDlgDimStyleManager::changeRecordName);
  connect(ui.styleTreeWidget, &QTreeWidget::itemDoubleClicked, this, &CKyDlgDimStyleManager::on_setCurrentButton_clicked);
  auto* focusTree = new QShortcut(QKeySequence(tr("Alt+S")), this);
  focusTree->setContext(Qt::WindowShortcut);
  connect(focusTree, &QShortcut::activated, ui.styleTreeWidget, [this] { ui.styleTreeWidget->setFocus(); });
  // The description field gets the window's colour as its base in all three colour groups, so that
  // it looks like a label whether the dialog is active, inactive or disabled.
  QPalette palette = ui.descLabel->palette();
  const QBrush background(palette.color(QPalette::Window), Qt::SolidPattern);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::Base, background);
  ui.descLabel->setPalette(palette);
  if (QPushButton* help = ui.buttonBox->button(QDialogButtonBox::Help))
    connect(help, &QPushButton::clicked, this, [this] { Help(); });
  if (QPushButton* close = ui.buttonBox->button(QDialogButtonBox::Close))
    connect(close, &QPushButton::clicked, this, &CKyDlgDimStyleManager::reject);
  // Runs last, because it fills the tree and selects an item, which uses the widgets and
  // connections set up above.
  guarded([this] { refreshDimensionStyles(false); });
}

// The override record exists just for this dialog and is erased with it. The drawing's own
// variables are not touched here, so the overrides themselves stay in force.
CKyDlgDimStyleManager::~CKyDlgDimStyleManager() {
  m_previewDatabase = nullptr;
  try {
    removeOverrideFromDB();
  } catch (const OdError&) {
    // A destructor throws nothing: a record that cannot be erased stays.
  }
}

// Turns an error thrown by the drawing library into a message box, since an exception must not
// pass through Qt's event handling. The work stops where it threw; steps already done are not
// undone.
void CKyDlgDimStyleManager::guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const OdError& error) {
    warn(CKyString(error.description()).qstring());
  }
}

void CKyDlgDimStyleManager::warn(const QString& text) {
  CKyMessageBox::warning(this, productName(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

// Deleting an item deletes its children too, so ids still needed must be copied out first.
void CKyDlgDimStyleManager::dispose(QTreeWidgetItem* item) { delete item; }

// ---- the tree ----

void CKyDlgDimStyleManager::getStyles(OdDbObjectIdArray& all, OdDbObjectIdArray& used) const {
  OdDbObjectIdArray ids;
  if (OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(m_database->getDimStyleTableId()))
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ids.push_back(it->getRecordId());
  // purge reduces the array it is given to the ids that nothing refers to. Removing those from a
  // full copy leaves the styles in use: with A, B and C listed and B purgeable, used becomes A and
  // C.
  all = ids;
  OdDbObjectIdArray purgeable = ids;
  m_database->purge(purgeable);
  used = ids;
  for (const OdDbObjectId& id : purgeable)
    for (unsigned i = 0; i < used.size(); ++i)
      if (used[i] == id) {
        // Removing shifts the later elements, so the inner loop stops at once; an id occurs once
        // in the table, so nothing is left to find.
        used.removeAt(i);
        break;
      }
}

std::list<CKyStyleTreeWidgetItem*> CKyDlgDimStyleManager::getXRefItems() const {
  std::list<CKyStyleTreeWidgetItem*> groups;
  for (int i = 0; i < ui.styleTreeWidget->topLevelItemCount(); ++i) {
    CKyStyleTreeWidgetItem* item = styleItem(ui.styleTreeWidget->topLevelItem(i));
    if (item->m_isXrefGroup) groups.push_back(item);
  }
  return groups;
}

// Searches the top level and not the children, so the id of a sub-style, an override or a
// reference's style gives null. Callers take that as "no item of its own".
CKyStyleTreeWidgetItem* CKyDlgDimStyleManager::getItemByObjectId(const OdDbObjectId& id) const {
  for (int i = 0; i < ui.styleTreeWidget->topLevelItemCount(); ++i) {
    CKyStyleTreeWidgetItem* item = styleItem(ui.styleTreeWidget->topLevelItem(i));
    if (item->m_id == id) return item;
  }
  return nullptr;
}

CKyStyleTreeWidgetItem* CKyDlgDimStyleManager::getCurrentActiveItem() const {
  // The active item is looked up from the drawing's current style on each call, not remembered, so
  // it stays right after the tree is rebuilt.
  const OdDbObjectId active = m_database->getDIMSTYLE();
  return active.isNull() ? nullptr : getItemByObjectId(active);
}

CKyStyleTreeWidgetItem* CKyDlgDimStyleManager::getSelectedItem() const {
  const QList<QTreeWidgetItem*> selected = ui.styleTreeWidget->selectedItems();
  return selected.isEmpty() ? nullptr : styleItem(selected.first());
}

// Rebuilds the whole tree, so item pointers held from before are invalid afterwards. Ordinary
// styles and references go in during the first pass; sub-styles wait for a second one, because the
// table may list a sub-style before its parent.
void CKyDlgDimStyleManager::refreshDimensionStyles(bool inUseOnly) {
  QTreeWidget* tree = ui.styleTreeWidget;
  const OdDbObjectId activeId = m_database->getDIMSTYLE();
  OdDbDimStyleTableRecordPtr active = openStyle(activeId);
  {
    // Blocked while clearing, so that the selection handler is not called with items that are
    // about to be destroyed.
    Blocked block(tree);
    tree->clear();
  }
  OdDbObjectIdArray all, used;
  getStyles(all, used);
  auto inUse = [&used](const OdDbObjectId& id) { return used.contains(id); };
  std::vector<OdDbObjectId> subStyles;
  for (const OdDbObjectId& id : all) {
    // The override record is shown as a child of the active style, which updateOverride takes care
    // of, and not as a style in the list.
    if (id == m_overrideRecordId) continue;
    OdDbDimStyleTableRecordPtr rec = openStyle(id);
    if (rec.isNull()) continue;
    const QString name = nameOf(rec.get());
    // An override record left from before is no style either.
    if (name == m_styleOverridesName) continue;
    // The option to hide references becomes available once a style from one is found. When it is
    // checked, these styles are left out altogether.
    if (rec->isDependent()) {
      ui.cBoxXRef->setEnabled(true);
      if (ui.cBoxXRef->isChecked()) continue;
      // A dependent name joins the reference and the style with a bar: "Plan|Standard" goes into
      // the group "Plan" as the item "Standard".
      const QStringList parts = name.split(QLatin1Char('|'));
      const QString reference = parts.value(0);
      // The reference's own group, found by its whole name.
      CKyStyleTreeWidgetItem* group = nullptr;
      for (CKyStyleTreeWidgetItem* g : getXRefItems())
        if (g->m_xrefName == reference) group = g;
      if (!group) {
        Blocked block(tree);
        group = new CKyStyleTreeWidgetItem;
        group->setText(0, tr("Reference: \"%1\"").arg(reference));
        group->setToolTip(0, group->text(0));
        // Without the selectable flag the group cannot be chosen, and its null id makes the
        // handlers ignore it should one receive it.
        group->setFlags(Qt::ItemIsEnabled);
        group->m_isXrefGroup = true;
        group->m_xrefName = reference;
        tree->addTopLevelItem(group);
        if (inUseOnly && !inUse(id)) group->setHidden(true);
      }
      auto* item = new CKyStyleTreeWidgetItem;
      item->setText(0, parts.value(1));
      item->setToolTip(0, item->text(0));
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      item->m_id = id;
      item->m_isXrefStyle = true;
      group->addChild(item);
      continue;
    }
    if (KyDimSubStyles::isChildName(name)) {
      // Put aside until all ordinary styles have items, since the parent's item is needed to hang
      // this one under.
      subStyles.push_back(id);
      continue;
    }
    Blocked block(tree);
    auto* item = new CKyStyleTreeWidgetItem;
    item->setText(0, name);
    item->setToolTip(0, name);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->m_id = id;
    item->m_isActive = id == activeId;
    tree->addTopLevelItem(item);
    if (inUseOnly && !inUse(id)) item->setHidden(true);
  }
  for (const OdDbObjectId& id : subStyles) {
    OdDbDimStyleTableRecordPtr rec = openStyle(id);
    if (rec.isNull()) continue;
    const QString name = nameOf(rec.get());
    Blocked block(tree);
    // The parent is found by the record's name and then by its top-level item. A sub-style whose
    // parent has no item is not listed.
    const OdDbObjectId parentId = KyDimSubStyles::findParent(m_database.get(), name);
    CKyStyleTreeWidgetItem* parent = parentId.isNull() ? nullptr : getItemByObjectId(parentId);
    if (!parent) continue;
    auto* item = new CKyStyleTreeWidgetItem;
    item->m_subType = static_cast<SubType>(KyDimSubStyles::kindOfName(name));
    item->setText(0, subTypeName(item->m_subType));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->m_id = id;
    item->m_isSubStyle = true;
    parent->setHidden(false);
    parent->addChild(item);
    if (inUseOnly && !inUse(id)) item->setHidden(true);
  }
  CKyStyleTreeWidgetItem* activeItem = getItemByObjectId(activeId);
  if (activeItem && overrideExistsInDB()) {
    OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
    // Reads the drawing's current variables, overrides included, into a free record.
    // addOverrideToDB stores them in the override record and has updateOverride insert its item.
    m_database->getDimstyleData(current.get());
    addOverrideToDB(current);
  }
  // A current style without an item of its own at the top (a sub-style or a reference's style) has
  // nothing to show as current.
  if (activeItem) {
    QTreeWidgetItem* current = activeItem;
    for (int i = 0; i < activeItem->childCount(); ++i)
      if (styleItem(activeItem->child(i))->m_isOverride) {
        current = activeItem->child(i);
        break;
      }
    // Signals are not blocked here on purpose: the change of current item fills the description,
    // the buttons and the preview for the new tree. An override item is preferred, since it shows
    // what the drawing really uses.
    tree->setCurrentItem(current);
  }
  tree->expandAll();
  // Falls back to the record's name when the current style has no top-level item, so that the
  // label still names it.
  ui.styleNameCurrentLabel->setText(activeItem ? activeItem->text(0) : nameOf(active.get()));
}

void CKyDlgDimStyleManager::on_styleCombobox_currentIndexChanged(int index) {
  // Index 0 lists all styles and index 1 those in use; other values, such as -1 for no selection,
  // leave the tree as it is.
  if (index == 0 || index == 1) guarded([this, index] { refreshDimensionStyles(index == 1); });
}

void CKyDlgDimStyleManager::on_cBoxXRef_stateChanged(int state) {
  if (state == Qt::PartiallyChecked) return;
  guarded([this] { refreshDimensionStyles(ui.styleCombobox->currentIndex() != 0); });
}

// ---- selection, description, preview ----

void CKyDlgDimStyleManager::on_styleTreeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*) {
  // Qt reports a null current item when the tree loses its last one.
  if (!current) return;
  CKyStyleTreeWidgetItem* item = styleItem(current);
  ui.styleNamePreviewLabel->setText(caption(item->fullName()));
  if (item->m_id.isNull()) {
    ui.modifyButton->setEnabled(false);
    ui.overrideButton->setEnabled(false);
    return;
  }
  ui.modifyButton->setEnabled(true);
  // Overrides belong to the current style, so the button is offered on the active style and on its
  // override item.
  ui.overrideButton->setEnabled(item->m_isActive || item->m_isOverride);
  // A reference's style cannot become the drawing's current style.
  ui.setCurrentButton->setEnabled(!item->m_isSubStyle && !item->m_isXrefStyle);
  guarded([this, item] {
    updateDescriptionText(item);
    updatePreviewBySelectedItem(item);
  });
}

void CKyDlgDimStyleManager::updateDescriptionText(CKyStyleTreeWidgetItem* item) {
  if (!item) return;
  CKyStyleTreeWidgetItem* activeItem = getCurrentActiveItem();
  OdDbDimStyleTableRecordPtr active = openStyle(activeItem ? activeItem->m_id : m_database->getDIMSTYLE());
  const QString activeName = nameOf(active.get());
  OdDbDimStyleTableRecordPtr record = openStyle(item->m_id);
  QString description = item->text(0);
  // An item with the active style's own name shows just that name. Others are compared with the
  // active style, and the differences are listed as in "Standard + DIMTXT = 3.5, DIMSCALE = 2".
  if (description != activeName) {
    const std::list<CompareEntry> entries = CKyDlgDimStyleManagerCompare::compareDimStyleRecords(active, record, false);
    if (!entries.empty()) {
      description = QStringLiteral("%1 + ").arg(activeName);
      for (const CompareEntry& e : entries) description += QStringLiteral("%1 = %2").arg(e.variable, e.value2) + QStringLiteral(", ");
      // Each entry ends with a comma and a space, so the second character from the end is the last
      // comma; the space after it stays.
      description.remove(description.size() - 2, 1);
    }
  }
  ui.descLabel->setText(description);
}

void CKyDlgDimStyleManager::addSubTypesToMap(CKyStyleTreeWidgetItem* item, std::map<int, OdDbObjectId>* map) const {
  if (!item || !map) return;
  // An override item has no children. The sub-styles that apply to it are those of the active
  // style above it, so the parent's children are read instead.
  QTreeWidgetItem* owner = item->m_isOverride ? item->parent() : item;
  if (!owner) return;
  for (int i = 0; i < owner->childCount(); ++i) {
    CKyStyleTreeWidgetItem* child = styleItem(owner->child(i));
    if (child->m_isSubStyle) map->insert({child->m_subType, child->m_id});
  }
}

void CKyDlgDimStyleManager::updatePreviewBySelectedItem(CKyStyleTreeWidgetItem* item) {
  if (!item || item->m_id.isNull()) return;
  std::map<int, OdDbObjectId> map;
  SubType kind = kAll;
  // A sub-style is previewed alone with the samples of its kind. A whole style goes in as kAll
  // together with its sub-styles, so that each sample can use the sub-style that applies to it.
  if (item->m_isSubStyle) {
    map[item->m_subType] = item->m_id;
    kind = item->m_subType;
  } else {
    map[kAll] = item->m_isOverride ? m_overrideRecordId : item->m_id;
    addSubTypesToMap(item, &map);
  }
  updatePreview(map, kind);
}

void CKyDlgDimStyleManager::updatePreview(std::map<int, OdDbObjectId> map, SubType kind) {
  // The member keeps the new drawing alive while the preview control shows it, because the control
  // receives a plain pointer.
  m_previewDatabase = CKyDimStylePreview::create(map, kind);
  ui.stylePreview->CreatePreview(m_previewDatabase.get(), true, true);
}

// ---- editing ----

void CKyDlgDimStyleManager::updateChild(OdSmartPtr<OdDbDimStyleTableRecord> oldParent,
                                        OdSmartPtr<OdDbDimStyleTableRecord> newParent,
                                        OdSmartPtr<OdDbDimStyleTableRecord> child) {
  // Carries an edit of a parent over to a record derived from it. All three records are needed:
  // the old parent tells which values the child had taken over, and the new parent supplies their
  // replacements.
  if (oldParent.isNull() || newParent.isNull() || child.isNull()) return;
  child->upgradeOpen();
  for (int place = 1; place <= 78; ++place) {
    const CKyString a = dimVariableText(oldParent.get(), place);
    const CKyString b = dimVariableText(newParent.get(), place);
    const CKyString c = dimVariableText(child.get(), place);
    // A value is copied when the parent changed it and the child still held the old one. If the
    // parent's text height goes from 2.5 to 3.5, a child with 2.5 gets 3.5, while a child with 1.8
    // keeps its own.
    if (a.compare(b) != 0 && a.compare(c) == 0) copyDimVariable(newParent.get(), child.get(), place);
  }
  child->downgradeOpen();
}

void CKyDlgDimStyleManager::on_modifyButton_clicked() {
  guarded([this] { editItem(getSelectedItem()); });
}

// Edits a style's record in the editor, passes the changes on to its sub-styles and override
// record, and then reloads the drawing's variables if the edited style affects them.
void CKyDlgDimStyleManager::editItem(CKyStyleTreeWidgetItem* item) {
  if (!item || item->m_id.isNull()) return;
  CKyStyleTreeWidgetItem* activeItem = getCurrentActiveItem();
  const OdDbObjectId activeId = activeItem ? activeItem->m_id : m_database->getDIMSTYLE();
  std::map<int, OdDbObjectId> subStyles;
  addSubTypesToMap(item, &subStyles);
  OdDbDimStyleTableRecordPtr record = openStyle(item->m_id);
  if (record.isNull()) return;
  // The old values are needed after the editor has changed the record, so they are cloned first.
  // The record is then released so that the editor can open it for writing.
  OdDbDimStyleTableRecordPtr snapshot = cloneOf(record.get());
  record = nullptr;
  {
    CKyDlgDimStyleModify editor(m_database, m_userIO, item->m_id, item->m_subType, subStyles, m_lastModifyPage, this);
    editor.setWindowTitle(tr("Modify DimensionStyle"));
    // Any result but acceptance leaves before the children or the drawing's variables are touched.
    if (editor.exec() != 1) return;
    m_lastModifyPage = editor.getLastPage();
  }
  if (item->childCount() > 0) {
    OdDbDimStyleTableRecordPtr edited = openStyle(item->m_id);
    for (int i = 0; i < item->childCount(); ++i) {
      CKyStyleTreeWidgetItem* child = styleItem(item->child(i));
      // The override record is updated like a sub-style: variables it overrides keep their values,
      // and the others follow the edited style.
      if (child->m_isSubStyle || child->m_isOverride) updateChild(snapshot, edited, openStyle(child->m_id));
    }
  }
  if (item->m_id == activeId && !activeItem) {
    // The current style has no item of its own (a sub-style), so its overrides have no record
    // here: the current variables take the edit where they held the style's old value and keep
    // their overrides, as an edited active style's override record does.
    OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
    m_database->getDimstyleData(current.get());
    updateChild(snapshot, openStyle(item->m_id), current);
    m_database->setDimstyleData(current.get());
  } else if (item->m_id == activeId && m_overrideRecordId.isNull()) {
    // Without overrides the variables are simply those of the style, so the edited record is
    // loaded whole.
    m_database->setDimstyleData(openStyle(item->m_id).get());
  } else if (!m_overrideRecordId.isNull() && (item->m_id == m_overrideRecordId || item->m_id == activeId)) {
    // With overrides the override record is the full picture: it was either edited directly or
    // brought up to date by updateChild above. Loading the style itself here would drop the
    // overrides.
    m_database->setDimstyleData(openStyle(m_overrideRecordId).get());
  }
  // Read now, because updateOverride may delete the item, after which it must not be used.
  const bool wasOverride = item->m_isOverride;
  updateOverride();
  // The override item may have just gone with its record: then the active style is shown.
  CKyStyleTreeWidgetItem* shown = wasOverride && m_overrideRecordId.isNull() ? getCurrentActiveItem() : item;
  if (shown) {
    updateDescriptionText(shown);
    updatePreviewBySelectedItem(shown);
  }
}

// ---- overrides and activation ----

bool CKyDlgDimStyleManager::overrideExistsInDB() const {
  // Overrides exist when the drawing's current variables differ from the record of its current
  // style. The answer comes from the drawing and does not depend on the temporary record or its
  // item.
  OdDbDimStyleTableRecordPtr active = openStyle(m_database->getDIMSTYLE());
  OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
  m_database->getDimstyleData(current.get());
  return !CKyDlgDimStyleManagerCompare::compareDimStyleRecords(active, current, false).empty();
}

void CKyDlgDimStyleManager::addOverrideToDB(OdSmartPtr<OdDbDimStyleTableRecord> source) {
  if (source.isNull()) return;
  // An override record left in the table from before is taken over rather than added twice.
  if (m_overrideRecordId.isNull())
    if (OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(m_database->getDimStyleTableId()))
      m_overrideRecordId = table->getAt(CKyString(m_styleOverridesName).toOdString());
  if (!m_overrideRecordId.isNull()) {
    OdDbDimStyleTableRecordPtr rec = openStyle(m_overrideRecordId, OdDb::kForWrite);
    rec->copyFrom(source.get());
    // copyFrom takes over the source's contents, so the reserved name is set afterwards; it is how
    // a later refresh recognises the record.
    rec->setName(CKyString(m_styleOverridesName).toOdString());
  } else {
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    rec->copyFrom(source.get());
    rec->setName(CKyString(m_styleOverridesName).toOdString());
    OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(m_database->getDimStyleTableId(), OdDb::kForWrite);
    m_overrideRecordId = table->add(rec);
  }
  // Called once the record holds the new values: it adds the item if there are overrides, or
  // removes the record again if the values equal those of the active style.
  updateOverride();
}

bool CKyDlgDimStyleManager::overrideItemExists() const {
  CKyStyleTreeWidgetItem* active = getCurrentActiveItem();
  // Looking at the first child is enough because updateOverride inserts the override item at
  // position 0, ahead of the sub-styles.
  return active && active->childCount() > 0 && styleItem(active->child(0))->m_isOverride;
}

// Brings the tree item and the temporary record in line with the drawing's variables. It reads
// m_overrideRecordId for a new item, so addOverrideToDB sets that id before calling it.
void CKyDlgDimStyleManager::updateOverride() {
  const bool exists = overrideExistsInDB();
  CKyStyleTreeWidgetItem* active = getCurrentActiveItem();
  const bool shown = overrideItemExists();
  if (exists && !shown) {
    // Without the active style's item there is nowhere to show the overrides: no record either.
    if (!active) {
      removeOverrideFromDB();
      return;
    }
    Blocked block(ui.styleTreeWidget);
    auto* item = new CKyStyleTreeWidgetItem;
    item->setText(0, m_styleOverridesName);
    item->setToolTip(0, m_styleOverridesName);
    item->m_id = m_overrideRecordId;
    item->m_isOverride = true;
    active->insertChild(0, item);
  } else if (!exists) {
    if (shown) {
      // takeChild detaches the item without freeing it, so dispose must follow. The active style
      // is then selected, as the selected item may have been the one removed.
      dispose(active->takeChild(0));
      ui.styleTreeWidget->setCurrentItem(active);
    }
    removeOverrideFromDB();
  }
}

// Resetting the id makes a second call do nothing, so this can be called wherever overrides might
// have ended.
void CKyDlgDimStyleManager::removeOverrideFromDB() {
  if (m_overrideRecordId.isNull()) return;
  if (OdDbDimStyleTableRecordPtr rec = openStyle(m_overrideRecordId, OdDb::kForWrite)) rec->erase(true);
  m_overrideRecordId = OdDbObjectId();
}

void CKyDlgDimStyleManager::discardOverrides() {
  CKyStyleTreeWidgetItem* active = getCurrentActiveItem();
  // Loading the style's record into the drawing's variables is what ends the overrides; erasing
  // the temporary record alone would leave them in force.
  if (OdDbDimStyleTableRecordPtr rec = openStyle(active ? active->m_id : m_database->getDIMSTYLE()))
    m_database->setDimstyleData(rec.get());
  removeOverrideFromDB();
}

void CKyDlgDimStyleManager::saveToCurrentStyle() {
  guarded([this] {
    CKyStyleTreeWidgetItem* active = getCurrentActiveItem();
    if (!active) return;
    OdDbDimStyleTableRecordPtr rec = openStyle(active->m_id, OdDb::kForWrite);
    if (rec.isNull()) return;
    // Writes the drawing's current variables, overrides included, into the active style's record.
    // Style and variables then agree, so the override item and its record have nothing left to
    // show and are removed.
    m_database->getDimstyleData(rec.get());
    rec->downgradeOpen();
    if (overrideItemExists()) dispose(active->takeChild(0));
    removeOverrideFromDB();
  });
}

void CKyDlgDimStyleManager::on_overrideButton_clicked() {
  guarded([this] { overrideItem(getSelectedItem()); });
}

// Uses the ordinary style editor on the record itself, then takes the result away as a clone and
// puts the record back as it was. The edit thus ends up in the drawing's variables and the
// override record, and the style is unchanged.
void CKyDlgDimStyleManager::overrideItem(CKyStyleTreeWidgetItem* item) {
  if (!item || item->m_id.isNull()) return;
  OdDbDimStyleTableRecordPtr record = openStyle(item->m_id);
  if (record.isNull()) return;
  const QString title = tr("Override Active Style: %1").arg(nameOf(record.get()));
  OdDbDimStyleTableRecordPtr snapshot = cloneOf(record.get());
  // Overrides can be made for the current style or on its existing override item; any other style
  // is refused.
  if (item->m_id != m_database->getDIMSTYLE() && !item->m_isOverride) return;
  record = nullptr;
  std::map<int, OdDbObjectId> subStyles;
  addSubTypesToMap(item, &subStyles);
  {
    CKyDlgDimStyleModify editor(m_database, m_userIO, item->m_id, item->m_subType, subStyles, m_lastModifyPage, this);
    editor.setWindowTitle(title);
    if (editor.exec() != 1) return;
    m_lastModifyPage = editor.getLastPage();
  }
  OdDbDimStyleTableRecordPtr editedRecord = openStyle(item->m_id, OdDb::kForWrite);
  // The result must be cloned before the next lines restore the record from the snapshot, or the
  // user's edit would be lost.
  OdDbDimStyleTableRecordPtr edited = cloneOf(editedRecord.get());
  const OdString name = editedRecord->getName();
  editedRecord->copyFrom(snapshot.get());
  // The name was read before copyFrom and is set again after it, so that the restored record is
  // still found under its own name.
  editedRecord->setName(name);
  editedRecord = nullptr;
  m_database->setDimstyleData(edited.get());
  const bool wasOverride = item->m_isOverride;
  // When the edited values equal those of the active style, this removes the record and its item
  // again. That is why wasOverride is read beforehand and the item is not used afterwards in that
  // case.
  addOverrideToDB(edited);
  CKyStyleTreeWidgetItem* active = getCurrentActiveItem();
  updateDescriptionText(wasOverride && m_overrideRecordId.isNull() ? active : item);
  // Shows the override record if there still is one, and the active style otherwise.
  std::map<int, OdDbObjectId> map{{kAll, !m_overrideRecordId.isNull() ? m_overrideRecordId
                                                                      : (active ? active->m_id : m_database->getDIMSTYLE())}};
  updatePreview(map, kAll);
}

void CKyDlgDimStyleManager::on_setCurrentButton_clicked() {
  guarded([this] { activateItem(getSelectedItem()); });
}

// Makes a whole style of this drawing the current one. Returns false, with nothing changed, for an
// override, a sub-style, a reference's style or when the user declines the warning.
bool CKyDlgDimStyleManager::activateItem(CKyStyleTreeWidgetItem* item) {
  if (!item || item->m_isOverride || item->m_isSubStyle || item->m_id.isNull()) return false;
  // A reference's style is no style of this drawing to make current.
  OdDbDimStyleTableRecordPtr rec = openStyle(item->m_id);
  if (rec.isNull() || rec->isDependent()) return false;
  rec = nullptr;
  CKyStyleTreeWidgetItem* active = getCurrentActiveItem();
  // A current style without an item of its own (a sub-style) shows no override item, yet the
  // drawing's overrides of it go all the same: the same warning.
  if (overrideItemExists() || (!active && overrideExistsInDB())) {
    CKyMessageBox box(QMessageBox::Warning, productName(),
                      tr("Activating this style will discard all DimStyle overrides.Do you want to continue?"),
                      QMessageBox::Cancel | QMessageBox::Discard, nullptr,
                      Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (box.exec() != QMessageBox::Discard) return false;
    // The item goes before its record, so that the tree holds no item with the id of an erased
    // record.
    if (overrideItemExists()) dispose(active->takeChild(0));
    removeOverrideFromDB();
  }
  if (active) active->m_isActive = false;
  item->m_isActive = true;
  ui.overrideButton->setEnabled(true);
  {
    OdDbAuditInfo audit;
    audit.setFixErrors(true);
    audit.setPrintDest(OdAuditInfo::kSilent);
    // The record is checked and repaired silently before the drawing starts to use it, and closed
    // again at the end of the scope.
    if (OdDbDimStyleTableRecordPtr record = openStyle(item->m_id, OdDb::kForWrite)) record->audit(&audit);
  }
  m_database->setDIMSTYLE(item->m_id);
  ui.styleNameCurrentLabel->setText(item->text(0));
  updateDescriptionText(item);
  // Loads the variables from the new current style. Values left over from the previous style would
  // otherwise count as overrides of this one.
  if (OdDbDimStyleTableRecordPtr current = openStyle(m_database->getDIMSTYLE())) m_database->setDimstyleData(current.get());
  return true;
}

// ---- new, compare ----

std::vector<CKyDimStyleRecordInformation*> CKyDlgDimStyleManager::createDimStyleVector() const {
  std::vector<CKyDimStyleRecordInformation*> list;
  auto add = [&](CKyStyleTreeWidgetItem* item, CKyStyleTreeWidgetItem* parent) {
    // Reference groups have no record and are left out, but the loop below still adds their
    // children. The caller owns the entries that are returned.
    if (item->m_id.isNull()) return;
    auto* info = new CKyDimStyleRecordInformation;
    info->m_id = item->m_id;
    info->m_isSelected = item->isSelected();
    if (!parent) {
      info->m_name = item->text(0);
    } else if (parent->m_isXrefGroup) {
      OdDbDimStyleTableRecordPtr rec = openStyle(item->m_id);
      // A reference's style is listed by its full record name. From "Plan|Standard" the part
      // before the bar becomes the parent's name, and the item's short text is kept for display.
      info->m_name = nameOf(rec.get());
      info->m_parentName = info->m_name.section(QLatin1Char('|'), 0, 0);
      info->m_displayName = item->text(0);
      info->m_isXref = true;
    } else if (item->m_isOverride) {
      info->m_name = item->text(0);
      info->m_parentName = parent->text(0);
      info->m_isOverride = true;
    } else {
      // A sub-style is listed by its full form, as in "Standard: Linear", because the kind alone
      // would be the same under several parents.
      info->m_name = item->fullName();
      info->m_parentName = parent->text(0);
      info->m_isSubStyle = item->m_isSubStyle;
    }
    list.push_back(info);
  };
  for (int i = 0; i < ui.styleTreeWidget->topLevelItemCount(); ++i) {
    CKyStyleTreeWidgetItem* top = styleItem(ui.styleTreeWidget->topLevelItem(i));
    add(top, nullptr);
    for (int c = 0; c < top->childCount(); ++c) add(styleItem(top->child(c)), top);
  }
  return list;
}

void CKyDlgDimStyleManager::on_newButton_clicked() {
  guarded([this] {
    // Declared before the dialog, which works with the entries, so that they are deleted after it
    // is gone.
    StyleList styles(createDimStyleVector());
    CKyDlgDimStyleNew dialog(OdSmartPtr<OdDbDatabase>(m_database.get()), m_userIO, styles.list, this);
    // The list is rebuilt after acceptance, with the in-use filter as the combo has it.
    if (dialog.exec() == 1) refreshDimensionStyles(ui.styleCombobox->currentIndex() != 0);
  });
}

void CKyDlgDimStyleManager::on_compareButton_clicked() {
  guarded([this] {
    CKyStyleTreeWidgetItem* item = getSelectedItem();
    if (!item) return;
    const QString activeName = nameOf(openStyle(m_database->getDIMSTYLE()).get());
    StyleList styles(createDimStyleVector());
    // A reference's style is listed by its record's full name: preselect that.
    QString compareName = item->fullName();
    if (item->m_isXrefStyle) compareName = nameOf(openStyle(item->m_id).get());
    CKyDlgDimStyleManagerCompare dialog(m_database, styles.list, compareName, activeName, this);
    dialog.exec();
  });
}

void CKyDlgDimStyleManager::on_closeButton_clicked() { accept(); }
void CKyDlgDimStyleManager::on_helpButton_clicked() {}

// ---- context menu, rename, delete ----

void CKyDlgDimStyleManager::displayContextMenu(const QPoint& pos) {
  guarded([this, pos] {
    // Empty space under the items offers no menu.
    CKyStyleTreeWidgetItem* item = styleItem(ui.styleTreeWidget->itemAt(pos));
    // Reference groups have no id, and a reference's styles cannot be changed from this drawing,
    // so neither gets a menu.
    if (!item || item->m_id.isNull()) return;
    OdDbDimStyleTableRecordPtr rec = openStyle(item->m_id);
    if (rec.isNull() || rec->isDependent()) return;
    // Released before the menu opens, since the chosen action runs inside exec and may need to
    // open the same record for writing.
    rec = nullptr;
    QMenu menu(this);
    QAction* activate = menu.addAction(tr("Activate"), this, &CKyDlgDimStyleManager::on_setCurrentButton_clicked);
    activate->setEnabled(!item->m_isSubStyle);
    menu.addAction(tr("Rename"), this, &CKyDlgDimStyleManager::renameStyle);
    menu.addAction(tr("Delete"), this, &CKyDlgDimStyleManager::deleteStyle);
    if (item->m_isOverride) menu.addAction(tr("Save to active style"), this, &CKyDlgDimStyleManager::saveToCurrentStyle);
    menu.exec(ui.styleTreeWidget->viewport()->mapToGlobal(pos));
  });
}

void CKyDlgDimStyleManager::renameStyle() {
  CKyStyleTreeWidgetItem* item = getSelectedItem();
  if (!item) return;
  {
    // Changing the flags emits itemChanged, which would start a rename before anything was typed.
    Blocked block(ui.styleTreeWidget);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
  }
  // changeRecordName puts this text back when the new name is refused.
  m_nameBeforeEdit = item->text(0);
  // Opened once the menu has closed, so that the editor keeps the focus it gets; an item whose
  // editor is open already keeps it (a second one fails).
  QTimer::singleShot(0, this, [this] {
    // The selection is read again because the item may have changed or gone by the time the timer
    // fires.
    CKyStyleTreeWidgetItem* selected = getSelectedItem();
    if (selected && !ui.styleTreeWidget->itemWidget(selected, 0)) ui.styleTreeWidget->editItem(selected, 0);
  });
}

void CKyDlgDimStyleManager::changeRecordName(QTreeWidgetItem* treeItem, int) {
  guarded([this, treeItem] {
    CKyStyleTreeWidgetItem* item = styleItem(treeItem);
    // The item is used again on failure only: a successful rename of a sub-style or an override
    // rebuilds the tree, and the old item no longer exists.
    if (!renameItem(item, item->text(0))) {
      Blocked block(ui.styleTreeWidget);
      item->setText(0, m_nameBeforeEdit);
      item->setToolTip(0, m_nameBeforeEdit);
    }
  });
}

// Renames a record after checking that the new name is free. The outcome depends on the item: a
// style takes its sub-styles along, a sub-style is listed anew under its new name, and an override
// turns into a style of its own.
bool CKyDlgDimStyleManager::renameItem(CKyStyleTreeWidgetItem* item, const QString& newName) {
  if (!item || item->m_id.isNull()) return false;
  OdDbDimStyleTableRecordPtr rec = openStyle(item->m_id);
  if (rec.isNull() || rec->isDependent()) return false;
  OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(m_database->getDimStyleTableId());
  const OdString odName = CKyString(newName).toOdString();
  if (table->has(odName)) return false;
  // A style's sub-styles follow it: every new sub-style name must be free too.
  std::vector<CKyStyleTreeWidgetItem*> children;
  if (!item->m_isSubStyle && !item->m_isOverride)
    for (int i = 0; i < item->childCount(); ++i)
      if (styleItem(item->child(i))->m_isSubStyle) {
        CKyStyleTreeWidgetItem* child = styleItem(item->child(i));
        // All derived names are checked before the first record is written, so a clash with one of
        // them leaves the style and its sub-styles under their old names.
        if (table->has(CKyString(KyDimSubStyles::childName(newName, child->m_subType)).toOdString())) return false;
        children.push_back(child);
      }
  rec->upgradeOpen();
  const QString oldName = nameOf(rec.get());
  if (rec->setName(odName) != eOk) return false;
  rec = nullptr;
  if (CKyString(oldName).equalNoCase(CKyString(ui.styleNameCurrentLabel->text()))) ui.styleNameCurrentLabel->setText(newName);
  ui.styleNamePreviewLabel->setText(caption(newName));
  updateDescriptionText(item);
  const bool inUseOnly = ui.styleCombobox->currentIndex() == 1;
  if (item->m_isSubStyle) {
    // The new name no longer ties the record to its parent, so the tree is rebuilt to give it its
    // new place.
    refreshDimensionStyles(inUseOnly);
  } else if (item->m_isOverride) {
    // The override record, already renamed, is cloned before discardOverrides erases it. The clone
    // is then added to the table as a style with the overridden values, while the active style
    // returns to its own.
    OdDbDimStyleTableRecordPtr copy = cloneOf(openStyle(m_overrideRecordId).get());
    discardOverrides();
    table->upgradeOpen();
    table->add(copy);
    table = nullptr;
    refreshDimensionStyles(inUseOnly);
  } else {
    for (CKyStyleTreeWidgetItem* child : children)
      if (OdDbDimStyleTableRecordPtr sub = openStyle(child->m_id, OdDb::kForWrite))
        sub->setName(CKyString(KyDimSubStyles::childName(newName, child->m_subType)).toOdString());
    Blocked block(ui.styleTreeWidget);
    // Takes the editable flag off again, so that a name can be edited only through the Rename
    // command.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  return true;
}

void CKyDlgDimStyleManager::deleteStyle() {
  guarded([this] { deleteItem(getSelectedItem()); });
}

// Deletes a style with its children, a single sub-style, or the overrides. Returns false for an
// item without a record and, after a message, for a style in use.
bool CKyDlgDimStyleManager::deleteItem(CKyStyleTreeWidgetItem* item) {
  if (!item || item->m_id.isNull()) return false;
  OdDbObjectIdArray all, used;
  getStyles(all, used);
  bool inUse = used.contains(item->m_id);
  // A style goes with its sub-styles: none of them may be in use either.
  if (!item->m_isSubStyle && !item->m_isOverride)
    for (int i = 0; i < item->childCount(); ++i)
      if (styleItem(item->child(i))->m_isSubStyle && used.contains(styleItem(item->child(i))->m_id)) inUse = true;
  if (inUse) {
    warn(tr("Cannot delete active style."));
    return false;
  }
  if (item->m_isOverride) {
    dispose(item->parent()->takeChild(item->parent()->indexOfChild(item)));
    // Also resets the drawing's variables to the active style, since deleting the override item
    // means giving up the overrides.
    discardOverrides();
  } else if (item->m_isSubStyle) {
    // Copied because dispose deletes the item that holds it.
    const OdDbObjectId id = item->m_id;
    dispose(item->parent()->takeChild(item->parent()->indexOfChild(item)));
    if (OdDbDimStyleTableRecordPtr rec = openStyle(id, OdDb::kForWrite)) rec->erase(true);
  } else {
    // The ids of the style and all its children are collected first, because removing the
    // top-level item destroys the children with it.
    std::vector<OdDbObjectId> ids{item->m_id};
    for (int i = 0; i < item->childCount(); ++i) ids.push_back(styleItem(item->child(i))->m_id);
    dispose(ui.styleTreeWidget->takeTopLevelItem(ui.styleTreeWidget->indexOfTopLevelItem(item)));
    for (const OdDbObjectId& id : ids)
      if (OdDbDimStyleTableRecordPtr rec = openStyle(id, OdDb::kForWrite)) rec->erase(true);
  }
  // Removing an item can move the selection, so the preview is redrawn for whatever is selected
  // now.
  if (CKyStyleTreeWidgetItem* selected = getSelectedItem()) updatePreviewBySelectedItem(selected);
  return true;
}
