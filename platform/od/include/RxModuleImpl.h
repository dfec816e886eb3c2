#pragma once
// The runtime's template for the object of a loadable module. A module defines its class T (an
// OdRxModule that fills initApp and uninitApp) and the process-wide g_pSingletonModule; the
// template adds the module's own reference count, the system data and the name given at creation,
// and deleteModule, which forgets the singleton and destroys the object.
//
// The object is one block of the runtime allocator. Its reference count only counts: the object
// lives until deleteModule, so the host may hold it through smart pointers.
#include "OdString.h"
#include "RxModule.h"
#include <new>

// The module object of the library that defines it; null while there is none.
extern OdRxModule* g_pSingletonModule;

template <class T, class TBase = T>
class OdRxMacModule : public T {
public:
  // A new module object in memory of the runtime allocator. std::bad_alloc when there is none; an
  // exception of T's construction frees the memory and passes on.
  static TBase* createModule(void* sysData, const OdString& name) {
    void* memory = ::odrxAlloc(sizeof(OdRxMacModule));
    if (memory == nullptr) throw std::bad_alloc();
    try {
      return new (memory) OdRxMacModule(sysData, name);
    } catch (...) {
      ::odrxFree(memory);
      throw;
    }
  }

  void addRef() override { ++m_refs; }
  void release() override { --m_refs; }
  long numRefs() const override { return m_refs; }
  void* sysData() const override { return m_sysData; }
  OdString moduleName() const override { return m_name; }

  void deleteModule() override {
    g_pSingletonModule = nullptr;
    this->~OdRxMacModule();
    ::odrxFree(this);
  }

private:
  OdRxMacModule(void* sysData, const OdString& name) : m_sysData(sysData), m_name(name) {}
  ~OdRxMacModule() override = default;

  long m_refs = 0;
  void* m_sysData;
  OdString m_name;
};
