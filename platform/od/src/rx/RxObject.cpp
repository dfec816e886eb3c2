/*
 * Gives objects run-time class information, casting by class and protocol extensions. Each class
 * is described by an OdRxClass that links to its parent, may hold a creating function and is
 * entered in the class dictionary by odrxNewClass. An object reaches its descriptor through isA;
 * type tests walk the parent links, and queryX falls back on extensions attached to those classes.
 */
#include "RxObject.h"
#include "RxDictionary.h"

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc() {
  // Created and registered on the first call. The null parent makes this the root where the walks
  // up the hierarchy end.
  static OdRxClass* s_cls = odrxNewClass(L"OdRxObject", nullptr, nullptr);
  return s_cls;
}

OdRxClass* OdRxObject::isA() const { return OdRxObject::desc(); }

OdSmartPtr<OdRxObject> OdRxObject::cast(const OdRxObject* p) { return OdSmartPtr<OdRxObject>(p); }

bool OdRxObject::isKindOf(const OdRxClass* cls) const {
  const OdRxClass* mine = isA();
  return mine && mine->isDerivedFrom(cls);
}

// The object itself is preferred to an extension. The result carries an added reference, which the
// caller must release or attach to a smart pointer.
OdRxObject* OdRxObject::queryX(const OdRxClass* cls) const {
  if (!cls) return nullptr;
  OdRxObject* found = isKindOf(cls) ? const_cast<OdRxObject*>(this) : nullptr;
  if (!found) {
    const OdRxClass* mine = isA();
    found = mine ? mine->findX(cls) : nullptr;
  }
  if (found) found->addRef();
  return found;
}

OdRxObjectPtr OdRxObject::x(const OdRxClass* cls) const {
  OdRxObject* p = queryX(cls);
  if (!p) throw OdError_NotThatKindOfClass(isA(), cls);
  // Attaches because queryX has already added the reference; counting again would leak the object.
  return OdRxObjectPtr(p, kOdRxObjAttach);
}

// Needs both a class that can create an instance and an override of copyFrom, as the base version
// throws.
OdRxObjectPtr OdRxObject::clone() const {
  const OdRxClass* cls = isA();
  OdRxObjectPtr copy = cls ? cls->create() : OdRxObjectPtr();
  if (copy.isNull()) throw OdError(eNotApplicable);
  copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject*) { throw OdError(eNotApplicable); }

// Compares by address: distinct objects are never equal, and their order says nothing about
// content.
int OdRxObject::comparedTo(const OdRxObject* other) const {
  if (other == this) return 0;
  return this < other ? -1 : 1;
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const { return other == this; }

// ---------------------------------------------------------------------------------------------------

OdRxClass::OdRxClass(const OdString& name, OdRxClass* parent, PseudoConstructor ctor, const OdString& dxfName,
                     const OdString& appName)
    : m_name(name), m_dxfName(dxfName), m_appName(appName), m_parent(parent), m_ctor(ctor) {}

OdRxClass* OdRxClass::desc() {
  static OdRxClass* s_cls = odrxNewClass(L"OdRxClass", OdRxObject::desc(), nullptr);
  return s_cls;
}

OdRxClass* OdRxClass::isA() const { return OdRxClass::desc(); }

// A class counts as derived from itself. Null gives false, as the loop stops before comparing it.
bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
  for (const OdRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}

OdRxObjectPtr OdRxClass::create() const { return m_ctor ? m_ctor() : OdRxObjectPtr(); }

// A null extension removes the present one. The previous extension is returned either way, so it
// is fetched first.
OdRxObjectPtr OdRxClass::addX(const OdRxClass* protocolClass, OdRxObject* extension) {
  OdRxObjectPtr old = getX(protocolClass);
  if (extension)
    m_extensions[protocolClass] = extension;
  else
    m_extensions.erase(protocolClass);
  return old;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const {
  auto it = m_extensions.find(protocolClass);
  return it == m_extensions.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* protocolClass) {
  OdRxObjectPtr old = getX(protocolClass);
  m_extensions.erase(protocolClass);
  return old;
}

// Searches from this class up to the root, so the nearest extension wins, whereas getX looks at
// this class alone. No reference is added here; queryX does that.
OdRxObject* OdRxClass::findX(const OdRxClass* protocolClass) const {
  for (const OdRxClass* c = this; c; c = c->m_parent) {
    auto it = c->m_extensions.find(protocolClass);
    if (it != c->m_extensions.end()) return it->second.get();
  }
  return nullptr;
}

OdRxClass* odrxNewClass(const OdChar* name, OdRxClass* parent, OdRxClass::PseudoConstructor ctor,
                        const OdChar* dxfName, const OdChar* appName) {
  // Class objects live as long as the process; they are not reference counted.
  OdRxClass* cls = new OdRxClass(name, parent, ctor, dxfName, appName);
  odrxClassDictionary()->putAt(name, cls);
  return cls;
}

OdRxClass* odrxFindClass(const OdString& name) {
  OdRxObjectPtr p = odrxClassDictionary()->getAt(name);
  return static_cast<OdRxClass*>(p.get());
}
