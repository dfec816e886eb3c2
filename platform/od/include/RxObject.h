#pragma once
// Runtime objects: reference counting, runtime classes with a hierarchy, casts and protocol extensions.
#include "OdaCommon.h"
#include "OdError.h"
#include "OdString.h"
#include <map>
#include <type_traits>

template <class T> class OdSmartPtr;

class OdRxClass;
class OdRxObject;
typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;
typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

// Declares the runtime-class members of a class: its class object, cast and creation.
#define ODRX_DECLARE_MEMBERS(ClassName)                             \
public:                                                             \
  static OdRxClass* desc();                                         \
  OdRxClass* isA() const override;                                  \
  static OdSmartPtr<ClassName> cast(const OdRxObject* p) {          \
    return p ? OdSmartPtr<ClassName>(static_cast<ClassName*>(p->queryX(desc())), kOdRxObjAttach) \
             : OdSmartPtr<ClassName>();                             \
  }                                                                 \
  static OdSmartPtr<ClassName> createObject();                      \
  static OdRxObjectPtr pseudoConstructor()

class ODA_EXPORT OdRxObject {
public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) : m_refs(0) {}
  OdRxObject& operator=(const OdRxObject&) { return *this; }
  virtual ~OdRxObject();

  static OdRxClass* desc();
  static OdSmartPtr<OdRxObject> cast(const OdRxObject* p);

  // The object itself when it is of the class, else the class's protocol extension for it
  // (its own class or the nearest base that has one); counted, or null.
  virtual OdRxObject* queryX(const OdRxClass* cls) const;
  // As queryX, but throws OdError_NotThatKindOfClass when there is nothing.
  virtual OdRxObjectPtr x(const OdRxClass* cls) const;
  virtual OdRxClass* isA() const;
  virtual void addRef() { ++m_refs; }
  virtual void release() {
    if (--m_refs <= 0) delete this;
  }
  virtual long numRefs() const { return m_refs; }
  virtual OdRxObjectPtr clone() const;
  virtual void copyFrom(const OdRxObject* other);
  virtual int comparedTo(const OdRxObject* other) const;
  virtual bool isEqualTo(const OdRxObject* other) const;

  bool isKindOf(const OdRxClass* cls) const;

private:
  long m_refs = 0;
};

// Wrapper for objects whose life is not governed by reference counting (members, statics).
template <class T>
class OdStaticRxObject : public T {
public:
  using T::T;
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};

// Counting wrapper kept for source compatibility: objects count references themselves.
template <class T, class TInterface = T>
class OdRxObjectImpl : public T {
public:
  using T::T;
  static OdSmartPtr<TInterface> createObject() { return OdSmartPtr<TInterface>(static_cast<TInterface*>(new OdRxObjectImpl<T, TInterface>())); }
};

class ODA_EXPORT OdRxClass : public OdRxObject {
public:
  typedef OdRxObjectPtr (*PseudoConstructor)();

  OdRxClass(const OdString& name, OdRxClass* parent, PseudoConstructor ctor, const OdString& dxfName = OdString(),
            const OdString& appName = OdString());
  static OdRxClass* desc();
  OdRxClass* isA() const override;

  const OdString& name() const { return m_name; }
  const OdString& dxfName() const { return m_dxfName; }
  const OdString& appName() const { return m_appName; }
  OdRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const OdRxClass* other) const;
  // A new object of the class; null for an abstract class.
  OdRxObjectPtr create() const;

  // Protocol extensions: objects found by queryX for this class and the classes derived from it.
  OdRxObjectPtr addX(const OdRxClass* protocolClass, OdRxObject* extension);
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
  OdRxObjectPtr delX(const OdRxClass* protocolClass);
  // The extension of this class or of its nearest base that has one.
  OdRxObject* findX(const OdRxClass* protocolClass) const;

  void addRef() override {}
  void release() override {}

private:
  OdString m_name, m_dxfName, m_appName;
  OdRxClass* m_parent;
  PseudoConstructor m_ctor;
  std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;
};

// Makes and registers (by name) a class object; used by the definition macros.
ODA_EXPORT OdRxClass* odrxNewClass(const OdChar* name, OdRxClass* parent, OdRxClass::PseudoConstructor ctor,
                                   const OdChar* dxfName = L"", const OdChar* appName = L"");
// A registered class by name, or null.
ODA_EXPORT OdRxClass* odrxFindClass(const OdString& name);

#define ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass, Ctor, DxfName)                \
  OdRxClass* ClassName::desc() {                                                       \
    static OdRxClass* s_cls = odrxNewClass(L## #ClassName, ParentClass::desc(), Ctor, DxfName); \
    return s_cls;                                                                      \
  }                                                                                    \
  OdRxClass* ClassName::isA() const { return ClassName::desc(); }                      \
  static OdRxClass* const s_kyRegister_##ClassName = ClassName::desc();

// A concrete class: desc, isA, cast, createObject and a registered constructor.
#define ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, DxfName)                          \
  OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(new ClassName()); } \
  OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(ClassName::createObject().get()); } \
  ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass, &ClassName::pseudoConstructor, DxfName)

#define ODRX_DEFINE_MEMBERS(ClassName, ParentClass) ODRX_DEFINE_MEMBERS2(ClassName, ParentClass, L"")

// An abstract class: createObject throws, create() gives null.
#define ODRX_NO_CONS_DEFINE_MEMBERS(ClassName, ParentClass)                            \
  OdSmartPtr<ClassName> ClassName::createObject() { throw OdError(eNotApplicable); }  \
  OdRxObjectPtr ClassName::pseudoConstructor() { return OdRxObjectPtr(); }             \
  ODRX_DEFINE_RTTI_MEMBERS(ClassName, ParentClass, &ClassName::pseudoConstructor, L"")

// Counted pointer to an Rx object. Converting from an object of another class throws
// OdError_NotThatKindOfClass; null stays null.
template <class T>
class OdSmartPtr {
public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(const T* p) : m_p(const_cast<T*>(p)) { if (m_p) m_p->addRef(); }
  OdSmartPtr(const T* p, OdRxObjMod) : m_p(const_cast<T*>(p)) {}
  OdSmartPtr(const OdSmartPtr& o) : m_p(o.m_p) { if (m_p) m_p->addRef(); }
  OdSmartPtr(OdSmartPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }

  // From a pointer to another class: checked unless it is an upcast.
  template <class U, typename std::enable_if<!std::is_same<U, T>::value, int>::type = 0>
  OdSmartPtr(const U* p) { assignChecked(p); }
  template <class U, typename std::enable_if<!std::is_same<U, T>::value, int>::type = 0>
  OdSmartPtr(const OdSmartPtr<U>& o) { assignChecked(o.get()); }

  ~OdSmartPtr() { if (m_p) m_p->release(); }

  OdSmartPtr& operator=(const OdSmartPtr& o) { reset(o.m_p); return *this; }
  OdSmartPtr& operator=(OdSmartPtr&& o) noexcept {
    if (this != &o) {
      T* old = m_p;
      m_p = o.m_p;
      o.m_p = nullptr;
      if (old) old->release();
    }
    return *this;
  }
  OdSmartPtr& operator=(const T* p) { reset(const_cast<T*>(p)); return *this; }
  OdSmartPtr& operator=(std::nullptr_t) { release(); return *this; }
  template <class U, typename std::enable_if<!std::is_same<U, T>::value, int>::type = 0>
  OdSmartPtr& operator=(const OdSmartPtr<U>& o) { OdSmartPtr tmp(o); *this = std::move(tmp); return *this; }
  template <class U, typename std::enable_if<!std::is_same<U, T>::value, int>::type = 0>
  OdSmartPtr& operator=(const U* p) { OdSmartPtr tmp(p); *this = std::move(tmp); return *this; }

  T* get() const { return m_p; }
  T* operator->() const {
    if (!m_p) throw OdError(eNullObjectPointer);
    return m_p;
  }
  T& operator*() const {
    if (!m_p) throw OdError(eNullObjectPointer);
    return *m_p;
  }
  operator T*() const { return m_p; }
  bool isNull() const { return m_p == nullptr; }
  void release() {
    if (m_p) {
      T* old = m_p;
      m_p = nullptr;
      old->release();
    }
  }
  // Gives up the pointer without releasing it.
  T* detach() { T* p = m_p; m_p = nullptr; return p; }
  // Takes over a pointer whose reference is already counted.
  void attach(const T* p) { release(); m_p = const_cast<T*>(p); }
  bool operator==(const T* p) const { return m_p == p; }
  bool operator!=(const T* p) const { return m_p != p; }
  // The plain pointer too, so that no comparison needs operator T*() (ambiguous for clang).
  bool operator==(T* p) const { return m_p == p; }
  bool operator!=(T* p) const { return m_p != p; }
  bool operator==(const OdSmartPtr& o) const { return m_p == o.m_p; }
  bool operator!=(const OdSmartPtr& o) const { return m_p != o.m_p; }
  bool operator==(std::nullptr_t) const { return m_p == nullptr; }
  bool operator!=(std::nullptr_t) const { return m_p != nullptr; }

private:
  void reset(T* p) {
    if (p) p->addRef();
    T* old = m_p;
    m_p = p;
    if (old) old->release();
  }
  template <class U>
  void assignChecked(const U* p) {
    if (!p) return;
    if constexpr (std::is_base_of<T, U>::value) {
      m_p = const_cast<T*>(static_cast<const T*>(p));
      m_p->addRef();
    } else {
      const OdRxObject* o = p;
      OdRxObject* q = o->queryX(T::desc());
      if (!q) throw OdError_NotThatKindOfClass(o->isA(), T::desc());
      m_p = static_cast<T*>(q);
    }
  }

  T* m_p = nullptr;
};
