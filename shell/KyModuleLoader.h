#pragma once
// Loads libKyDimCommands.so the way the real host does: dlopen, odrxGetAPIVersion,
// odrxCreateModuleObject, initApp; and uninitApp, deleteModule, dlclose at the end.
#include "RxModule.h"
#include <string>

class CKyModuleLoader {
public:
  static const char* const kModuleFile;

  CKyModuleLoader() = default;
  ~CKyModuleLoader() { Unload(); }
  CKyModuleLoader(const CKyModuleLoader&) = delete;
  CKyModuleLoader& operator=(const CKyModuleLoader&) = delete;

  // Looks beside the program, then in its ../lib; false with the reason in error.
  bool Load(const std::string& programDir, std::string& error);
  void Unload();
  bool IsLoaded() const { return m_module != nullptr; }

private:
  void* m_handle = nullptr;
  OdRxModule* m_module = nullptr;
};
