#pragma once
// The creation filter a dimension builder hands to a creator: it may answer the creator's point
// prompts and its entity pick, replace its keyword lists, see the new dimension right after its
// set-up, append it, write its association, show the final message and receive its object id.
// Which operations a creator calls, and when, is the creator's.
#include "CKyString.h"
#include "KyDimensionCalculator.h"
#include "KyHostExport.h"
#include "KyInputResult.h"
#include "KyKeywordArray.h"
#include "DbObjectId.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include <deque>
#include <vector>

class CKyCommandContext;
class CKyDatabase;
class CKyDocument;
class CKyTracker;
class CKyUserIO;
class OdDbDatabase;
class OdDbDimension;
class OdRxClass;

class KYHOST_EXPORT IKyDimensionCreationFilter {
public:
  typedef CKyDimensionCalculator::CAssocPointInfo CAssocPointInfo;
  typedef CKyDimensionCalculator::CAssocEntityInfo CAssocEntityInfo;

  // In place of the creator's associative point prompt: the point and its snap go into info.
  virtual int GetPoint(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
                       const CKyString& invalidInput, CAssocPointInfo& info,
                       std::vector<CKyTracker*>* displayTrackers) = 0;
  // In place of writing the dimension's association record from the point records.
  virtual bool WriteAssociation(const OdSmartPtr<OdDbDimension>& dimension, std::vector<CAssocPointInfo> points) = 0;
  // Right after the new dimension got the drawing's defaults.
  virtual void InitDimension(OdDbDimension* dimension, OdDbDatabase* database, const OdGeMatrix3d& ucsToWorld) = 0;
  // The object id of the dimension once it is in the drawing.
  virtual void SetDimensionId(const OdDbObjectId& id) = 0;
  // Two operations no creator calls.
  virtual void ReservedSlot1() {}
  virtual void ReservedSlot2() {}
  // In place of the creator's entity pick; the same results and outputs.
  virtual int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                          const CKyKeywordArray& keywords, const CKyString& prompt, OdGePoint3d& pickPoint,
                          CAssocEntityInfo& entity, OdDbObjectId& viewportId, std::vector<CKyTracker*>* trackers,
                          int flags) = 0;
  // In place of CKyUserIO::SetKeywords.
  virtual void SetKeywords(CKyUserIO* userIO, int flags, const CKyKeywordArray& keywords) = 0;
  // In place of the creator's final message.
  virtual void ShowMessage(CKyUserIO* userIO, const CKyString& message) = 0;
  // In place of appending the dimension to the drawing.
  virtual void AppendDimension(const OdSmartPtr<OdDbDimension>& dimension, const OdSmartPtr<CKyDatabase>& database) = 0;
  // Both definition points, and whether a rotated dimension (with that rotation) is wanted.
  virtual int GetDimensionPoints(CAssocPointInfo& first, CAssocPointInfo& second, bool& rotated, double& rotation) = 0;
  // False: the creator erases the dimension it made.
  virtual bool AcceptDimension(const OdDbObjectId& id) = 0;
  // The association mode to use in place of the drawing's (2 associates).
  virtual OdInt16 GetAssociativity() = 0;
  // May change the creator's keyword list; true when it did.
  virtual bool AdjustKeywords(CKyKeywordArray& keywords) = 0;

protected:
  ~IKyDimensionCreationFilter() = default;
};

// A filter for tests and scripted runs: it records every call in order and answers from scripted
// queues. A prompt with nothing scripted answers kResultCancel, so a run always ends.
class KYHOST_EXPORT CKyRecordingCreationFilter : public IKyDimensionCreationFilter {
public:
  struct PointAnswer {
    int result = kResultNormal;
    CAssocPointInfo info;  // copied into the creator's record on kResultNormal
  };
  struct PickAnswer {
    int result = kResultNormal;
    OdGePoint3d pickPoint;
    CAssocEntityInfo entity;
    OdDbObjectId viewportId;
  };
  struct DimensionPoints {
    int result = kResultCancel;
    CAssocPointInfo first, second;
    bool rotated = false;
    double rotation = 0.0;
  };
  // One recorded call: the operation's name and the text it was given (prompt, message), if any.
  struct Call {
    CKyString operation;
    CKyString text;
  };
  // What an entity pick was asked with: the classes it admits, their count and the last flags.
  struct PickRequest {
    std::vector<OdRxClass*> classes;
    int classCount = 0;
    int flags = 0;
  };

  CKyRecordingCreationFilter();
  virtual ~CKyRecordingCreationFilter();

  // Script.
  std::deque<PointAnswer> pointAnswers;
  std::deque<PickAnswer> pickAnswers;
  DimensionPoints dimensionPoints;
  bool accept = true;
  OdInt16 associativity = 2;
  // When set, AdjustKeywords replaces the list with this one and answers true.
  bool replaceKeywords = false;
  CKyKeywordArray replacementKeywords;
  // SetKeywords and ShowMessage also reach the user input; AppendDimension appends to the drawing's
  // active space.
  bool forwardToUserIO = true;
  bool appendToDrawing = true;

  // Record.
  std::vector<Call> calls;
  std::vector<CKyKeywordArray> keywordLists;
  std::vector<PickRequest> pickRequests;
  std::vector<std::vector<CAssocPointInfo>> associations;
  OdDbObjectId dimensionId;
  // The names of the calls, in order.
  std::vector<CKyString> Operations() const;

  int GetPoint(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
               const CKyString& invalidInput, CAssocPointInfo& info, std::vector<CKyTracker*>* displayTrackers) override;
  bool WriteAssociation(const OdSmartPtr<OdDbDimension>& dimension, std::vector<CAssocPointInfo> points) override;
  void InitDimension(OdDbDimension* dimension, OdDbDatabase* database, const OdGeMatrix3d& ucsToWorld) override;
  void SetDimensionId(const OdDbObjectId& id) override;
  int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                  const CKyKeywordArray& keywords, const CKyString& prompt, OdGePoint3d& pickPoint,
                  CAssocEntityInfo& entity, OdDbObjectId& viewportId, std::vector<CKyTracker*>* trackers,
                  int flags) override;
  void SetKeywords(CKyUserIO* userIO, int flags, const CKyKeywordArray& keywords) override;
  void ShowMessage(CKyUserIO* userIO, const CKyString& message) override;
  void AppendDimension(const OdSmartPtr<OdDbDimension>& dimension, const OdSmartPtr<CKyDatabase>& database) override;
  int GetDimensionPoints(CAssocPointInfo& first, CAssocPointInfo& second, bool& rotated, double& rotation) override;
  bool AcceptDimension(const OdDbObjectId& id) override;
  OdInt16 GetAssociativity() override;
  bool AdjustKeywords(CKyKeywordArray& keywords) override;

private:
  void record(const char* operation, const CKyString& text = CKyString());
};
