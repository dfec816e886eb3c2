#include "KyQtCommandDimStyle.h"
#include "KyCommandDimStyle.h"
#include "KyDimDlgDimStyleShared.h"
#include "KyDimMemberTable.h"
#include "KyDlgDimStyleManager.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KySystemServices.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyledEntity.h"
#include "DbDiametricDimension.h"
#include "DbDimStyleTable.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include <QCoreApplication>
#include <map>
#include <memory>

namespace {

const char* const kContext = "CKyQtCommandDimStyle";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";

QWidget* mainWindow() {
  CKyMainFrame* frame = GetKySystemServices()->GetMainFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

CKyQtCommandDimStyle::CKyQtCommandDimStyle() {
  SetFlags(1);
  AddFlags(kGripCommandFlag);
}

CKyQtCommandDimStyle::~CKyQtCommandDimStyle() = default;

const OdString CKyQtCommandDimStyle::globalName() const { return kyDimMemberRowOf<CKyQtCommandDimStyle>().globalName; }

const OdString CKyQtCommandDimStyle::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "OLDDIMENSIONSTYLE", kNameComment)).toOdString();
}

int CKyQtCommandDimStyle::GetHelpId() const { return kyDimMemberRowOf<CKyQtCommandDimStyle>().helpTopic; }

int CKyQtCommandDimStyle::Execute(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  OdSmartPtr<CKyDatabase> database(document ? document->GetDatabase() : nullptr);
  if (database.isNull()) return kResultError;
  CKyUserIO* io = GetKyUserIO(context);
  const OdUInt16 flags = database->GetCommandActiveFlags();
  if ((flags & CKyDatabase::kScriptActiveFlag) ||
      ((flags & CKyDatabase::kMacroActiveFlag) && context->IsDialogAllowed() == 0)) {
    OdStaticRxObject<CKyCommandDimStyle> commandLine;
    return commandLine.Execute(context);
  }
  // The manager goes on every way out, and with it its temporary records.
  std::unique_ptr<CKyDlgDimStyleManager> manager(new CKyDlgDimStyleManager(database, io, m_lastModifyPage, mainWindow()));
  manager->exec();
  m_lastModifyPage = manager->getLastModifyPage();
  applySubStyles(database.get());
  manager.reset();
  return 5100;
}

void CKyQtCommandDimStyle::applySubStyles(CKyDatabase* database) {
  std::map<QString, OdDbObjectId> names;
  OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(database->getDimStyleTableId());
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
    OdDbDimStyleTableRecordPtr rec = odOpen<OdDbDimStyleTableRecord>(it->getRecordId());
    if (!rec.isNull()) names[CKyString(rec->getName()).qstring()] = it->getRecordId();
  }
  // The drawing keeps no reactor link from a style to what uses it: the users of each style are
  // found by what they reference, in every block.
  std::map<OdDbObjectId, OdDbObjectIdArray> users;
  if (OdDbBlockTablePtr blocks = odOpen<OdDbBlockTable>(database->getBlockTableId()))
    for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(); !b->done(); b->step()) {
      OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(b->getRecordId());
      if (block.isNull()) continue;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
      {
        OdDbObjectPtr object = e->objectId().openObject();
        if (auto* styled = dynamic_cast<OdDbDimStyledEntity*>(object.get()))
          users[styled->dimensionStyle()].push_back(e->objectId());
      }
    }
  typedef CKyDimDlgDimStyleShared S;
  const std::multimap<int, OdRxClass*> kinds{
      {S::kLinear, OdDbAlignedDimension::desc()},     {S::kLinear, OdDbRotatedDimension::desc()},
      {S::kLinear, OdDbArcDimension::desc()},         {S::kAngular, OdDb3PointAngularDimension::desc()},
      {S::kAngular, OdDb2LineAngularDimension::desc()}, {S::kRadius, OdDbRadialDimension::desc()},
      {S::kRadius, OdDbRadialDimensionLarge::desc()}, {S::kDiameter, OdDbDiametricDimension::desc()},
      {S::kOrdinate, OdDbOrdinateDimension::desc()},  {S::kLeader, OdDbLeader::desc()},
      {S::kLeader, OdDbFcf::desc()}};
  for (const auto& entry : names) {
    if (!S::isSubStyleName(entry.first)) continue;
    const int kind = S::subTypeOf(entry.first);
    const auto parent = names.find(S::parentNameOf(entry.first));
    if (parent == names.end()) continue;
    OdDbDimStyleTableRecordPtr parentRecord = odOpen<OdDbDimStyleTableRecord>(parent->second);
    if (parentRecord.isNull()) continue;
    OdDbObjectIdArray reactors = parentRecord->getPersistentReactors();
    for (const OdDbObjectId& id : users[parent->second])
      if (!reactors.contains(id)) reactors.push_back(id);
    for (const OdDbObjectId& id : reactors) {
      OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
      if (object.isNull()) continue;
      bool matches = false;
      const auto range = kinds.equal_range(kind);
      for (auto k = range.first; k != range.second && !matches; ++k) matches = object->isKindOf(k->second);
      if (!matches) continue;
      // Each class is checked before it is cast.
      object->upgradeOpen();
      if (OdDbDimensionPtr dimension = OdDbDimension::cast(object.get())) dimension->setDimensionStyle(entry.second);
      else if (OdDbLeaderPtr leader = OdDbLeader::cast(object.get())) leader->setDimensionStyle(entry.second);
      else if (OdDbFcfPtr frame = OdDbFcf::cast(object.get())) frame->setDimensionStyle(entry.second);
      object->downgradeOpen();
    }
  }
}
