/*
 * Sets a trait colour from an index, and gives drawables default attributes that change nothing.
 */
#include "Gi/GiWorldDraw.h"

void OdGiSubEntityTraits::setColor(OdUInt16 colorIndex) {
  OdCmEntityColor c;
  c.setColorIndex(static_cast<OdInt16>(colorIndex));
  m_color = c;
}

OdUInt32 OdGiDrawable::subSetAttributes(OdGiDrawableTraits*) const { return 0; }
