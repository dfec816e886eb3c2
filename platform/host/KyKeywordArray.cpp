/*
 * Bounds-checked access to an ordered list of global and local keyword pairs, with a case-blind
 * search by global name.
 */
#include "KyKeywordArray.h"
#include "OdError.h"

const CKyKeyword& CKyKeywordArray::at(int i) const {
  if (i < 0 || i >= size()) throw OdError_InvalidIndex();
  return m_items[static_cast<size_t>(i)];
}

void CKyKeywordArray::insertAt(int i, const CKyString& global, const CKyString& local) {
  // An index equal to the size is allowed and appends.
  if (i < 0 || i > size()) throw OdError_InvalidIndex();
  m_items.insert(m_items.begin() + i, CKyKeyword{global, local});
}

void CKyKeywordArray::setAt(int i, const CKyString& global, const CKyString& local) {
  // Called for its range check, which throws before anything changes.
  at(i);
  m_items[static_cast<size_t>(i)] = CKyKeyword{global, local};
}

void CKyKeywordArray::removeAt(int i) {
  at(i);
  m_items.erase(m_items.begin() + i);
}

int CKyKeywordArray::findGlobal(const CKyString& name) const {
  for (int i = 0; i < size(); ++i)
    if (m_items[static_cast<size_t>(i)].global.equalNoCase(name)) return i;
  return -1;
}
