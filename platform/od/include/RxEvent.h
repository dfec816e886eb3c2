#pragma once
// Application-wide events and their reactors, registered as "OdRxEvent".
#include "RxObject.h"
#include <vector>

class OdDbDatabase;
class OdDbIdMapping;

class ODA_EXPORT OdRxEventReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxEventReactor);
  virtual void databaseConstructed(OdDbDatabase*) {}
  virtual void databaseToBeDestroyed(OdDbDatabase*) {}
  virtual void documentActivated(OdDbDatabase*) {}
  // A deep or wblock clone begins copying into the mapping's destination, and has ended: the
  // mapping then holds every pair it made, ids translated.
  virtual void beginDeepClone(OdDbDatabase* /*destination*/, OdDbIdMapping&) {}
  virtual void endDeepClone(OdDbIdMapping&) {}
};
typedef OdSmartPtr<OdRxEventReactor> OdRxEventReactorPtr;

class ODA_EXPORT OdRxEvent : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxEvent);
  void addReactor(OdRxEventReactor* r);
  void removeReactor(OdRxEventReactor* r);
  void fireDatabaseConstructed(OdDbDatabase* db);
  void fireDatabaseToBeDestroyed(OdDbDatabase* db);
  void fireDocumentActivated(OdDbDatabase* db);
  void fireBeginDeepClone(OdDbDatabase* destination, OdDbIdMapping& idMap);
  void fireEndDeepClone(OdDbIdMapping& idMap);

private:
  template <class F> void fire(F f);
  std::vector<OdRxEventReactorPtr> m_reactors;
};
typedef OdSmartPtr<OdRxEvent> OdRxEventPtr;

// The event object of the system registry (made on first use).
ODA_EXPORT OdRxEvent* odrxEvent();
