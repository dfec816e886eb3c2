#pragma once
// "_BASELINEDIMENSION", "_CONTINUEDIMENSION" and their grip-started forms: chains of dimensions from
// a base dimension. Each new dimension shares one extension line with the base; a baseline chain
// steps its dimension line out by the baseline spacing (DIMDLI), a continue chain stays on the base's
// line. The base comes from the hot grip, from the drawing's recent dimensions ("LASTDIM") or from a
// pick that takes only linear, ordinate and angular dimensions in the plane of the current UCS. Each
// dimension is one undo record; Undo inside the run steps back one dimension and its base.
//
// Classic DIM mode's entry point: build a CKyCommandDimBaseline or CKyCommandDimContinue, call
// setStopAfterOne(true), then Execute. The run ends with 5100 as soon as it has made one dimension
// (inputs before that one, Undo or another base, work as usual). The module's own members never
// stop after one. See docs/module.md, "Baseline and continue".
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "DbDimension.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include "SharedPtr.h"
#include <vector>

class CKyDocument;
class CKyElasticDimBaselineTracker;
class CKySelectionSet;
class CKyUserIO;
class OdDb2LineAngularDimension;
class OdDb3PointAngularDimension;
class OdDbAlignedDimension;
class OdDbOrdinateDimension;
class OdDbRotatedDimension;

class CKyCommandDimBaseline : public CKyCommand, public CKyCommandAbstractDim {
public:
  // The next dimension of a chain, outside the drawing, and its association records, slot i for
  // association point i (four, all default unless carried over from the base; none when dimension
  // is null: nothing could be prepared).
  struct PreparedDimension {
    OdSmartPtr<OdDbDimension> dimension;
    std::vector<CAssocPointInfo> points;
  };

  CKyCommandDimBaseline();
  ~CKyCommandDimBaseline() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // kOwnMeasurement: the value as the dimension shows it, of any kind. Any other value: three-point
  // angular dimensions as angles, rotated and ordinate ones as lengths, others empty.
  CKyString getFormattedMeasurement(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database,
                                    double value) override;

  // Classic DIM mode: end the run with 5100 once it has made one dimension.
  void setStopAfterOne(bool stop) { m_stopAfterOne = stop; }
  bool stopAfterOne() const { return m_stopAfterOne; }

  // --- The steps of a run (public for the module's tests) -------------------------------------------

  // The preparations, one per kind of base; each assigns the new preview to tracker. pick is where
  // the base was picked (or the grip point), null when it was not picked in this cycle.
  PreparedDimension PrepareRotated(OdSmartPtr<OdDbRotatedDimension> base,
                                   OdSharedPtr<CKyElasticDimBaselineTracker>& tracker, OdGePoint3d* pick);
  PreparedDimension PrepareAligned(OdSmartPtr<OdDbAlignedDimension> base,
                                   OdSharedPtr<CKyElasticDimBaselineTracker>& tracker, OdGePoint3d* pick);
  PreparedDimension PrepareOrdinate(OdSmartPtr<OdDbOrdinateDimension> base,
                                    OdSharedPtr<CKyElasticDimBaselineTracker>& tracker);
  PreparedDimension Prepare3PointAngular(OdSmartPtr<OdDb3PointAngularDimension> base,
                                         OdSharedPtr<CKyElasticDimBaselineTracker>& tracker, OdGePoint3d* pick);
  PreparedDimension Prepare2LineAngular(OdSmartPtr<OdDb2LineAngularDimension> base,
                                        OdSharedPtr<CKyElasticDimBaselineTracker>& tracker, OdGePoint3d* pick);
  // The extension-line origin of the base that the next dimension shares, chosen by the end of the
  // base nearer to pick; swap tells whether it is the second. Other kinds: the origin, swap unchanged.
  OdGePoint3d getSharedPoint(OdSmartPtr<OdDbDimension> base, const OdGePoint3d& pick, bool& swap);
  // The linear factor of the container through which the base's record at point was taken.
  void GetBaseDimScale(OdSmartPtr<OdDbDimension> base, const OdGePoint3d& point);

  // Sets the members a run sets at its start (for tests that call the steps alone).
  void setRunState(CKyDocument* document, CKyUserIO* io, const OdGeMatrix3d& ucsToWorld, bool isContinue,
                   bool fromGrip);
  double baseDimScale() const { return m_baseDimScale; }
  bool hasBaseDimScale() const { return m_hasBaseDimScale; }
  bool angularBaselineSwap() const { return m_angularBaselineSwap; }

protected:
  int BaselineContinue(CKyCommandContext* context);
  // The base pick, until an acceptable dimension is picked or the prompt ends otherwise.
  int selectBaseDimension(CKySelectionSet* set, const OdGeVector3d& normal, OdDbObjectId& id, OdGePoint3d& pickPoint);

  OdGeMatrix3d m_ucsMatrix;       // UCS to world, for the run
  OdGeMatrix3d m_inputUcsMatrix;  // world to UCS, as the input point manager gave it
  bool m_stopAfterOne = false;
  bool m_continue = false;
  bool m_fromGrip = false;
  bool m_angularBaselineSwap = false;
  CKyUserIO* m_userIO = nullptr;
  CKyDocument* m_document = nullptr;
  double m_baseDimScale = 0.0;
  bool m_hasBaseDimScale = false;

private:
  class Run;
  friend class Run;
  // The drawing of the run: a base outside the drawing (DIMASSOC 0) has none of its own.
  OdSmartPtr<CKyDatabase> m_database;
};

class CKyCommandDimContinue : public CKyCommandDimBaseline {
public:
  CKyCommandDimContinue();
  ~CKyCommandDimContinue() override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};

class CKyCommandGripDimBaseline : public CKyCommandDimBaseline {
public:
  CKyCommandGripDimBaseline();
  ~CKyCommandGripDimBaseline() override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};

class CKyCommandGripDimContinue : public CKyCommandDimContinue {
public:
  CKyCommandGripDimContinue();
  ~CKyCommandGripDimContinue() override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
