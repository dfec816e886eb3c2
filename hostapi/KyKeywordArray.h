#pragma once
// Ordered keyword pairs: the global form ("_Angle", the one the command tests) and the display form
// ("Angle", translated, shown in the prompt; its capital letters are the abbreviation).
#include "CKyString.h"
#include <utility>
#include <vector>

struct CKyKeyword {
  CKyString global;
  CKyString local;
};

class KYHOST_EXPORT CKyKeywordArray {
public:
  CKyKeywordArray() = default;

  void push_back(const CKyString& global, const CKyString& local) { m_items.push_back({global, local}); }
  void push_back(const std::pair<CKyString, CKyString>& pair) { m_items.push_back({pair.first, pair.second}); }
  void push_back(const CKyKeyword& k) { m_items.push_back(k); }
  void insertAt(int i, const CKyString& global, const CKyString& local);
  void setAt(int i, const CKyString& global, const CKyString& local);
  void removeAt(int i);
  void clear() { m_items.clear(); }

  int size() const { return static_cast<int>(m_items.size()); }
  int length() const { return size(); }
  bool isEmpty() const { return m_items.empty(); }
  // Throws OdError_InvalidIndex outside 0..size()-1.
  const CKyKeyword& at(int i) const;
  const CKyKeyword& operator[](int i) const { return at(i); }
  const CKyString& GetGlobal(int i) const { return at(i).global; }
  const CKyString& GetLocal(int i) const { return at(i).local; }
  // Index of the pair whose global form equals name without regard to case, or -1.
  int findGlobal(const CKyString& name) const;

  std::vector<CKyKeyword>::const_iterator begin() const { return m_items.begin(); }
  std::vector<CKyKeyword>::const_iterator end() const { return m_items.end(); }

private:
  std::vector<CKyKeyword> m_items;
};
