/*
 * Lets a caller that holds a plain OdDbObject read or set the annotative state of a dimension,
 * leader or multileader, through one shared extension that is attached to the three class
 * descriptors during static initialisation and finds the object's type by dynamic_cast.
 */
#include "DbAnnotativeObjectPE.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include "DbMLeader.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbAnnotativeObjectPE, OdRxObject)

namespace {

// One extension serves both classes; it holds no state and lives as long as the class objects.
class AnnotativeObjectPE : public OdDbAnnotativeObjectPE {
public:
  bool annotative(const OdDbObject* object) const override {
    if (const OdDbDimension* dim = dynamic_cast<const OdDbDimension*>(object)) return dim->isAnnotative();
    if (const OdDbLeader* leader = dynamic_cast<const OdDbLeader*>(object)) return leader->isAnnotative();
    if (const OdDbMLeader* mleader = dynamic_cast<const OdDbMLeader*>(object)) return mleader->isAnnotative();
    // Null and unrelated objects end here too, so false does not prove that the object supports
    // the property.
    return false;
  }
  OdResult setAnnotative(OdDbObject* object, bool value) override {
    if (OdDbDimension* dim = dynamic_cast<OdDbDimension*>(object)) {
      dim->setAnnotative(value);
      return eOk;
    }
    if (OdDbLeader* leader = dynamic_cast<OdDbLeader*>(object)) {
      leader->setAnnotative(value);
      return eOk;
    }
    if (OdDbMLeader* mleader = dynamic_cast<OdDbMLeader*>(object)) {
      mleader->setAnnotative(value);
      return eOk;
    }
    // Null or an unsupported type: nothing has been changed.
    return eNotApplicable;
  }
};

const bool s_registered = [] {
  OdDbAnnotativeObjectPEPtr extension(new AnnotativeObjectPE());
  OdDbDimension::desc()->addX(OdDbAnnotativeObjectPE::desc(), extension.get());
  OdDbLeader::desc()->addX(OdDbAnnotativeObjectPE::desc(), extension.get());
  OdDbMLeader::desc()->addX(OdDbAnnotativeObjectPE::desc(), extension.get());
  return true;
}();

}  // namespace
