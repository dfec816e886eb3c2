/*
 * Translates between arrowhead names and the blocks that draw them. Built-in arrowheads are known
 * by upper-case names without a prefix but live in the block table with a leading underscore;
 * other names are looked up as given. builtInName decides which of the two applies, in both
 * directions.
 */
#include "DmUtil.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"

namespace {
const OdChar* const kBuiltIn[] = {
    L"CLOSEDBLANK", L"CLOSED", L"DOT",       L"ARCHTICK", L"OBLIQUE",   L"OPEN",      L"ORIGIN",
    L"ORIGIN2",     L"OPEN90", L"OPEN30",    L"DOTSMALL", L"DOTBLANK",  L"SMALL",     L"BOXBLANK",
    L"BOXFILLED",   L"DATUMBLANK", L"DATUMFILLED", L"INTEGRAL", L"NONE",
};

OdString withoutUnderscore(OdString name) {
  // Only one underscore is dropped.
  if (!name.isEmpty() && name[0] == L'_') name = name.mid(1);
  return name;
}

// The upper-case built-in name, or empty when it is none.
OdString builtInName(const OdString& name) {
  OdString upper = withoutUnderscore(name);
  upper.makeUpper();
  for (const OdChar* b : kBuiltIn)
    if (upper == b) return upper;
  return OdString();
}
}  // namespace

namespace OdDmUtil {

// A block named "_Dot" gives "DOT", while a block "MyArrow" keeps its own case. An id that does
// not open as a block gives an empty name, for which getArrowId returns a null id.
OdString arrowName(const OdDbObjectId& arrowId) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(arrowId.openObject().get());
  if (block.isNull()) return OdString();
  const OdString name = block->getName();
  const OdString builtIn = builtInName(name);
  return builtIn.isEmpty() ? withoutUnderscore(name) : builtIn;
}

bool isBuiltInArrow(const OdString& name) { return name.isEmpty() || !builtInName(name).isEmpty(); }

OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* db) {
  if (!db || name.isEmpty()) return OdDbObjectId();
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (table.isNull()) return OdDbObjectId();
  const OdString builtIn = builtInName(name);
  if (builtIn.isEmpty()) return table->getAt(name);
  // "dot", "_Dot" and "DOT" all lead to "_DOT", so a later call finds the record added by an
  // earlier one.
  const OdString blockName = OdString(L"_") + builtIn;
  OdDbObjectId id = table->getAt(blockName);
  if (!id.isNull()) return id;
  // The table is raised to write access only when a record has to be added.
  table->upgradeOpen();
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(blockName);
  return table->add(rec.get());
}

}  // namespace OdDmUtil
