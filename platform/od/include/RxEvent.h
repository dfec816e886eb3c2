#pragma once
// Application-wide events and their reactors, registered as "OdRxEvent".
#include "RxObject.h"
#include <vector>

class OdDbDatabase;

class ODA_EXPORT OdRxEventReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxEventReactor);
  virtual void databaseConstructed(OdDbDatabase*) {}
  virtual void databaseToBeDestroyed(OdDbDatabase*) {}
  virtual void documentActivated(OdDbDatabase*) {}
};
typedef OdSmartPtr<OdRxEventReactor> OdRxEventReactorPtr;

class ODA_EXPORT OdRxEvent : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxEvent);
  void addReactor(OdRxEventReactor* r);
  void removeReactor(OdRxEventReactor* r);
  void fireDatabaseConstructed(OdDbDatabase* db);
  void fireDatabaseToBeDestroyed(OdDbDatabase* db);
  void fireDocumentActivated(OdDbDatabase* db);

private:
  template <class F> void fire(F f);
  std::vector<OdRxEventReactorPtr> m_reactors;
};
typedef OdSmartPtr<OdRxEvent> OdRxEventPtr;

// The event object of the system registry (made on first use).
ODA_EXPORT OdRxEvent* odrxEvent();
