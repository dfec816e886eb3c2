/*
 * Carries the steps of a creation command either back to the command or on to a creation filter.
 * The choice is made once, in open(), by whether a filter is given, so the callers need no test of
 * their own at each step. Both implementations hold just a reference, so the command or the filter
 * has to outlive the channel. AppendAndAssociate is written on top of the virtual Append and
 * Associate and so runs over either of them.
 */
#include "KyDimCreationChannel.h"
#include "KyDatabase.h"
#include "KyDimensionCreationFilter.h"
#include "KyUserIO.h"
#include "DbDimension.h"

namespace {

// The steps as the command does them itself.
class DirectChannel : public CKyDimCreationChannel {
public:
  explicit DirectChannel(CKyCommandAbstractDim& command) : m_command(command) {}

  int GetPoint(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
               const CKyString& invalidInput, CAssocPointInfo& info) override {
    return m_command.GetPoint_Associative(document, prompt, basePoint, invalidInput, info, nullptr, nullptr, false);
  }
  // The unnamed last argument, the filter flags, is dropped here: the command's own SelectCurve
  // has no parameter for it.
  int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, const CKyString& prompt,
                  OdGePoint3d& pickPoint, CAssocEntityInfo& entity, OdDbObjectId& viewportId, int) override {
    return m_command.SelectCurve(context, classes, classCount, 0, CKyKeywordArray(), prompt, nullptr, pickPoint,
                                 entity, viewportId, nullptr, nullptr);
  }
  void SetKeywords(CKyUserIO* io, const CKyKeywordArray& keywords) override { io->SetKeywords(0, keywords); }
  void AdjustKeywords(CKyUserIO*, CKyKeywordArray&) override {}
  // The four output arguments stay untouched here. ask has to fill the caller's points itself, and
  // its return code is handed back as the result.
  int DefinitionPoints(CAssocPointInfo&, CAssocPointInfo&, bool&, double&, const std::function<int()>& ask) override {
    return ask();
  }
  void InitDimension(OdDbDimension*, CKyDatabase*, const OdGeMatrix3d&) override {}
  void Append(const OdSmartPtr<OdDbDimension>& dimension, const OdSmartPtr<CKyDatabase>& database) override {
    CKyCommandAbstractDim::AppendDimension(dimension, database);
  }
  void Associate(const OdSmartPtr<OdDbDimension>& dimension, const CAssocPointInfoArray& points) override {
    CKyCommandAbstractDim::writeDimAssoc(dimension, points);
  }
  // A null database gives 0, which a caller cannot tell from a drawing whose DIMASSOC is 0.
  int AssociationMode(CKyDatabase* database) override { return database ? database->getDIMASSOC() : 0; }
  bool Accept(const OdDbObjectId&) override { return true; }
  void ShowMessage(CKyUserIO* io, const CKyString& message, bool quiet) override {
    if (!quiet) io->ShowMessage(message);
  }
  void SetDimensionId(const OdDbObjectId&) override {}

private:
  CKyCommandAbstractDim& m_command;
};

// The steps as the dimension builder's filter takes them.
class FilterChannel : public CKyDimCreationChannel {
public:
  explicit FilterChannel(IKyDimensionCreationFilter& filter) : m_filter(filter) {}

  int GetPoint(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
               const CKyString& invalidInput, CAssocPointInfo& info) override {
    return m_filter.GetPoint(document, prompt, basePoint, invalidInput, info, nullptr);
  }
  int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, const CKyString& prompt,
                  OdGePoint3d& pickPoint, CAssocEntityInfo& entity, OdDbObjectId& viewportId,
                  int filterFlags) override {
    return m_filter.SelectCurve(context, classes, classCount, 0, CKyKeywordArray(), prompt, pickPoint, entity,
                                viewportId, nullptr, filterFlags);
  }
  void SetKeywords(CKyUserIO* io, const CKyKeywordArray& keywords) override { m_filter.SetKeywords(io, 0, keywords); }
  // The filter edits the list in place and returns whether it did. The changed list goes straight
  // to io and not through SetKeywords, so the filter's own SetKeywords is not called for its own
  // change.
  void AdjustKeywords(CKyUserIO* io, CKyKeywordArray& keywords) override {
    if (m_filter.AdjustKeywords(keywords)) io->SetKeywords(0, keywords);
  }
  // ask is not called: with a filter the command's prompts do not run, and the points, the rotated
  // flag and the rotation come from the filter alone.
  int DefinitionPoints(CAssocPointInfo& first, CAssocPointInfo& second, bool& rotated, double& rotation,
                       const std::function<int()>&) override {
    return m_filter.GetDimensionPoints(first, second, rotated, rotation);
  }
  void InitDimension(OdDbDimension* dimension, CKyDatabase* database, const OdGeMatrix3d& ucsToWorld) override {
    m_filter.InitDimension(dimension, database, ucsToWorld);
  }
  void Append(const OdSmartPtr<OdDbDimension>& dimension, const OdSmartPtr<CKyDatabase>& database) override {
    m_filter.AppendDimension(dimension, database);
  }
  void Associate(const OdSmartPtr<OdDbDimension>& dimension, const CAssocPointInfoArray& points) override {
    m_filter.WriteAssociation(dimension, points);
  }
  int AssociationMode(CKyDatabase*) override { return m_filter.GetAssociativity(); }
  bool Accept(const OdDbObjectId& id) override { return m_filter.AcceptDimension(id); }
  void ShowMessage(CKyUserIO* io, const CKyString& message, bool) override { m_filter.ShowMessage(io, message); }
  void SetDimensionId(const OdDbObjectId& id) override { m_filter.SetDimensionId(id); }

private:
  IKyDimensionCreationFilter& m_filter;
};

}  // namespace

// command is used only when filter is null; the filter channel keeps no link to it.
std::unique_ptr<CKyDimCreationChannel> CKyDimCreationChannel::open(CKyCommandAbstractDim& command,
                                                                   IKyDimensionCreationFilter* filter) {
  if (filter) return std::unique_ptr<CKyDimCreationChannel>(new FilterChannel(*filter));
  return std::unique_ptr<CKyDimCreationChannel>(new DirectChannel(command));
}

void CKyDimCreationChannel::AppendAndAssociate(const OdSmartPtr<OdDbDimension>& dimension,
                                               const OdSmartPtr<CKyDatabase>& database, const CAssocPointInfo& first,
                                               const CAssocPointInfo& second) {
  Append(dimension, database);
  // The dimension is appended by now whatever the tests below decide; they only skip the
  // association. With DIMASSOC 1, for example, the method ends here. database must not be null.
  if (database->getDIMASSOC() != CKyCommandAbstractDim::kDimAssocAssociative) return;
  // One point on geometry is enough. With first on a line and second free, both records are still
  // passed, so the first record stands for the first point in either case.
  if (CKyCommandAbstractDim::leafId(first).isNull() && CKyCommandAbstractDim::leafId(second).isNull()) return;
  Associate(dimension, CAssocPointInfoArray{first, second});
}
