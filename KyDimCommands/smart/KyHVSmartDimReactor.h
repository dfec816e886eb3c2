#pragma once
// The smart pickers' modifier reactor: notices an object-snap modifier applied during the picker's
// prompt and keeps the marker of the snap in force when the last one ended.
#include "KyInputPointManager.h"
#include "KyRenderBaseGate.h"
#include "RxObject.h"
#include <memory>

class CKyDocument;

// Lives on the picker's stack for one prompt: not reference counted.
class CKyHVSmartDimReactor : public CKyInputContextReactorExtended {
public:
  explicit CKyHVSmartDimReactor(CKyDocument* document) : m_document(document) {}
  ~CKyHVSmartDimReactor() override;

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  void BeginModifier(CKyUserIO* userIO) override;
  void EndModifier(CKyUserIO* userIO, const CKyString& modifier) override;

  // A modifier was started during the prompt; never cleared afterwards.
  bool isModifierOn() const { return m_modifierOn; }
  // The marker of the snap in force when the last modifier ended, null when it snapped to nothing.
  std::shared_ptr<CKyOsnapMarker> getOsnapPoint() const { return m_osnapMarker; }

private:
  CKyDocument* m_document;
  bool m_modifierOn = false;
  std::shared_ptr<CKyOsnapMarker> m_osnapMarker;
};
