#include "KyCommandDimUpd.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KyConstraintUtils.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbDimStyleTable.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimUpd";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

const int kKinds[] = {0, 2, 3, 4, 6, 7};

}  // namespace

CKyCommandDimUpd::CKyCommandDimUpd() = default;

CKyCommandDimUpd::~CKyCommandDimUpd() = default;

const OdString CKyCommandDimUpd::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimUpd>().globalName);
}

const OdString CKyCommandDimUpd::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "REBUILDDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimUpd::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimUpd>().helpTopic; }

int CKyCommandDimUpd::kindOf(const OdDbObject* object) {
  if (!object) return -1;
  const struct {
    OdRxClass* cls;
    int kind;
  } table[] = {{OdDbAlignedDimension::desc(), 0},      {OdDbRotatedDimension::desc(), 0},
               {OdDbArcDimension::desc(), 0},          {OdDb3PointAngularDimension::desc(), 2},
               {OdDb2LineAngularDimension::desc(), 2}, {OdDbRadialDimension::desc(), 4},
               {OdDbRadialDimensionLarge::desc(), 4},  {OdDbDiametricDimension::desc(), 3},
               {OdDbOrdinateDimension::desc(), 6},     {OdDbLeader::desc(), 7},
               {OdDbFcf::desc(), 7}};
  for (const auto& row : table)
    if (object->isKindOf(row.cls)) return row.kind;
  return -1;
}

std::map<int, OdDbDimStyleTableRecordPtr> CKyCommandDimUpd::childRecords(const OdDbDatabase* db,
                                                                         const CKyString& current,
                                                                         const OdDbDimStyleTableRecordPtr& values) {
  std::map<int, OdDbDimStyleTableRecordPtr> records;
  for (int kind : kKinds) records[kind] = values;
  OdDbObjectPtr tableObject = db->getDimStyleTableId().openObject(OdDb::kForRead);
  OdDbDimStyleTable* table = tableObject.isNull() ? nullptr : OdDbDimStyleTable::cast(tableObject.get()).get();
  if (!table || current.isEmpty()) return records;
  const QString parent = current.qstring();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(it->getRecordId().openObject(OdDb::kForRead).get());
    if (record.isNull()) continue;
    const QString name = CKyString(record->getName()).qstring();
    if (!name.startsWith(parent)) continue;
    const QString rest = name.mid(parent.size());
    if (!rest.startsWith(QLatin1Char('$'))) continue;
    // Only the last character counts; one that is no digit reads as 0.
    const int kind = rest.right(1).toInt(nullptr, 10);
    if (records.count(kind)) records[kind] = record;
  }
  return records;
}

void CKyCommandDimUpd::rebuild(const OdDbObjectIdArray& ids, const std::map<int, OdDbDimStyleTableRecordPtr>& records,
                               const OdDbObjectId& currentStyle) {
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    const int kind = kindOf(object.get());
    if (kind < 0) continue;
    const auto found = records.find(kind);
    if (found == records.end() || found->second.isNull()) continue;
    const OdDbDimStyleTableRecord* record = found->second.get();
    const OdDbObjectId styleId = record->objectId().isNull() ? currentStyle : record->objectId();
    // The kind table admits only styled entities: dimensions, leaders and tolerance frames.
    OdDbDimStyledEntity* styled = static_cast<OdDbDimStyledEntity*>(object.get());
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
  if (rc == kResultNone) return kResultNormal;
  if (rc != kResultNormal) return rc;
  set->ClearClassFilters();
  OdDbObjectIdArray ids = set->GetObjectIds();
  if (CKyConstraintUtils* utils = GetConstraintUtils()) ids = utils->GetConstraintFilter()->FilterObjects(ids, io, true);
  rebuild(ids, records, currentStyle);
  return kResultNormal;
}
