#pragma once
// The dimension extension of the running command (the dimension a preview shows, and the point the
// host may substitute for the cursor), the dimension bounding boxes service and the smart-dimension
// widget. The last two are absent unless a test installs them.
#include "KyHostExport.h"
#include "RxObject.h"
#include "DbEntity.h"
#include "Ge/GePoint3d.h"

class OdDbDatabase;
class OdDbDimension;

class KYHOST_EXPORT CKyCommandDimExt : public OdRxObject {
  ODRX_DECLARE_MEMBERS(CKyCommandDimExt);

  virtual void SetDimension(const OdSmartPtr<OdDbEntity>& dimension) { m_dimension = dimension; }
  virtual OdSmartPtr<OdDbEntity> GetDimension() const { return m_dimension; }
  // The host never substitutes a point here.
  virtual bool getUseAltPoint() const { return m_useAltPoint; }
  virtual OdGePoint3d getAltPoint() const { return m_altPoint; }
  void setAltPoint(bool use, const OdGePoint3d& point) { m_useAltPoint = use; m_altPoint = point; }
  void reset();

private:
  OdSmartPtr<OdDbEntity> m_dimension;
  bool m_useAltPoint = false;
  OdGePoint3d m_altPoint;
};
typedef OdSmartPtr<CKyCommandDimExt> CKyCommandDimExtPtr;

// Bounding boxes of dimensions, used by smart dimensioning to keep new dimensions clear of others.
// A placement tells the service which object it measures (and the paper-space viewport that object
// was picked through, null in model space) for as long as its prompt runs: BeginAssocObject and
// EndAssocObject come in pairs, except that a null object gets no end.
class KYHOST_EXPORT CKyDimBoundingBoxes {
public:
  virtual ~CKyDimBoundingBoxes();
  virtual bool IsActive(OdDbDatabase* database) const = 0;
  // 0 before a placement prompt, 3 once the placement is accepted.
  virtual void SetState(int state) = 0;
  virtual void SetMode(int mode) = 0;
  virtual void AddDimension(const OdDbObjectId& dimension) = 0;
  virtual void Reset() = 0;
  virtual void Update() = 0;
  virtual void BeginAssocObject(const OdDbObjectId& object, const OdDbObjectId& viewport) = 0;
  virtual void EndAssocObject(const OdDbObjectId& object, const OdDbObjectId& viewport) = 0;
};

// Null unless installed (tests install one with SetKyDimBoundingBoxes).
KYHOST_EXPORT CKyDimBoundingBoxes* GetKyDimBoundingBoxes();
KYHOST_EXPORT void SetKyDimBoundingBoxes(CKyDimBoundingBoxes* service);

// The smart-dimension widget of the host's user interface; null unless a test installs one.
class KYHOST_EXPORT CKyHVDimensionWidget {
public:
  virtual ~CKyHVDimensionWidget();
  // Whether the widget accepts the preview as it stands: then Enter at a smart placement prompt
  // places it.
  virtual bool IsAccepted() const { return false; }
};
KYHOST_EXPORT CKyHVDimensionWidget* GetHVDimensionWidget();
KYHOST_EXPORT void SetHVDimensionWidget(CKyHVDimensionWidget* widget);
