/*
 * Keeps the elements in a std::vector behind a shared pointer, so copying an array copies only the
 * pointer. Const reads go straight to the vector, while writes go through buf(), which first gives
 * the array its own copy if another array holds the same one. Non-const element access counts as a
 * write even when the caller only reads. A null pointer and an empty vector both mean an empty
 * array.
 */
#pragma once
// Array of the SDK: bounds-checked (OdError_InvalidIndex), shared between copies until one is written.
#include "OdError.h"
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

template <class T, class A = void>
class OdArray {
  using Vec = std::vector<T>;

public:
  typedef unsigned int size_type;
  typedef T value_type;
  typedef T* iterator;
  typedef const T* const_iterator;

  OdArray() = default;
  // Only reserves room: OdArray(5) has size() 0, and element 0 still cannot be read.
  explicit OdArray(size_type physicalLength, int /*growLength*/ = 8) { buf().reserve(physicalLength); }
  OdArray(std::initializer_list<T> init) : m_p(std::make_shared<Vec>(init)) {}

  size_type size() const { return m_p ? static_cast<size_type>(m_p->size()) : 0; }
  size_type length() const { return size(); }
  size_type logicalLength() const { return size(); }
  size_type physicalLength() const { return m_p ? static_cast<size_type>(m_p->capacity()) : 0; }
  bool isEmpty() const { return size() == 0; }
  bool empty() const { return size() == 0; }
  int numRefs() const { return m_p ? static_cast<int>(m_p.use_count()) : 0; }

  const T& operator[](size_type i) const { check(i); return (*m_p)[i]; }
  // A shared buffer is copied here before the reference is handed out; a const array reads without
  // that copy.
  T& operator[](size_type i) { check(i); return buf()[i]; }
  const T& at(size_type i) const { return (*this)[i]; }
  T& at(size_type i) { return (*this)[i]; }
  const T& getAt(size_type i) const { return (*this)[i]; }
  OdArray& setAt(size_type i, const T& v) { (*this)[i] = v; return *this; }
  const T& first() const { return (*this)[0]; }
  T& first() { return (*this)[0]; }
  // On an empty array size() - 1 wraps to 4294967295, which fails check(), so this throws instead
  // of reading.
  const T& last() const { return (*this)[size() - 1]; }
  T& last() { return (*this)[size() - 1]; }

  // Index of the new element.
  size_type append(const T& v) { buf().push_back(v); return size() - 1; }
  iterator append() { buf().emplace_back(); return end() - 1; }
  OdArray& append(const OdArray& other) {
    if (!other.isEmpty()) {
      // The copy is taken first because other may be this array, and a vector cannot insert a
      // range of its own elements.
      Vec copy(other.begin(), other.end());
      Vec& b = buf();
      b.insert(b.end(), copy.begin(), copy.end());
    }
    return *this;
  }
  void push_back(const T& v) { buf().push_back(v); }
  void pop_back() { removeLast(); }

  OdArray& insertAt(size_type i, const T& v) {
    // An index equal to size() is allowed and appends.
    if (i > size()) throw OdError_InvalidIndex();
    Vec& b = buf();
    b.insert(b.begin() + i, v);
    return *this;
  }
  iterator insert(iterator before, const T& v) {
    // The iterator must point into the current buffer; for an empty array it and begin() are both
    // null, which gives index 0. The index stays valid when the insertion reallocates, the pointer
    // does not.
    size_type i = static_cast<size_type>(before - begin());
    insertAt(i, v);
    return begin() + i;
  }
  OdArray& removeAt(size_type i) {
    check(i);
    Vec& b = buf();
    b.erase(b.begin() + i);
    return *this;
  }
  // Both ends are included: from 1 and to 3 removes three elements, so from must not exceed to.
  OdArray& removeSubArray(size_type from, size_type to) {
    check(from);
    check(to);
    Vec& b = buf();
    b.erase(b.begin() + from, b.begin() + to + 1);
    return *this;
  }
  OdArray& removeFirst() { return removeAt(0); }
  OdArray& removeLast() { return removeAt(size() - 1); }
  bool remove(const T& v, size_type start = 0) {
    size_type i;
    if (!find(v, i, start)) return false;
    removeAt(i);
    return true;
  }
  iterator erase(iterator where) {
    size_type i = static_cast<size_type>(where - begin());
    removeAt(i);
    return begin() + i;
  }
  iterator erase(iterator first, iterator last) {
    size_type i = static_cast<size_type>(first - begin());
    size_type n = static_cast<size_type>(last - first);
    // An empty range must be skipped: with i and n both 0, i + n - 1 would wrap and removeSubArray
    // would throw.
    if (n) removeSubArray(i, i + n - 1);
    return begin() + i;
  }

  // Leaves foundAt as it was when nothing matches.
  bool find(const T& v, size_type& foundAt, size_type start = 0) const {
    for (size_type i = start; i < size(); ++i) {
      if ((*m_p)[i] == v) {
        foundAt = i;
        return true;
      }
    }
    return false;
  }
  bool contains(const T& v, size_type start = 0) const {
    size_type i;
    return find(v, i, start);
  }

  // A shared buffer is let go so the other arrays keep their elements; an unshared one is emptied
  // in place and keeps its capacity.
  OdArray& clear() { if (m_p) { if (m_p.use_count() > 1) m_p.reset(); else m_p->clear(); } return *this; }
  OdArray& erase() { return clear(); }
  OdArray& resize(size_type n) { buf().resize(n); return *this; }
  OdArray& resize(size_type n, const T& v) { buf().resize(n, v); return *this; }
  OdArray& setLogicalLength(size_type n) { return resize(n); }
  OdArray& setPhysicalLength(size_type n) { buf().reserve(n); return *this; }
  void reserve(size_type n) { buf().reserve(n); }
  OdArray& setGrowLength(int) { return *this; }
  OdArray& reverse() { if (!isEmpty()) std::reverse(buf().begin(), buf().end()); return *this; }
  OdArray& swap(size_type a, size_type b) { check(a); check(b); std::swap(buf()[a], buf()[b]); return *this; }

  // On a non-empty array begin() and end() both go through buf(), so whichever runs first makes
  // the copy and both pointers belong to the same buffer.
  iterator begin() { return isEmpty() ? nullptr : buf().data(); }
  iterator end() { return isEmpty() ? nullptr : buf().data() + size(); }
  const_iterator begin() const { return isEmpty() ? nullptr : m_p->data(); }
  const_iterator end() const { return isEmpty() ? nullptr : m_p->data() + size(); }
  const T* getPtr() const { return begin(); }
  const T* asArrayPtr() const { return begin(); }
  T* asArrayPtr() { return begin(); }

  bool operator==(const OdArray& o) const {
    if (size() != o.size()) return false;
    for (size_type i = 0; i < size(); ++i)
      if (!((*m_p)[i] == (*o.m_p)[i])) return false;
    return true;
  }
  bool operator!=(const OdArray& o) const { return !(*this == o); }

private:
  void check(size_type i) const {
    if (i >= size()) throw OdError_InvalidIndex();
  }
  // The buffer, made this array's own before it is written.
  Vec& buf() {
    // Afterwards this array is the only holder, so repeated calls in one statement, as in swap(),
    // return the same vector.
    if (!m_p)
      m_p = std::make_shared<Vec>();
    else if (m_p.use_count() > 1)
      m_p = std::make_shared<Vec>(*m_p);
    return *m_p;
  }

  std::shared_ptr<Vec> m_p;
};

typedef OdArray<int> OdIntArray;
typedef OdArray<OdInt32> OdInt32Array;
typedef OdArray<OdUInt32> OdUInt32Array;
typedef OdArray<OdInt16> OdInt16Array;
typedef OdArray<OdUInt8> OdUInt8Array;
typedef OdArray<OdInt64> OdInt64Array;
typedef OdArray<double> OdGeDoubleArray;
typedef OdArray<double> OdDoubleArray;
typedef OdArray<OdString> OdStringArray;
typedef OdArray<OdGsMarker> OdGsMarkerArray;
