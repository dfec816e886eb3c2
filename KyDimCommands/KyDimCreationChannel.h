#pragma once
// The steps of a creation command that the dimension builder's creation filter may take over: point
// input with association, the entity pick, keyword lists, the set-up hook, appending, association,
// the final message and the new id. A command talks only to this channel; with a filter it forwards
// each step to the filter, without one it does the step itself. Which steps a command calls, and in
// which order, stays the command's.
#include "KyCommandAbstractDim.h"
#include "KyKeywordArray.h"
#include "Ge/GeMatrix3d.h"
#include <functional>
#include <memory>

class IKyDimensionCreationFilter;

class CKyDimCreationChannel {
public:
  typedef CKyCommandAbstractDim::CAssocPointInfo CAssocPointInfo;
  typedef CKyCommandAbstractDim::CAssocEntityInfo CAssocEntityInfo;
  typedef CKyCommandAbstractDim::CAssocPointInfoArray CAssocPointInfoArray;

  // The channel of one run of command; a null filter gives the channel that does every step itself.
  static std::unique_ptr<CKyDimCreationChannel> open(CKyCommandAbstractDim& command,
                                                     IKyDimensionCreationFilter* filter);
  virtual ~CKyDimCreationChannel() = default;

  // An associated point prompt (no display or input tracker); on 5100 info holds the point and its snap.
  virtual int GetPoint(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
                       const CKyString& invalidInput, CAssocPointInfo& info) = 0;
  // The filter's last argument at the curve picks of the angular, radius and diameter creators,
  // handed on unchanged; the linear creators' Entity option passes 0.
  static constexpr int kCurvePickFlags = 1;

  // The Entity option's pick with an empty keyword list; the results of CKyCommandAbstractDim::SelectCurve.
  // filterFlags is the filter's last argument, passed to it unchanged.
  virtual int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, const CKyString& prompt,
                          OdGePoint3d& pickPoint, CAssocEntityInfo& entity, OdDbObjectId& viewportId,
                          int filterFlags = 0) = 0;
  virtual void SetKeywords(CKyUserIO* io, const CKyKeywordArray& keywords) = 0;
  // The filter may change a keyword list that is already set; a changed list is set again.
  virtual void AdjustKeywords(CKyUserIO* io, CKyKeywordArray& keywords) = 0;
  // Both definition points at once: the filter's, or those that ask (the command's own prompts) gives.
  virtual int DefinitionPoints(CAssocPointInfo& first, CAssocPointInfo& second, bool& rotated, double& rotation,
                               const std::function<int()>& ask) = 0;
  // Right after the new dimension got the drawing's defaults.
  virtual void InitDimension(OdDbDimension* dimension, CKyDatabase* database, const OdGeMatrix3d& ucsToWorld) = 0;
  virtual void Append(const OdSmartPtr<OdDbDimension>& dimension, const OdSmartPtr<CKyDatabase>& database) = 0;
  virtual void Associate(const OdSmartPtr<OdDbDimension>& dimension, const CAssocPointInfoArray& points) = 0;
  // The association mode in force for the new dimension: the filter's, else the drawing's DIMASSOC.
  virtual int AssociationMode(CKyDatabase* database) = 0;
  // Whether the appended dimension may stay: the filter's answer; always without a filter.
  virtual bool Accept(const OdDbObjectId& id) = 0;
  // The final message; quiet (ask-for-text) keeps the command's own message back, never the filter's.
  virtual void ShowMessage(CKyUserIO* io, const CKyString& message, bool quiet) = 0;
  virtual void SetDimensionId(const OdDbObjectId& id) = 0;

  // Appends the dimension and, with DIMASSOC 2 and a point on geometry, writes its association.
  void AppendAndAssociate(const OdSmartPtr<OdDbDimension>& dimension, const OdSmartPtr<CKyDatabase>& database,
                          const CAssocPointInfo& first, const CAssocPointInfo& second);
};
