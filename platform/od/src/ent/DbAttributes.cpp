/*
 * Implements the two text entities behind block attributes: a definition that lives in a block,
 * and an attribute that a reference carries. setAttributeFromBlock links them by copying the text,
 * tag and flags of a definition and then moving the result to where the block is placed. A
 * definition draws its tag, whereas an attribute draws its own text.
 */
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"

ODRX_DEFINE_MEMBERS2(OdDbAttributeDefinition, OdDbText, L"ATTDEF");
ODRX_DEFINE_MEMBERS2(OdDbAttribute, OdDbText, L"ATTRIB");

OdDbAttributeDefinition::OdDbAttributeDefinition() = default;

void OdDbAttributeDefinition::setTag(const OdString& tag) {
  assertWriteEnabled();
  m_tag = tag;
}

void OdDbAttributeDefinition::setPrompt(const OdString& prompt) {
  assertWriteEnabled();
  m_prompt = prompt;
}

void OdDbAttributeDefinition::setConstant(bool constant) {
  assertWriteEnabled();
  m_constant = constant;
}

void OdDbAttributeDefinition::setInvisible(bool invisible) {
  assertWriteEnabled();
  m_invisible = invisible;
}

bool OdDbAttributeDefinition::worldDraw(OdGiWorldDraw* wd) const {
  // A temporary plain text takes over the formatting and gets the tag as its string, so the
  // definition keeps its own text. Being a plain text, it also does not come back to this method
  // when drawn.
  OdDbTextPtr shown = OdDbText::createObject();
  shown->OdDbText::copyFrom(this);
  shown->setTextString(m_tag);
  return shown->worldDraw(wd);
}

void OdDbAttributeDefinition::copyFrom(const OdRxObject* other) {
  OdSmartPtr<OdDbAttributeDefinition> src = OdDbAttributeDefinition::cast(other);
  // The class is checked before any field changes; a null source fails the cast too and is
  // reported with a null class.
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbText::copyFrom(other);
  m_tag = src->m_tag;
  m_prompt = src->m_prompt;
  m_constant = src->m_constant;
  m_invisible = src->m_invisible;
}

OdDbAttribute::OdDbAttribute() = default;

void OdDbAttribute::setTag(const OdString& tag) {
  assertWriteEnabled();
  m_tag = tag;
}

void OdDbAttribute::setInvisible(bool invisible) {
  assertWriteEnabled();
  m_invisible = invisible;
}

void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform) {
  if (!definition) throw OdError(eNullEntityPointer);
  assertWriteEnabled();
  // The call names OdDbText because a definition is not an attribute and would be refused by this
  // class's own copyFrom.
  OdDbText::copyFrom(definition);
  m_tag = definition->tag();
  m_invisible = definition->isInvisible();
  m_constant = definition->isConstant();
  // This comes last because the copied text is still in block coordinates.
  odThrowIfError(transformBy(blockTransform));
}

bool OdDbAttribute::worldDraw(OdGiWorldDraw* wd) const { return m_invisible ? true : OdDbText::worldDraw(wd); }

double OdDbAttribute::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  // An invisible attribute reports -1, which callers read as no hit.
  if (m_invisible) {
    if (marker) *marker = 0;
    return -1.0;
  }
  return OdDbText::pickDistance(point, viewDir, marker);
}

void OdDbAttribute::copyFrom(const OdRxObject* other) {
  OdDbAttributePtr src = OdDbAttribute::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbText::copyFrom(other);
  m_tag = src->m_tag;
  m_invisible = src->m_invisible;
  m_constant = src->m_constant;
}
