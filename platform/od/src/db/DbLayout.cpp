/*
 * Holds a layout's name, tab order and block reference, with the block deciding whether it is the
 * model layout.
 */
#include "DbBlockTableRecord.h"
#include "DbLayout.h"
#include "DbSymbolTablesImpl.h"

using OdDbSymTab::assign;

ODRX_DEFINE_MEMBERS(OdDbLayout, OdDbObject)

OdDbLayout::OdDbLayout() = default;

void OdDbLayout::setLayoutName(const OdString& name) { assign(this, m_name, name); }
void OdDbLayout::setTabOrder(int order) { assign(this, m_tabOrder, order); }
void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& block) { assign(this, m_block, block); }

bool OdDbLayout::modelType() const {
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(m_block, OdDb::kForRead, true);
  // The answer comes from the block's name, ignoring case, and not from the layout's own name. A
  // block that does not open gives false.
  return !block.isNull() && block->getName().iCompare(OdDbBlockTableRecord::modelSpaceStr()) == 0;
}

void OdDbLayout::copyFrom(const OdRxObject* other) {
  OdDbObject::copyFrom(other);
  // The block id is copied unchanged; translateIds() later redirects it to the block's copy.
  if (auto src = dynamic_cast<const OdDbLayout*>(other)) {
    m_name = src->m_name;
    m_tabOrder = src->m_tabOrder;
    m_block = src->m_block;
  }
}

void OdDbLayout::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  OdDbSymTab::translate(idMap, m_block);
}
