/*
 * Declares the interface of a loadable module and the function types for creating one and reading
 * its version, beside the runtime's raw memory calls.
 */
#pragma once
// Loadable modules of the runtime.
#include "RxObject.h"

class ODA_EXPORT OdRxModule : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxModule);
  virtual void* sysData() const = 0;
  // OdRxMacModule destroys the object here and not in release(), which only counts.
  virtual void deleteModule() = 0;
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  virtual OdString moduleName() const = 0;
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

typedef OdRxModule* (*OdRxCreateModuleObjectFn)(void* sysData, const wchar_t* moduleName);
typedef void (*OdRxGetAPIVersionFn)(int& major, int& minor, int& build, int& patch);

// Memory of the runtime allocator.
ODA_EXPORT void* odrxAlloc(size_t size);
ODA_EXPORT void odrxFree(void* p);
ODA_EXPORT void* odrxRealloc(void* p, size_t newSize, size_t oldSize);
