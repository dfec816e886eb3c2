#pragma once
// The value of an attribute of a block reference; owned by the reference, in world coordinates.
#include "DbText.h"

class OdDbAttributeDefinition;

class ODA_EXPORT OdDbAttribute : public OdDbText {
  ODRX_DECLARE_MEMBERS(OdDbAttribute);
  OdDbAttribute();

  OdString tag() const { return m_tag; }
  void setTag(const OdString& tag);
  bool isInvisible() const { return m_invisible; }
  void setInvisible(bool invisible);
  bool isConstant() const { return m_constant; }

  // Takes the definition's tag, flags, text properties and default value, placed by the block
  // transform of the reference that will own the attribute.
  void setAttributeFromBlock(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform);

  // Nothing is drawn or hit for an invisible attribute.
  bool worldDraw(OdGiWorldDraw* wd) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  OdString m_tag;
  bool m_invisible = false;
  bool m_constant = false;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
