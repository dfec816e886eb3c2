#pragma once
// The sub-style scheme: a dimension style may have a child style (a sub-style) for each kind of
// object, an ordinary dimension style record named after the style, a dollar sign and the kind's
// digit ("Main$2"). One table of the kinds and one lookup of a style by name serve the new
// dimensions' set-up, the style commands, rebuild and the style dialogs:
//
//   digit  kind       objects                                            "Apply to" index
//   0      linear     aligned, rotated and arc-length dimensions         4
//   2      angular    three-point and two-line angular dimensions        1
//   3      diameter   diameter dimensions                                2
//   4      radius     radius and jogged radius dimensions                6
//   6      ordinate   ordinate dimensions                                5
//   7      leader     leaders and tolerance frames                       3
//
// A name is a child's when it ends in "$" and one of these digits; its parent's name is the name
// without those two characters. Names are compared letter case included.
#include "DbObjectId.h"
#include <QString>
#include <map>
#include <vector>

class OdDbDatabase;
class OdDbObject;
class OdRxClass;

namespace KyDimSubStyles {

enum Kind { kLinear = 0, kAngular = 2, kDiameter = 3, kRadius = 4, kOrdinate = 6, kLeader = 7 };
// No kind: an object that takes no child style, a name that is no child's.
constexpr int kNoKind = -1;

struct KindRow {
  Kind kind;
  int applyIndex;  // the entry of the new-style dialog's "Apply to" list, also the kind name's key
};
// The six kinds, in digit order.
const std::vector<KindRow>& kinds();
// The classes of each kind, in the order an object is tested (a class derived from one counts).
std::multimap<int, OdRxClass*> classes();

// The kind of the object by its class; kNoKind for an object of no kind.
int kindOf(const OdDbObject* object);
// Whether the digit is a kind's.
bool isKind(int digit);

// "%1$%2": the child's name.
QString childName(const QString& parent, int kind);
// Whether the name ends in "$" and a kind's digit; its parent's name and its kind (kNoKind for a
// name that is no child's).
bool isChildName(const QString& name);
QString parentNameOf(const QString& childName);
int kindOfName(const QString& name);

// The live record of the drawing's dimension style table named name, letter case included; the
// null id when there is none.
OdDbObjectId findStyle(const OdDbDatabase* db, const QString& name);
// The style's child of the kind; the null id when it has none.
OdDbObjectId findChild(const OdDbDatabase* db, const QString& parent, int kind);
// The parent of a child's name; the null id for a name that is no child's or whose parent is absent.
OdDbObjectId findParent(const OdDbDatabase* db, const QString& childName);

// Gives a dimension, leader or tolerance frame the style; any other object is left as it is.
void setStyleOf(OdDbObject* object, const OdDbObjectId& style);

}  // namespace KyDimSubStyles
