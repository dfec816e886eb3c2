/*
 * Wraps std::shared_ptr so that copies share one count and the last of them deletes the object,
 * and adds conversion between pointer types and assignment from a raw pointer.
 */
#pragma once
// Counted pointer for objects that are not Rx objects.
#include <memory>

template <class T>
class OdSharedPtr {
public:
  OdSharedPtr() = default;
  explicit OdSharedPtr(T* p) : m_p(p) {}
  OdSharedPtr(std::nullptr_t) {}
  template <class U> OdSharedPtr(const OdSharedPtr<U>& o) : m_p(o.std()) {}

  T* get() const { return m_p.get(); }
  T* operator->() const { return m_p.get(); }
  T& operator*() const { return *m_p; }
  bool isNull() const { return !m_p; }
  explicit operator bool() const { return static_cast<bool>(m_p); }
  int refCount() const { return static_cast<int>(m_p.use_count()); }
  void reset(T* p = nullptr) { m_p.reset(p); }
  // Starts a new count for p, so p must not already belong to another counted pointer.
  OdSharedPtr& operator=(T* p) { m_p.reset(p); return *this; }
  bool operator==(const OdSharedPtr& o) const { return m_p == o.m_p; }
  bool operator!=(const OdSharedPtr& o) const { return m_p != o.m_p; }
  const std::shared_ptr<T>& std() const { return m_p; }

private:
  std::shared_ptr<T> m_p;
};
