#pragma once
// The undo journal of a drawing: records of created, changed and erased objects, header variables
// and host actions, nested while recording is blocked.
#include "DbObject.h"
#include <functional>
#include <memory>
#include <vector>

class OdDbDatabase;
class OdDbStub;
struct OdDbHeaderVars;

class OdDbJournal {
public:
  explicit OdDbJournal(OdDbDatabase* db);
  ~OdDbJournal();
  OdDbJournal(const OdDbJournal&) = delete;
  OdDbJournal& operator=(const OdDbJournal&) = delete;

  void startRecord();
  bool hasUndo() const;
  void undo();
  void block(bool block);
  bool isBlocked() const { return !m_groups.empty(); }
  void disable(bool disable) { m_disabled = disable; }
  bool isDisabled() const { return m_disabled; }
  bool isUndoing() const { return m_undoing; }
  // Drops every record (the drawing is going away).
  void clear();

  // Each of these does nothing unless a record is open, recording is enabled and no undo runs.
  void addAction(std::function<void()> revert);
  void recordCreated(OdDbObject* obj);
  // Before the first change of the object in the current record: keeps its state.
  void recordChange(OdDbObject* obj);
  void recordHeader(const OdDbHeaderVars& header);
  void recordHandOver(OdDbObject* oldObj, OdDbObject* newObj);

private:
  struct Action;
  struct Record;
  bool recording() const { return m_current != nullptr && !m_disabled && !m_undoing; }
  void revert(Record& record);
  void revertAction(Action& action);
  void restoreObject(Action& action);
  void revertHandOver(Action& action);
  static void takeOut(OdDbStub* stub);

  OdDbDatabase* m_db;
  std::vector<std::unique_ptr<Record>> m_records;  // top level, oldest first
  std::vector<Record*> m_groups;                   // records opened by blockUndoRecording(true)
  Record* m_current = nullptr;                     // where changes go
  OdUInt64 m_nextSerial = 1;
  OdUInt64 m_headerStamp = 0;  // serial of the record that holds the header's state
  bool m_disabled = false;
  bool m_undoing = false;
};
