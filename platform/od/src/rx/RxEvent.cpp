/*
 * Broadcasts database, document and deep-clone events to a list of reactors. Each public fire
 * method wraps its arguments in a lambda and hands it to the fire template, which calls the
 * reactors in the order they were added. The shared event object lives in the system registry.
 */
#include "RxEvent.h"
#include "RxDictionary.h"
#include <algorithm>

ODRX_DEFINE_MEMBERS(OdRxEventReactor, OdRxObject)
ODRX_DEFINE_MEMBERS(OdRxEvent, OdRxObject)

void OdRxEvent::addReactor(OdRxEventReactor* r) {
  // Null is ignored, and so is a reactor already listed, which would otherwise be told twice.
  if (r && std::find(m_reactors.begin(), m_reactors.end(), r) == m_reactors.end()) m_reactors.emplace_back(r);
}

void OdRxEvent::removeReactor(OdRxEventReactor* r) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
}

// Reactors may add or remove reactors while being told: walk a copy.
template <class F> void OdRxEvent::fire(F f) {
  // A reactor removed during the round is still told of this event; one added hears from the next
  // event on.
  auto copy = m_reactors;
  for (auto& r : copy) f(r.get());
}

void OdRxEvent::fireDatabaseConstructed(OdDbDatabase* db) { fire([db](OdRxEventReactor* r) { r->databaseConstructed(db); }); }
void OdRxEvent::fireDatabaseToBeDestroyed(OdDbDatabase* db) { fire([db](OdRxEventReactor* r) { r->databaseToBeDestroyed(db); }); }
void OdRxEvent::fireDocumentActivated(OdDbDatabase* db) { fire([db](OdRxEventReactor* r) { r->documentActivated(db); }); }

void OdRxEvent::fireBeginDeepClone(OdDbDatabase* destination, OdDbIdMapping& idMap) {
  fire([destination, &idMap](OdRxEventReactor* r) { r->beginDeepClone(destination, idMap); });
}
void OdRxEvent::fireEndDeepClone(OdDbIdMapping& idMap) { fire([&idMap](OdRxEventReactor* r) { r->endDeepClone(idMap); }); }

OdRxEvent* odrxEvent() {
  OdRxObjectPtr p = odrxSysRegistry()->getAt(ODRX_EVENT_OBJ);
  if (p.isNull()) {
    OdRxEventPtr ev = OdRxEvent::createObject();
    // The registry's reference keeps the object alive once ev goes out of scope, so the raw
    // pointer returned stays valid.
    odrxSysRegistry()->putAt(ODRX_EVENT_OBJ, ev.get());
    return ev.get();
  }
  return static_cast<OdRxEvent*>(p.get());
}
