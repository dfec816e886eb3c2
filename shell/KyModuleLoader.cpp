/*
 * Finds the command module's shared library, opens it and checks its entry points and API version
 * before creating and initialising its module object. Load then connects two optional exports to
 * the host: a command lookup and a context menu. Unload first drops those connections, then ends
 * the module object and closes the library; the checks that fail after dlopen go through it too,
 * so a refused library is not kept open.
 */
#include "KyModuleLoader.h"
#include "KyCommandLine.h"
#include "KySmartDimMenu.h"
#include "KyUIContext.h"
#include <dlfcn.h>
#include <sys/stat.h>

const char* const CKyModuleLoader::kModuleFile = "libKyDimCommands.so";

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The SDK generation the module must be built for.
constexpr int kApiMajor = 4;

// The module's optional query for the commands it puts on no command stack.
typedef OdEdCommand* (*OffStackCommandFn)(const wchar_t* globalName);
// The module's optional maker of a command's context menu.
typedef CKyUIContext* (*CreateUIContextFn)(const wchar_t* globalName);

}  // namespace

bool CKyModuleLoader::Load(const std::string& programDir, std::string& error) {
  std::string path;
  for (const std::string& candidate : {programDir + "/" + kModuleFile, programDir + "/../lib/" + kModuleFile})
    if (exists(candidate)) {
      path = candidate;
      break;
    }
  if (path.empty()) {
    error = std::string(kModuleFile) + " not found";
    return false;
  }
  // RTLD_NOW resolves undefined functions here, so a missing one fails the load instead of a later
  // call; RTLD_LOCAL keeps the module's symbols from libraries loaded afterwards.
  m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* why = ::dlerror();
    error = std::string(kModuleFile) + " does not load: " + (why ? why : "unknown error");
    return false;
  }
  auto version = reinterpret_cast<OdRxGetAPIVersionFn>(::dlsym(m_handle, "odrxGetAPIVersion"));
  auto create = reinterpret_cast<OdRxCreateModuleObjectFn>(::dlsym(m_handle, "odrxCreateModuleObject"));
  int major = 0, minor = 0, build = 0, patch = 0;
  if (version) version(major, minor, build, patch);
  // Without a version query major and minor stay 0, so the message then reads "API 0.0".
  if (!version || !create || major != kApiMajor) {
    error = std::string(kModuleFile) + " is not a module of this host (no entry points or API " +
            std::to_string(major) + "." + std::to_string(minor) + ")";
    Unload();
    return false;
  }
  m_module = create(m_handle, L"KyDimCommands");
  if (!m_module) {
    error = std::string(kModuleFile) + " made no module object";
    Unload();
    return false;
  }
  m_module->initApp();
  if (auto query = reinterpret_cast<OffStackCommandFn>(::dlsym(m_handle, "kyOffStackCommand")))
    CKyCommandLine::SetOffStackLookup([query](const CKyString& name) {
      return OdEdCommandPtr(query(reinterpret_cast<const wchar_t*>(name.toOdString().c_str())));
    });
  if (auto create = reinterpret_cast<CreateUIContextFn>(::dlsym(m_handle, "kyCreateUIContext")))
    kyRegisterSmartDimMenu(create(L"_SMARTDIMENSION"));
  return true;
}

void CKyModuleLoader::Unload() {
  // The lookup holds a function pointer into the library, so it must go before dlclose.
  CKyCommandLine::SetOffStackLookup(nullptr);
  // The contexts' code is the module's: they go before it does.
  CKyUIContextRegistry::Instance().Clear();
  if (m_module) {
    m_module->uninitApp();
    m_module->deleteModule();
    m_module = nullptr;
  }
  if (m_handle) {
    ::dlclose(m_handle);
    // Nulling both members lets the destructor follow an explicit Unload without closing twice.
    m_handle = nullptr;
  }
}
