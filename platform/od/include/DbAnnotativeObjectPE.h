#pragma once
// The annotative-object protocol extension: whether an object is annotative, and making it so.
// Dimensions and leaders answer it (OdDbAnnotativeObjectPE::cast(object)); other objects have none.
#include "DbObject.h"

class ODA_EXPORT OdDbAnnotativeObjectPE : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbAnnotativeObjectPE);

  virtual bool annotative(const OdDbObject* object) const = 0;
  // Needs the object open for write when it is in a drawing; eNotApplicable for an object of a
  // class the extension does not serve.
  virtual OdResult setAnnotative(OdDbObject* object, bool annotative) = 0;
};
typedef OdSmartPtr<OdDbAnnotativeObjectPE> OdDbAnnotativeObjectPEPtr;
