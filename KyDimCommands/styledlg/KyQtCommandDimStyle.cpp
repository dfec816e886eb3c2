/*
 * Runs the dimension style manager, or the command-line command in its place, and afterwards moves
 * objects from parent styles onto the matching sub-styles. Execute picks the way in, keeps the
 * last editor page in m_lastModifyPage for the next run and then calls applySubStyles, which
 * collects the style names and the users of each style before it changes an object.
 */
#include "KyQtCommandDimStyle.h"
#include "KyCommandDimStyle.h"
#include "KyDimDlgDimStyleShared.h"
#include "KyDimMemberTable.h"
#include "KyDimSubStyles.h"
#include "KyDlgDimStyleManager.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KySystemServices.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyledEntity.h"
#include "DbDimStyleTable.h"
#include <QCoreApplication>
#include <map>
#include <memory>

namespace {

const char* const kContext = "CKyQtCommandDimStyle";
// Qt looks a translation up by context, source text and this comment together, so changing its
// wording loses the translation of the local name.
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
  // A running script goes to the command line at once, a macro only when the context does not
  // allow dialogs. The context cannot be null here: without one there is no database, and Execute
  // has already returned.
  if ((flags & CKyDatabase::kScriptActiveFlag) ||
      ((flags & CKyDatabase::kMacroActiveFlag) && context->IsDialogAllowed() == 0)) {
    OdStaticRxObject<CKyCommandDimStyle> commandLine;
    return commandLine.Execute(context);
  }
  // The manager goes on every way out, and with it its temporary records.
  std::unique_ptr<CKyDlgDimStyleManager> manager(new CKyDlgDimStyleManager(database, io, m_lastModifyPage, mainWindow()));
  manager->exec();
  m_lastModifyPage = manager->getLastModifyPage();
  // Runs however the manager was closed, as the result of exec is not looked at.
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
  for (const auto& entry : names) {
    const int kind = KyDimSubStyles::kindOfName(entry.first);
    // A name without a kind is a whole style and has nothing to move onto. Further down, a
    // sub-style whose parent cannot be opened is passed over too.
    if (kind == KyDimSubStyles::kNoKind) continue;
    const OdDbObjectId parent = KyDimSubStyles::findParent(database, entry.first);
    OdDbDimStyleTableRecordPtr parentRecord = odOpen<OdDbDimStyleTableRecord>(parent);
    if (parentRecord.isNull()) continue;
    OdDbObjectIdArray reactors = parentRecord->getPersistentReactors();
    // An object can be both a reactor and a found user, so the test keeps it from being listed
    // twice.
    for (const OdDbObjectId& id : users[parent])
      if (!reactors.contains(id)) reactors.push_back(id);
    for (const OdDbObjectId& id : reactors) {
      OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
      // In the pass for a sub-style of kind 2, say, an object of kind 3 stays open for read and
      // keeps its style; it moves only if the parent also has a sub-style of kind 3.
      if (KyDimSubStyles::kindOf(object.get()) != kind) continue;
      object->upgradeOpen();
      KyDimSubStyles::setStyleOf(object.get(), entry.second);
      object->downgradeOpen();
    }
  }
}
