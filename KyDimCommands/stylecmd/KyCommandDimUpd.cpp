/*
 * Reassigns dimension styles in three steps. Execute first reads the drawing's current style and
 * current values into a scratch record, then childRecords turns them into one map from entity kind
 * to the record that kind will receive. After the selection, rebuild walks the picked ids and
 * writes the mapped record's style and values to each entity whose kind has one. The map is built
 * before the user picks, so one lookup per kind serves the whole selection.
 */
#include "KyCommandDimUpd.h"
#include "KyDimMemberTable.h"
#include "KyDimSubStyles.h"
#include "KyCommandContext.h"
#include "KyConstraintUtils.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "DbDimension.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimUpd";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

}  // namespace

CKyCommandDimUpd::CKyCommandDimUpd() = default;

CKyCommandDimUpd::~CKyCommandDimUpd() = default;

// The name comes from the member table row keyed by this class, as does the help topic in
// GetHelpId.
const OdString CKyCommandDimUpd::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimUpd>().globalName);
}

const OdString CKyCommandDimUpd::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "REBUILDDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimUpd::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimUpd>().helpTopic; }

std::map<int, OdDbDimStyleTableRecordPtr> CKyCommandDimUpd::childRecords(const OdDbDatabase* db,
                                                                         const CKyString& current,
                                                                         const OdDbDimStyleTableRecordPtr& values) {
  std::map<int, OdDbDimStyleTableRecordPtr> records;
  for (const KyDimSubStyles::KindRow& row : KyDimSubStyles::kinds()) {
    OdDbDimStyleTableRecordPtr child = OdDbDimStyleTableRecord::cast(
        KyDimSubStyles::findChild(db, current.qstring(), row.kind).openObject(OdDb::kForRead).get());
    // Kinds without a child share the one values record rather than a copy each. With only an
    // angular child, that kind maps to the child and the rest point to the same scratch record. A
    // null values leaves null entries, which rebuild skips.
    records[row.kind] = child.isNull() ? values : child;
  }
  return records;
}

void CKyCommandDimUpd::rebuild(const OdDbObjectIdArray& ids, const std::map<int, OdDbDimStyleTableRecordPtr>& records,
                               const OdDbObjectId& currentStyle) {
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    const int kind = KyDimSubStyles::kindOf(object.get());
    // This check must stay ahead of the static_cast below, which relies on the kind alone to know
    // the object's class.
    if (kind == KyDimSubStyles::kNoKind) continue;
    const auto found = records.find(kind);
    if (found == records.end() || found->second.isNull()) continue;
    const OdDbDimStyleTableRecord* record = found->second.get();
    // The scratch record was never added to a database, so its object id is null; that is what
    // tells it from a child style.
    const OdDbObjectId styleId = record->objectId().isNull() ? currentStyle : record->objectId();
    // The kinds' classes are styled entities only: dimensions, leaders and tolerance frames.
    OdDbDimStyledEntity* styled = static_cast<OdDbDimStyledEntity*>(object.get());
    // The style is assigned before the values, so the values land on an entity that already refers
    // to its new style.
    styled->setDimensionStyle(styleId);
    styled->setDimstyleData(record);
  }
}

int CKyCommandDimUpd::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = context->GetDocument();
  OdSmartPtr<CKyDatabase> db(document ? document->GetDatabase() : nullptr);
  if (db.isNull() || !set) return kResultError;

  const OdDbObjectId currentStyle = db->getDIMSTYLE();
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(values.get());
  // A current style that does not open has no name and no children; the values still apply.
  CKyString currentName;
  {
    // The inner scope releases the style record, open for read, before the prompts start.
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(currentStyle.openObject(OdDb::kForRead).get());
    if (!style.isNull()) currentName = CKyString(style->getName());
  }
  io->ShowMessage(CKyString(tr("Active DimensionStyle: %1\n").qstring().arg(currentName.qstring())));
  const std::map<int, OdDbDimStyleTableRecordPtr> records = childRecords(db.get(), currentName, values);

  set->AddClassFilter(OdDbDimension::desc());
  set->AddClassFilter(OdDbLeader::desc());
  set->AddClassFilter(OdDbFcf::desc());
  set->Clear();
  const int rc = io->SSGet(1, set.get(), CKyUserIO::kSelectionFlags, io->BuildPrompt(tr("Specify dimension(s)")),
                           CKyString(), nullptr, nullptr, 0, CKyUserIO::kPickFlags, nullptr);
  // An empty selection ends the command normally with nothing changed; other results besides
  // normal go back to the caller as they are.
  if (rc == kResultNone) return kResultNormal;
  if (rc != kResultNormal) return rc;
  set->ClearClassFilters();
  OdDbObjectIdArray ids = set->GetObjectIds();
  // Without constraint utilities the picked ids are used unfiltered.
  if (CKyConstraintUtils* utils = GetConstraintUtils()) ids = utils->GetConstraintFilter()->FilterObjects(ids, io, true);
  rebuild(ids, records, currentStyle);
  return kResultNormal;
}
