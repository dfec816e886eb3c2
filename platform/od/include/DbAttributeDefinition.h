#pragma once
// The definition of an attribute in a block: a tag, the prompt asked on insertion and the default
// value (the text string), drawn in the block as its tag.
#include "DbText.h"

class ODA_EXPORT OdDbAttributeDefinition : public OdDbText {
  ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition);
  OdDbAttributeDefinition();

  OdString tag() const { return m_tag; }
  void setTag(const OdString& tag);
  OdString prompt() const { return m_prompt; }
  void setPrompt(const OdString& prompt);
  // A constant attribute takes its value from the definition; references carry no attribute for it.
  bool isConstant() const { return m_constant; }
  void setConstant(bool constant);
  bool isInvisible() const { return m_invisible; }
  void setInvisible(bool invisible);

  // The tag, where the text string would be.
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  OdString m_tag;
  OdString m_prompt;
  bool m_constant = false;
  bool m_invisible = false;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
