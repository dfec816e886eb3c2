/*
 * Turns a drawing database into JSON text laid out for comparison line by line. kyDrawingJson
 * gathers the header, the entities of the listed blocks, the named objects, the tables and, if
 * given, the commands run; object() describes one database object and comes back to itself through
 * attributes and dictionaries. Handles travel through this tree with a leading mark, so
 * kyRenameHandles has to run before kyWriteDump. The tree is an ordered_json: keys come out in the
 * order in which the code first assigns them, so moving an assignment changes the dump.
 */
#include "KyDump.h"
#include "KyDumpJson.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbSymbolTable.h"
#include "DbLinetypeTableRecord.h"
#include "DbTextStyleTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbMLeader.h"
#include "DbMLeaderStyle.h"
#include "DbAttributeDefinition.h"
#include "DbFcf.h"
#include "DbLayout.h"
#include "DbXrecord.h"
#include "Db3dPolyline.h"
#include "Db3dPolylineVertex.h"
#include "Db2dVertex.h"
#include "Db2dPolyline.h"
#include "DbTable.h"
#include "DbSolid.h"
#include "DbHatch.h"
#include "DbAttributeDefinition.h"
#include "DbAttribute.h"
#include "DbArcDimension.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbBreakData.h"
#include "DbBreakPointRef.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include "DbDimStyleTableRecord.h"
#include "DbDimStyledEntity.h"
#include "DbEllipse.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbOrdinateDimension.h"
#include "DbOsnapPointRef.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRasterImage.h"
#include "DbRay.h"
#include "DbRotatedDimension.h"
#include "DbSpline.h"
#include "DbSymbolTableRecord.h"
#include "DbText.h"
#include "DbViewport.h"
#include "DbXline.h"
#include "ResBuf.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// Numbers are written rounded to 1e-9 so that dumps compare as text across rounding noise. Values
// too large to round keep every digit; non-finite ones are written as strings, never hidden as 0 or
// null.
Json clean(double v) {
  // NaN and infinity are caught before the range test: NaN would fail that comparison and go on to
  // the rounding, infinity would pass it and be returned as it is, and nlohmann writes both as
  // null.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0.0 ? "inf" : "-inf";
  // From 1e9 upwards neighbouring doubles lie more than 1e-7 apart, so a ninth decimal carries no
  // information there.
  if (std::fabs(v) >= 1e9) return v;
  // For example 0.30000000000000004 is scaled to about 300000000.00000006, rounded to 300000000
  // and divided back to 0.3, the same text that a plain 0.3 gives.
  double r = std::round(v * 1e9) / 1e9;
  // A tiny negative such as -1e-12 rounds to negative zero, which would be written as -0.0. It
  // compares equal to 0.0, so this line replaces it with the positive one.
  return r == 0.0 ? 0.0 : r;
}

// Coordinates are plain arrays of three values, a shape that write() keeps on a single line.
Json point(const OdGePoint3d& p) { return Json::array({clean(p.x), clean(p.y), clean(p.z)}); }
Json vector(const OdGeVector3d& v) { return Json::array({clean(v.x), clean(v.y), clean(v.z)}); }
// Texts of the drawing enter the tree through here as UTF-8. nlohmann's dump() throws on a string
// that is not valid UTF-8, so a conversion to another encoding would make the writing fail.
std::string text(const OdString& s) { return s.toUtf8(); }
// Handles are written marked, so that the finished dump can tell them from texts: the whole dump
// strips the mark, the changes dump renames them.
constexpr char kHandleMark = '\x01';
// A null handle becomes an empty string without the mark, so kyIsMarkedHandle does not take it for
// a handle and the renaming leaves it empty.
std::string handle(const OdDbHandle& h) { return h.isNull() ? std::string() : kHandleMark + text(h.ascii()); }
std::string handle(const OdDbObjectId& id) { return id.isNull() ? std::string() : handle(id.getHandle()); }

// Gives the name of a symbol table record, or an empty string when the id does not open as one.
// References to styles, layers and blocks are written this way, so they read the same in two
// drawings whose handles differ.
std::string recordName(const OdDbObjectId& id) {
  OdSmartPtr<OdDbSymbolTableRecord> rec = odOpen<OdDbSymbolTableRecord>(id);
  return rec.isNull() ? std::string() : text(rec->getName());
}

// Keeps the order and the length of the id array: a null id becomes an empty string and is not
// dropped.
Json handles(const OdDbObjectIdArray& ids) {
  Json out = Json::array();
  for (const OdDbObjectId& id : ids) out.push_back(handle(id));
  return out;
}

Json dimVarValue(const OdDbDimVarValue& v) {
  // The position of the held variant alternative is read as the kind, so the enumerators must stay
  // in the same order as the alternatives. If the two drift apart, std::get throws
  // bad_variant_access.
  switch (static_cast<OdDbDimVarKind>(v.index())) {
    case OdDbDimVarKind::kBool: return std::get<bool>(v);
    case OdDbDimVarKind::kInt8: return std::get<OdUInt8>(v);
    case OdDbDimVarKind::kInt16: return std::get<OdInt16>(v);
    case OdDbDimVarKind::kUInt16: return std::get<OdUInt16>(v);
    case OdDbDimVarKind::kDouble: return clean(std::get<double>(v));
    case OdDbDimVarKind::kString: return text(std::get<OdString>(v));
    // An object id is written as the name of the record it refers to, not as a handle, so it is
    // not touched by the renaming.
    case OdDbDimVarKind::kObjectId: return recordName(std::get<OdDbObjectId>(v));
    case OdDbDimVarKind::kColor: return text(std::get<OdCmColor>(v).colorNameForDisplay());
    case OdDbDimVarKind::kLineWeight: return static_cast<int>(std::get<OdDb::LineWeight>(v));
  }
  return nullptr;
}

// Builds the key under which a dimension variable appears in the header, in the styles and in the
// overrides, so that the three can be compared by key. A name of txt gives DIMTXT; a place without
// an entry gives an empty string.
std::string dimVarName(int place) {
  const OdDbDimVarInfo* info = OdDbDimVars::at(place);
  return info ? "DIM" + odUpper(OdString(info->name)).toUtf8() : std::string();
}

Json overrides(const OdDbDimVarOverrides& o) {
  // Starts as an explicit object because a default Json is null: an entity without overrides then
  // shows {} and not null.
  Json out = Json::object();
  for (int place : o.places())
    if (const OdDbDimVarValue* v = o.get(place)) out[dimVarName(place)] = dimVarValue(*v);
  return out;
}

// The subentity is written as the pair [type, index], next to the handles of the objects that lead
// to it.
Json path(const OdDbFullSubentPath& p) {
  return Json{{"ids", handles(p.objectIds())},
              {"subent", Json::array({static_cast<int>(p.subentId().type()), p.subentId().index()})}};
}

// Declared ahead because the calls run in a circle: object() calls the property functions, and
// block attributes and dictionary entries lead back to object().
Json object(const OdDbObject* obj);

// --- one object's properties, by class --------------------------------------------------------------

void curveProps(const OdDbEntity* e, Json& j) {
  // cast() yields nothing when the entity is not of the class, so the chain falls through to the
  // first match, and an entity of no class named here adds no keys. The raw pointer is taken from
  // a temporary smart pointer and stays usable because the caller holds the entity.
  if (auto* l = OdDbLine::cast(e).get()) {
    j["startPoint"] = point(l->startPoint());
    j["endPoint"] = point(l->endPoint());
  } else if (auto* a = OdDbArc::cast(e).get()) {
    j["center"] = point(a->center());
    j["radius"] = clean(a->radius());
    j["startAngle"] = clean(a->startAngle());
    j["endAngle"] = clean(a->endAngle());
    j["normal"] = vector(a->normal());
  } else if (auto* c = OdDbCircle::cast(e).get()) {
    j["center"] = point(c->center());
    j["radius"] = clean(c->radius());
    j["normal"] = vector(c->normal());
  } else if (auto* p = OdDbPolyline::cast(e).get()) {
    Json vertices = Json::array();
    for (unsigned i = 0; i < p->numVerts(); ++i) {
      OdGePoint3d v;
      p->getPointAt(i, v);
      // The bulge belongs to the segment that starts at this vertex. It is the tangent of a
      // quarter of the arc's included angle: 0 is a straight segment, 1 a half circle, and the
      // sign gives the direction.
      vertices.push_back(Json{{"point", point(v)}, {"bulge", clean(p->getBulgeAt(i))}});
    }
    j["vertices"] = vertices;
    j["isClosed"] = p->isClosed();
    j["elevation"] = clean(p->elevation());
  } else if (auto* x = OdDbXline::cast(e).get()) {
    j["basePoint"] = point(x->basePoint());
    j["unitDir"] = vector(x->unitDir());
  } else if (auto* r = OdDbRay::cast(e).get()) {
    j["basePoint"] = point(r->basePoint());
    j["unitDir"] = vector(r->unitDir());
  } else if (auto* el = OdDbEllipse::cast(e).get()) {
    j["center"] = point(el->center());
    j["majorAxis"] = vector(el->majorAxis());
    j["radiusRatio"] = clean(el->radiusRatio());
    j["startAngle"] = clean(el->startAngle());
    j["endAngle"] = clean(el->endAngle());
    j["normal"] = vector(el->normal());
  } else if (auto* sp = OdDbSpline::cast(e).get()) {
    j["degree"] = sp->degree();
    // Fit points are listed with their coordinates while control points are just counted, so a
    // spline defined by control points alone shows an empty fitPoints array and a number.
    Json fit = Json::array();
    for (int i = 0; i < sp->numFitPoints(); ++i) {
      OdGePoint3d p;
      sp->getFitPointAt(i, p);
      fit.push_back(point(p));
    }
    j["fitPoints"] = fit;
    j["numControlPoints"] = sp->numControlPoints();
    j["isClosed"] = sp->isClosed();
  }
}

void paperProps(const OdDbEntity* e, Json& j) {
  if (auto* vp = OdDbViewport::cast(e).get()) {
    j["centerPoint"] = point(vp->centerPoint());
    j["width"] = clean(vp->width());
    j["height"] = clean(vp->height());
    j["viewCenter"] = Json::array({clean(vp->viewCenter().x), clean(vp->viewCenter().y)});
    j["viewHeight"] = clean(vp->viewHeight());
    j["customScale"] = clean(vp->customScale());
    j["viewDirection"] = vector(vp->viewDirection());
    j["viewTarget"] = point(vp->viewTarget());
    j["twistAngle"] = clean(vp->twistAngle());
    j["number"] = vp->number();
  } else if (auto* im = OdDbRasterImage::cast(e).get()) {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    im->getOrientation(origin, u, v);
    j["origin"] = point(origin);
    j["u"] = vector(u);
    j["v"] = vector(v);
    j["imageSize"] = Json::array({clean(im->imageSize().x), clean(im->imageSize().y)});
    j["isClipped"] = im->isClipped();
  }
}

// Everything a multileader holds: its leaders with their landings, its lines with their vertices,
// its properties as it reads them (its own or its style's) and its content.
void multileaderProps(const OdDbMLeader* ml, Json& j) {
  OdIntArray leaderIndexes;
  ml->getLeaderIndexes(leaderIndexes);
  Json leaders = Json::array();
  // The indexes are taken as the multileader hands them out and are not assumed to be consecutive.
  // A leader names its lines by index, and the vertices stand once, under leaderLines, where the
  // same index finds them.
  for (int index : leaderIndexes) {
    OdGeVector3d dir;
    ml->getDoglegDirection(index, dir);
    OdIntArray lineIndexes;
    ml->getLeaderLineIndexes(index, lineIndexes);
    Json lineList = Json::array();
    for (int line : lineIndexes) lineList.push_back(line);
    leaders.push_back(Json{{"index", index}, {"doglegDirection", vector(dir)}, {"leaderLines", lineList}});
  }
  OdIntArray indexes;
  // This overload takes no leader index and collects the lines for the whole multileader, unlike
  // the call in the loop above, which asks for the lines of one leader.
  ml->getLeaderLineIndexes(indexes);
  Json lines = Json::array();
  for (int index : indexes) {
    // Set to zero first, so that a line for which numVertices stores nothing ends up with an empty
    // vertex array and no stray reads.
    int count = 0;
    ml->numVertices(index, count);
    Json vertices = Json::array();
    for (int i = 0; i < count; ++i) {
      OdGePoint3d p;
      ml->getVertex(index, i, p);
      vertices.push_back(point(p));
    }
    lines.push_back(Json{{"index", index}, {"vertices", vertices}});
  }
  j["leaderLines"] = lines;
  j["normal"] = vector(ml->normal());
  // Without a style and without leaders the dump stops at the lines and the normal, which are
  // already stored. The properties below are then not read, and the leaders key is missing rather
  // than empty.
  if (ml->MLeaderStyle().isNull() && leaderIndexes.isEmpty()) return;
  j["leaders"] = leaders;
  // The smart pointer has a name so that the style stays open while its raw pointer is used. When
  // the object is not a multileader style, the style key is left out.
  OdDbObjectPtr style = ml->MLeaderStyle().openObject();
  if (auto* st = OdDbMLeaderStyle::cast(style).get()) j["style"] = text(st->getName());
  j["leaderLineType"] = static_cast<int>(ml->leaderLineType());
  j["enableDogleg"] = ml->enableDogleg();
  j["doglegLength"] = clean(ml->doglegLength());
  j["landingGap"] = clean(ml->landingGap());
  j["arrowSize"] = clean(ml->arrowSize());
  j["scale"] = clean(ml->scale());
  j["isAnnotative"] = ml->isAnnotative();
  Json overridden = Json::array();
  // Overrides are listed as enumerator numbers, with nothing written for properties that follow
  // the style. If properties 2 and 5 are overridden, the array is [2,5].
  for (int t = 0; t < OdDbMLeader::kOverrideCount; ++t)
    if (ml->isOverride(static_cast<OdDbMLeader::PropertyOverrideType>(t))) overridden.push_back(t);
  j["overriddenProperties"] = overridden;
  j["contentType"] = static_cast<int>(ml->contentType());
  j["textAttachmentDirection"] = static_cast<int>(ml->textAttachmentDirection());
  j["textAttachmentTypes"] = Json::array({static_cast<int>(ml->textAttachmentType(OdDbMLeaderStyle::kLeftLeader)),
                                          static_cast<int>(ml->textAttachmentType(OdDbMLeaderStyle::kRightLeader)),
                                          static_cast<int>(ml->textAttachmentType(OdDbMLeaderStyle::kTopLeader)),
                                          static_cast<int>(ml->textAttachmentType(OdDbMLeaderStyle::kBottomLeader))});
  // Just the content selected by contentType is written. For the remaining types contentType
  // itself is the sole trace of the content.
  switch (ml->contentType()) {
    case OdDbMLeaderStyle::kMTextContent: {
      OdGePoint3d at;
      ml->getTextLocation(at);
      j["textLocation"] = point(at);
      j["textAlignmentType"] = static_cast<int>(ml->textAlignmentType());
      if (OdDbMTextPtr t = ml->mtext()) {
        j["text"] = Json{{"contents", text(t->contents())}, {"location", point(t->location())},
                         {"attachment", static_cast<int>(t->attachment())}, {"width", clean(t->width())},
                         {"textHeight", clean(t->textHeight())}};
      }
      break;
    }
    case OdDbMLeaderStyle::kBlockContent: {
      OdGePoint3d at;
      ml->getBlockPosition(at);
      j["block"] = recordName(ml->blockContentId());
      j["blockPosition"] = point(at);
      const OdGeScale3d sc = ml->blockScale();
      j["blockScale"] = Json::array({clean(sc.sx), clean(sc.sy), clean(sc.sz)});
      Json values = Json::object();
      for (const auto& v : ml->blockAttributeValues()) {
        OdDbObjectPtr def = v.first.openObject();
        // The marked handle of the definition serves as the key until its tag is known, and
        // remains the key if the definition does not open. kyRenameHandles treats keys as well as
        // values, so this one loses its mark too. Two definitions with the same tag share a key,
        // and the later value stays.
        std::string tag = handle(v.first);
        if (auto* d = OdDbAttributeDefinition::cast(def).get()) tag = text(d->tag());
        values[tag] = text(v.second);
      }
      j["blockAttributeValues"] = values;
      break;
    }
    case OdDbMLeaderStyle::kToleranceContent: {
      OdGePoint3d at;
      ml->getToleranceLocation(at);
      j["toleranceLocation"] = point(at);
      if (OdDbFcfPtr f = ml->toleranceContent()) j["tolerance"] = text(f->text());
      break;
    }
    default: break;
  }
}

void otherEntityProps(const OdDbEntity* e, Json& j) {
  if (auto* p = OdDbPoint::cast(e).get()) {
    j["position"] = point(p->position());
  } else if (auto* t = OdDbText::cast(e).get()) {
    j["position"] = point(t->position());
    j["height"] = clean(t->height());
    j["rotation"] = clean(t->rotation());
    j["textString"] = text(t->textString());
    j["alignmentPoint"] = point(t->alignmentPoint());
    j["horizontalMode"] = static_cast<int>(t->horizontalMode());
    j["verticalMode"] = static_cast<int>(t->verticalMode());
    j["widthFactor"] = clean(t->widthFactor());
    j["oblique"] = clean(t->oblique());
    j["textStyle"] = recordName(t->textStyle());
    j["normal"] = vector(t->normal());
    // Attributes and attribute definitions are texts themselves, so their tests sit inside the
    // text branch. Placed after it in the outer chain, they would not be reached.
    if (auto* a = OdDbAttribute::cast(e).get()) {
      j["tag"] = text(a->tag());
      j["isInvisible"] = a->isInvisible();
      j["isConstant"] = a->isConstant();
    } else if (auto* d = OdDbAttributeDefinition::cast(e).get()) {
      j["tag"] = text(d->tag());
      j["prompt"] = text(d->prompt());
      j["isInvisible"] = d->isInvisible();
      j["isConstant"] = d->isConstant();
    }
  } else if (auto* m = OdDbMText::cast(e).get()) {
    j["location"] = point(m->location());
    j["textHeight"] = clean(m->textHeight());
    j["attachment"] = static_cast<int>(m->attachment());
    j["contents"] = text(m->contents());
    j["normal"] = vector(m->normal());
    j["direction"] = vector(m->direction());
    j["rotation"] = clean(m->rotation());
    j["width"] = clean(m->width());
    j["height"] = clean(m->height());
    j["actualWidth"] = clean(m->actualWidth());
    j["actualHeight"] = clean(m->actualHeight());
    j["textStyle"] = recordName(m->textStyle());
    j["lineSpacingStyle"] = static_cast<int>(m->lineSpacingStyle());
    j["lineSpacingFactor"] = clean(m->lineSpacingFactor());
    j["backgroundFillOn"] = m->backgroundFillOn();
    j["backgroundFillColor"] = text(m->getBackgroundFillColor().colorNameForDisplay());
    j["backgroundScaleFactor"] = clean(m->getBackgroundScaleFactor());
  } else if (auto* b = OdDbBlockReference::cast(e).get()) {
    j["blockTableRecord"] = recordName(b->blockTableRecord());
    j["position"] = point(b->position());
    j["scaleFactors"] = Json::array({clean(b->scaleFactors().sx), clean(b->scaleFactors().sy), clean(b->scaleFactors().sz)});
    j["rotation"] = clean(b->rotation());
    j["normal"] = vector(b->normal());
    // Attributes are written in full through object(), with their own handle, layer and extended
    // data, nested in the reference that carries them. A reference without attributes gets no such
    // key.
    Json attributes = Json::array();
    for (OdDbObjectIteratorPtr it = b->attributeIterator(); !it->done(); it->step())
      if (OdDbObjectPtr a = it->objectId().openObject()) attributes.push_back(object(a.get()));
    if (!attributes.empty()) j["attributes"] = attributes;
  } else if (auto* l = OdDbLeader::cast(e).get()) {
    Json vertices = Json::array();
    for (int i = 0; i < l->numVertices(); ++i) vertices.push_back(point(l->vertexAt(i)));
    j["vertices"] = vertices;
    j["hasArrowHead"] = l->hasArrowHead();
    j["isSplined"] = l->isSplined();
    j["hasHookLine"] = l->hasHookLine();
    // The annotation is named by handle and not written out here; a leader without one shows an
    // empty string.
    j["annotationObjId"] = handle(l->annotationObjId());
    j["annotationOffset"] = vector(l->annotationOffset());
    j["normal"] = vector(l->normal());
    j["isAnnotative"] = l->isAnnotative();
    j["dimensionStyle"] = recordName(l->dimensionStyle());
  } else if (auto* f = OdDbFcf::cast(e).get()) {
    j["location"] = point(f->location());
    j["text"] = text(f->text());
    j["normal"] = vector(f->normal());
    j["direction"] = vector(f->direction());
    j["isAnnotative"] = f->isAnnotative();
    j["dimensionStyle"] = recordName(f->dimensionStyle());
  } else if (auto* ml = OdDbMLeader::cast(e).get()) {
    multileaderProps(ml, j);
  }
}

void areaProps(const OdDbEntity* e, Json& j) {
  if (auto* h = OdDbHatch::cast(e).get()) {
    j["patternType"] = static_cast<int>(h->patternType());
    j["patternName"] = text(h->patternName());
    j["isSolidFill"] = h->isSolidFill();
    j["elevation"] = clean(h->elevation());
    j["normal"] = vector(h->normal());
    Json loops = Json::array();
    for (int i = 0; i < h->numLoops(); ++i) {
      OdInt32 type = 0;
      // Declared inside the loop, so that each boundary starts with empty arrays and nothing
      // carries over from the one before.
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      h->getLoopAt(i, type, vertices, bulges);
      Json points = Json::array();
      for (const OdGePoint2d& v : vertices) points.push_back(Json::array({clean(v.x), clean(v.y)}));
      Json b = Json::array();
      for (double x : bulges) b.push_back(clean(x));
      loops.push_back(Json{{"loopType", type}, {"vertices", points}, {"bulges", b}});
    }
    j["loops"] = loops;
  } else if (auto* so = OdDbSolid::cast(e).get()) {
    Json points = Json::array();
    // A solid is read as exactly four corners. A triangular one repeats its third corner as the
    // fourth, so two equal last points are normal.
    for (int i = 0; i < 4; ++i) {
      OdGePoint3d p;
      so->getPointAt(i, p);
      points.push_back(point(p));
    }
    j["points"] = points;
    j["normal"] = vector(so->normal());
  } else if (auto* t = OdDbTable::cast(e).get()) {
    j["position"] = point(t->position());
    j["direction"] = vector(t->direction());
    j["normal"] = vector(t->normal());
    j["numRows"] = t->numRows();
    j["numColumns"] = t->numColumns();
    // The table is described by its grid: one height for each row and one width for each column.
    // The counters are unsigned to match the counts they are compared with.
    Json rows = Json::array(), columns = Json::array();
    for (OdUInt32 r = 0; r < t->numRows(); ++r) rows.push_back(clean(t->rowHeight(r)));
    for (OdUInt32 c = 0; c < t->numColumns(); ++c) columns.push_back(clean(t->columnWidth(c)));
    j["rowHeights"] = rows;
    j["columnWidths"] = columns;
  } else if (auto* p2 = OdDb2dPolyline::cast(e).get()) {
    j["polyType"] = static_cast<int>(p2->polyType());
    j["isClosed"] = p2->isClosed();
    j["elevation"] = clean(p2->elevation());
    j["normal"] = vector(p2->normal());
    j["thickness"] = clean(p2->thickness());
    j["defaultStartWidth"] = clean(p2->defaultStartWidth());
    j["defaultEndWidth"] = clean(p2->defaultEndWidth());
    Json vertices = Json::array();
    // Vertices are database objects of their own and are opened one at a time; one that does not
    // open as a 2D vertex is passed over, which shortens the array. The position is asked of the
    // polyline, because a 2D vertex is stored in the polyline's own coordinate system.
    for (OdDbObjectIteratorPtr it = p2->vertexIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDb2dVertex> v = odOpen<OdDb2dVertex>(it->objectId()))
        vertices.push_back(Json{{"position", point(p2->vertexPosition(*v))}, {"bulge", clean(v->bulge())}});
    j["vertices"] = vertices;
  } else if (auto* p3 = OdDb3dPolyline::cast(e).get()) {
    j["polyType"] = static_cast<int>(p3->polyType());
    j["isClosed"] = p3->isClosed();
    Json vertices = Json::array();
    // As in the 2D case the vertices are opened one by one, but a 3D vertex gives its position
    // itself and has no bulge to write.
    for (OdDbObjectIteratorPtr it = p3->vertexIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDb3dPolylineVertex> v = odOpen<OdDb3dPolylineVertex>(it->objectId()))
        vertices.push_back(point(v->position()));
    j["vertices"] = vertices;
  }
}

void dimensionKindProps(const OdDbDimension* d, Json& j) {
  // Writes the defining points of the first kind that matches. A dimension of a kind not named
  // here adds nothing, and dimensionProps still writes what dimensions have in common.
  if (auto* r = OdDbRotatedDimension::cast(d).get()) {
    j["xLine1Point"] = point(r->xLine1Point());
    j["xLine2Point"] = point(r->xLine2Point());
    j["dimLinePoint"] = point(r->dimLinePoint());
    j["rotation"] = clean(r->rotation());
    j["oblique"] = clean(r->oblique());
  } else if (auto* a = OdDbAlignedDimension::cast(d).get()) {
    j["xLine1Point"] = point(a->xLine1Point());
    j["xLine2Point"] = point(a->xLine2Point());
    j["dimLinePoint"] = point(a->dimLinePoint());
    j["oblique"] = clean(a->oblique());
  } else if (auto* g = OdDb2LineAngularDimension::cast(d).get()) {
    j["xLine1Start"] = point(g->xLine1Start());
    j["xLine1End"] = point(g->xLine1End());
    j["xLine2Start"] = point(g->xLine2Start());
    j["xLine2End"] = point(g->xLine2End());
    j["arcPoint"] = point(g->arcPoint());
  } else if (auto* t = OdDb3PointAngularDimension::cast(d).get()) {
    j["centerPoint"] = point(t->centerPoint());
    j["xLine1Point"] = point(t->xLine1Point());
    j["xLine2Point"] = point(t->xLine2Point());
    j["arcPoint"] = point(t->arcPoint());
  } else if (auto* c = OdDbArcDimension::cast(d).get()) {
    j["centerPoint"] = point(c->centerPoint());
    j["xLine1Point"] = point(c->xLine1Point());
    j["xLine2Point"] = point(c->xLine2Point());
    j["arcPoint"] = point(c->arcPoint());
    j["isPartial"] = c->isPartial();
    j["hasLeader"] = c->hasLeader();
    j["leader1Point"] = point(c->leader1Point());
    j["leader2Point"] = point(c->leader2Point());
  } else if (auto* big = OdDbRadialDimensionLarge::cast(d).get()) {
    // The jogged radial dimension is tested before the plain one, so an object that answered to
    // both casts would be written with its override centre and jog.
    j["center"] = point(big->center());
    j["chordPoint"] = point(big->chordPoint());
    j["overrideCenter"] = point(big->overrideCenter());
    j["jogPoint"] = point(big->jogPoint());
    j["jogAngle"] = clean(big->jogAngle());
    j["extArcStartAngle"] = clean(big->extArcStartAngle());
    j["extArcEndAngle"] = clean(big->extArcEndAngle());
  } else if (auto* rad = OdDbRadialDimension::cast(d).get()) {
    j["center"] = point(rad->center());
    j["chordPoint"] = point(rad->chordPoint());
    j["leaderLength"] = clean(rad->leaderLength());
    j["extArcStartAngle"] = clean(rad->extArcStartAngle());
    j["extArcEndAngle"] = clean(rad->extArcEndAngle());
  } else if (auto* dia = OdDbDiametricDimension::cast(d).get()) {
    j["chordPoint"] = point(dia->chordPoint());
    j["farChordPoint"] = point(dia->farChordPoint());
    j["leaderLength"] = clean(dia->leaderLength());
    j["extArcStartAngle"] = clean(dia->extArcStartAngle());
    j["extArcEndAngle"] = clean(dia->extArcEndAngle());
  } else if (auto* o = OdDbOrdinateDimension::cast(d).get()) {
    j["origin"] = point(o->origin());
    j["definingPoint"] = point(o->definingPoint());
    j["leaderEndPoint"] = point(o->leaderEndPoint());
    j["isUsingXAxis"] = o->isUsingXAxis();
  }
}

void dimensionProps(const OdDbDimension* d, Json& j) {
  // Runs first so that the defining points stand ahead of the shared properties in the ordered
  // output.
  dimensionKindProps(d, j);
  j["measurement"] = clean(d->measurement());
  j["dimensionText"] = text(d->dimensionText());
  j["textPosition"] = point(d->textPosition());
  j["isUsingDefaultTextPosition"] = d->isUsingDefaultTextPosition();
  j["textRotation"] = clean(d->textRotation());
  j["dimensionStyle"] = recordName(d->dimensionStyle());
  j["normal"] = vector(d->normal());
  j["isAnnotative"] = d->isAnnotative();
  j["elevation"] = clean(d->elevation());
  j["horizontalRotation"] = clean(d->horizontalRotation());
  j["textAttachment"] = static_cast<int>(d->textAttachment());
  j["textLineSpacingFactor"] = clean(d->textLineSpacingFactor());
  j["isConstraintDynamic"] = d->isConstraintDynamic();
}

Json pointRef(const OdDbOsnapPointRef* ref) {
  Json j;
  j["osnapType"] = static_cast<int>(ref->osnapType());
  j["idPath"] = path(ref->idPath());
  // The second path is written when it has object ids, so its presence alone tells that the snap
  // point involves a second object path.
  if (!ref->intIdPath().objectIds().isEmpty()) j["intIdPath"] = path(ref->intIdPath());
  j["point"] = point(ref->point());
  j["nearPointParam"] = clean(ref->nearPointParam());
  // A previous point reference is reported as a yes or no and is not followed, which keeps a chain
  // of references from nesting here.
  j["hasLastPointRef"] = !ref->lastPointRef().isNull();
  return j;
}

// One typed value: [code, value].
Json valueOf(const OdResBuf* rb) {
  const int code = rb->restype();
  Json value;
  // The group code alone decides how the value is read, since a result buffer must be read with
  // the accessor that fits its type. The code is written beside the value, so equal values under
  // different codes stay distinct.
  switch (OdDxfCode::_getType(code)) {
    case OdDxfCode::Name:
    case OdDxfCode::String: value = text(rb->getString()); break;
    case OdDxfCode::Bool: value = rb->getBool(); break;
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    // The integer widths share one 64-bit read; the width can still be told from the group code.
    case OdDxfCode::Integer64: value = rb->getInt64(); break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle: value = clean(rb->getDouble()); break;
    case OdDxfCode::Point: value = point(rb->getPoint3d()); break;
    // Binary data is represented by its length in bytes, not by its content.
    case OdDxfCode::BinaryChunk: value = static_cast<int>(rb->getBinaryChunk().size()); break;
    case OdDxfCode::Handle: {
      const OdDbHandle h = rb->getHandle();
      // A null handle keeps the text that ascii() gives it, unmarked, where handle() would turn it
      // into an empty string. A set handle gets the mark and is renamed later.
      value = h.isNull() ? text(h.ascii()) : handle(h);
      break;
    }
    case OdDxfCode::ObjectId: value = handle(rb->getObjectId()); break;
    case OdDxfCode::Color: value = text(rb->getColor().colorNameForDisplay()); break;
    // A type without a case still leaves its pair in the array, as [code, null], so the number and
    // order of values are kept.
    default: value = nullptr; break;
  }
  return Json::array({code, value});
}

Json resbufChain(const OdResBuf* rb) {
  Json out = Json::array();
  // Walks the chain by raw pointers, so the caller has to hold its head until the walk ends. A
  // null head gives an empty array.
  for (; rb; rb = rb->next().get()) out.push_back(valueOf(rb));
  return out;
}

void nonEntityProps(const OdDbObject* obj, Json& j) {
  // Classes without a branch here add no keys, but object() still writes their handle, class,
  // owner and attached data.
  if (auto* st = OdDbMLeaderStyle::cast(obj).get()) {
    j["name"] = text(st->getName());
    j["leaderLineType"] = static_cast<int>(st->leaderLineType());
    j["contentType"] = static_cast<int>(st->contentType());
    j["maxLeaderSegmentsPoints"] = st->maxLeaderSegmentsPoints();
    j["firstSegmentAngleConstraint"] = static_cast<int>(st->firstSegmentAngleConstraint());
    j["secondSegmentAngleConstraint"] = static_cast<int>(st->secondSegmentAngleConstraint());
    j["enableDogleg"] = st->enableDogleg();
    j["doglegLength"] = clean(st->doglegLength());
    j["landingGap"] = clean(st->landingGap());
    j["arrowSize"] = clean(st->arrowSize());
    j["textHeight"] = clean(st->textHeight());
    j["textAttachmentDirection"] = static_cast<int>(st->textAttachmentDirection());
    j["textAttachmentTypes"] = Json::array({static_cast<int>(st->textAttachmentType(OdDbMLeaderStyle::kLeftLeader)),
                                            static_cast<int>(st->textAttachmentType(OdDbMLeaderStyle::kRightLeader)),
                                            static_cast<int>(st->textAttachmentType(OdDbMLeaderStyle::kTopLeader)),
                                            static_cast<int>(st->textAttachmentType(OdDbMLeaderStyle::kBottomLeader))});
    j["defaultText"] = text(st->defaultMText()->contents());
    j["block"] = recordName(st->blockId());
    j["scale"] = clean(st->scale());
    j["annotative"] = st->annotative();
  } else if (auto* x = OdDbXrecord::cast(obj).get()) {
    // Held in a named smart pointer because resbufChain follows raw pointers into this chain.
    OdResBufPtr data = x->rbChain();
    j["data"] = resbufChain(data.get());
  } else if (auto* lay = OdDbLayout::cast(obj).get()) {
    j["layoutName"] = text(lay->getLayoutName());
    j["tabOrder"] = lay->getTabOrder();
    j["blockTableRecord"] = recordName(lay->getBlockTableRecordId());
  } else if (auto* a = OdDbDimAssoc::cast(obj).get()) {
    j["dimObjId"] = handle(a->dimObjId());
    j["assocFlag"] = a->assocFlag();
    j["rotatedDimType"] = static_cast<int>(a->rotatedDimType());
    j["isTransSpatial"] = a->isTransSpatial();
    Json refs = Json::array();
    // The slots are written by position, with null for an empty one, so that the place in the
    // array remains the slot number. If slot 1 alone is set, the array begins with null and then
    // the reference.
    for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) {
      OdDbOsnapPointRefPtr ref = a->pointRef(i);
      refs.push_back(ref.isNull() ? Json(nullptr) : pointRef(ref.get()));
    }
    j["pointRefs"] = refs;
  } else if (auto* b = OdDbBreakData::cast(obj).get()) {
    j["dimObjId"] = handle(b->dimObjId());
    OdDbBreakPointRefPtrArray refs;
    b->getBreakPointRef(refs);
    Json out = Json::array();
    for (const auto& r : refs)
      out.push_back(Json{{"pointType", static_cast<int>(r->pointType())},
                         {"lineIndex", r->lineIndex()},
                         {"breakPointId", path(r->getBreakPointId())},
                         {"breakPoint", point(r->breakPoint())},
                         {"breakPoint2", point(r->breakPoint2())}});
    j["breakPointRefs"] = out;
  }
}


Json dictionaryEntries(const OdDbObjectId& dictId) {
  Json out = Json::object();
  // A dictionary that cannot be opened gives the same empty object as one without entries.
  OdSmartPtr<OdDbDictionary> dict = odOpen<OdDbDictionary>(dictId);
  if (dict.isNull()) return out;
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject();
    // Entries are written in full, and an entry that is itself a dictionary comes back here
    // through object(), so the whole tree below is walked. This relies on dictionaries not
    // containing one another in a circle. Entries that do not open are left out.
    if (entry.get()) out[text(it->name())] = object(entry.get());
  }
  return out;
}

// Each application's extended data: its name and its typed values.
Json xdataOf(const OdResBuf* rb) {
  // A chain of 1001 "A", 1000 "x", 1040 2.5 becomes one element with application "A" and the
  // values [1000,"x"] and [1040,2.5].
  Json apps = Json::array();
  for (; rb; rb = rb->next().get()) {
    // Group code 1001 carries the application name and opens a new group; what follows goes to the
    // latest group. Values ahead of the first name belong to no application and are dropped.
    if (rb->restype() == 1001)
      apps.push_back(Json{{"application", text(rb->getString())}, {"values", Json::array()}});
    else if (!apps.empty())
      apps.back()["values"].push_back(valueOf(rb));
  }
  return apps;
}

Json object(const OdDbObject* obj) {
  Json j;
  // Handle, class and owner come first for whatever kind of object follows. The object must not be
  // null; the callers check that before calling.
  j["handle"] = handle(obj->objectId());
  j["class"] = text(obj->isA()->name());
  j["owner"] = handle(obj->ownerId());
  if (auto* e = OdDbEntity::cast(obj).get()) {
    j["layer"] = text(e->layer());
    j["color"] = text(e->color().colorNameForDisplay());
    j["linetype"] = text(e->linetype());
    j["linetypeScale"] = clean(e->linetypeScale());
    j["lineWeight"] = static_cast<int>(e->lineWeight());
    j["visibility"] = static_cast<int>(e->visibility());
    // Dimensions have a path of their own, so the four general property functions are not run for
    // them.
    if (auto* d = OdDbDimension::cast(e).get()) {
      dimensionProps(d, j);
    } else {
      // The four calls are not exclusive: an entity that matches in two of them gets both sets of
      // keys. On a shared key the later value wins but keeps the earlier place in the output.
      curveProps(e, j);
      otherEntityProps(e, j);
      paperProps(e, j);
      areaProps(e, j);
    }
    // Dimensions, leaders and tolerance frames: the variables set on the object itself.
    if (auto* styled = dynamic_cast<const OdDbDimStyledEntity*>(e)) j["overrides"] = overrides(styled->dimVarOverrides());
  } else if (auto* dict = OdDbDictionary::cast(obj).get()) {
    j["entries"] = dictionaryEntries(dict->objectId());
  } else {
    nonEntityProps(obj, j);
  }
  // Extended data, extension dictionary and reactors appear when the object has them, so an object
  // without them is not padded with empty keys.
  if (OdResBufPtr xdata = obj->xData()) j["xdata"] = xdataOf(xdata.get());
  if (!obj->extensionDictionary().isNull()) j["extensionDictionary"] = dictionaryEntries(obj->extensionDictionary());
  // Reactors are listed by handle and not opened. Two objects that name each other as reactors
  // would otherwise send object() round without end.
  OdDbObjectIdArray reactors = obj->getPersistentReactors();
  if (!reactors.isEmpty()) j["persistentReactors"] = handles(reactors);
  return j;
}

// Model space, paper space and the named blocks; dimension blocks and other anonymous ones are
// shown through their owners, not listed.
std::vector<OdDbObjectId> listedEntities(OdDbDatabase* db) {
  std::vector<OdDbObjectId> ids;
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(db->getBlockTableId());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbBlockTableRecord> block = odOpen<OdDbBlockTableRecord>(it->getRecordId());
    // The null test has to come first, as isAnonymous() is called on the opened record.
    if (block.isNull() || block->isAnonymous()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) ids.push_back(e->objectId());
  }
  // Sorting by id makes an object's place in the dump independent of the order in which blocks are
  // visited. The list therefore does not show drawing order within a block.
  std::sort(ids.begin(), ids.end());
  return ids;
}

Json header(OdDbDatabase* db) {
  Json h;
  h["dimensionStyle"] = recordName(db->getDIMSTYLE());
  h["DIMASSOC"] = db->getDIMASSOC();
  h["CLAYER"] = recordName(db->getCLAYER());
  Json vars = Json::object();
  // Places count from 1 up to and including kCount. The database is asked by variable name, and a
  // name it returns nothing for is left out.
  for (int place = 1; place <= OdDbDimVars::kCount; ++place) {
    OdResBufPtr rb = db->getSysVar(OdString(dimVarName(place).c_str()));
    if (rb.isNull()) continue;
    switch (OdDxfCode::_getType(rb->restype())) {
      case OdDxfCode::Double:
      case OdDxfCode::Angle: vars[dimVarName(place)] = clean(rb->getDouble()); break;
      case OdDxfCode::Color: vars[dimVarName(place)] = text(rb->getColor().colorNameForDisplay()); break;
      case OdDxfCode::Name:
      case OdDxfCode::String: vars[dimVarName(place)] = text(rb->getString()); break;
      // Types not named above are read as integers, so a flag appears here as a number, whereas a
      // boolean in a dimension style is written as true or false by dimVarValue.
      default: vars[dimVarName(place)] = rb->getInt64(); break;
    }
  }
  h["dimensionVariables"] = vars;
  return h;
}

// An object of plain values on one line: {"name": "_LINE", "result": 5100}.
std::string inlineObject(const Json& j) {
  std::string out = "{";
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it != j.begin()) out += ", ";
    // The key is passed through a Json string so that it gets its quotes and escapes.
    out += Json(it.key()).dump() + ": " + it.value().dump();
  }
  return out + "}";
}

// Objects one member a line; arrays of plain values (points, handles) on one line; the command
// list one command a line.
void write(const Json& j, int indent, std::string& out, bool inlineElements = false) {
  const std::string pad(static_cast<size_t>(indent), ' '), inner(static_cast<size_t>(indent + 2), ' ');
  if (j.is_object()) {
    // Without this case an empty object would be spread over several lines with a blank one in the
    // middle.
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out += inner + Json(it.key()).dump() + ": ";
      // The flag is set for the commands member of the root alone. The test for indent 0 keeps a
      // deeper member, such as a dictionary entry that happens to be called commands, in the
      // normal layout.
      write(it.value(), indent + 2, out, indent == 0 && it.key() == "commands");
    }
    out += "\n" + pad + "}";
  } else if (j.is_array()) {
    // An array is flat when it holds no array or object, and an empty one counts as flat and gives
    // []. The pair [1040,2.5] stays on one line, while a pair whose value is a point, such as
    // [1010,[1.0,2.0,0.0]], is broken up with the point on a line of its own.
    bool flat = std::none_of(j.begin(), j.end(), [](const Json& e) { return e.is_structured(); });
    if (flat) {
      out += j.dump();
      return;
    }
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      if (i) out += ",\n";
      out += inner;
      // The flag is not handed on to the recursive call below, so it affects the direct elements
      // of this array and nothing deeper.
      if (inlineElements && j[i].is_object())
        out += inlineObject(j[i]);
      else
        write(j[i], indent + 2, out);
    }
    out += "\n" + pad + "]";
  } else {
    out += j.dump();
  }
}

}  // namespace

// Each record of a symbol table with its name, what marks an external reference's records, and
// the record's own properties by kind.
Json symbolTable(const OdDbObjectId& tableId, const std::function<void(const OdDbSymbolTableRecord*, Json&)>& props) {
  Json out = Json::array();
  OdSmartPtr<OdDbSymbolTable> table = odOpen<OdDbSymbolTable>(tableId);
  if (table.isNull()) return out;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbSymbolTableRecord> rec = odOpen<OdDbSymbolTableRecord>(it->getRecordId());
    if (rec.isNull()) continue;
    Json j;
    j["handle"] = handle(rec->objectId());
    j["name"] = text(rec->getName());
    j["isDependent"] = rec->isDependent();
    j["isResolved"] = rec->isResolved();
    // The callback runs after the common keys are set and receives the general record, so it has
    // to cast to its own class. If that cast fails it adds nothing, and the common keys remain.
    props(rec.get(), j);
    if (OdResBufPtr xdata = rec->xData()) j["xdata"] = xdataOf(xdata.get());
    out.push_back(j);
  }
  return out;
}

Json tables(OdDbDatabase* db) {
  Json t;
  t["layers"] = symbolTable(db->getLayerTableId(), [](const OdDbSymbolTableRecord* r, Json& j) {
    auto* l = OdDbLayerTableRecord::cast(r).get();
    if (!l) return;
    j["color"] = text(l->color().colorNameForDisplay());
    j["linetype"] = recordName(l->linetypeObjectId());
    j["lineWeight"] = static_cast<int>(l->lineWeight());
    j["isOff"] = l->isOff();
    j["isFrozen"] = l->isFrozen();
    j["isLocked"] = l->isLocked();
    j["isPlottable"] = l->isPlottable();
    j["description"] = text(l->description());
  });
  t["textStyles"] = symbolTable(db->getTextStyleTableId(), [](const OdDbSymbolTableRecord* r, Json& j) {
    auto* s = OdDbTextStyleTableRecord::cast(r).get();
    if (!s) return;
    j["textSize"] = clean(s->textSize());
    j["xScale"] = clean(s->xScale());
    j["obliquingAngle"] = clean(s->obliquingAngle());
    j["fileName"] = text(s->fileName());
    j["bigFontFileName"] = text(s->bigFontFileName());
    j["isVertical"] = s->isVertical();
  });
  t["linetypes"] = symbolTable(db->getLinetypeTableId(), [](const OdDbSymbolTableRecord* r, Json& j) {
    if (auto* l = OdDbLinetypeTableRecord::cast(r).get()) j["comments"] = text(l->comments());
  });
  // Anonymous blocks are listed in this table and flagged, although listedEntities passes over
  // their contents.
  t["blocks"] = symbolTable(db->getBlockTableId(), [](const OdDbSymbolTableRecord* r, Json& j) {
    auto* b = OdDbBlockTableRecord::cast(r).get();
    if (!b) return;
    j["origin"] = point(b->origin());
    j["isLayout"] = b->isLayout();
    j["isAnonymous"] = b->isAnonymous();
    j["isFromExternalReference"] = b->isFromExternalReference();
    j["pathName"] = text(b->pathName());
  });
  // Listed once a drawing has them: they are made when multileaders are first used.
  OdSmartPtr<OdDbDictionary> mstyles = odOpen<OdDbDictionary>(db->getMLeaderStyleDictionaryId(false));
  // When the dictionary does not open, both the style list and MLEADERSCALE are missing from the
  // dump.
  if (!mstyles.isNull()) {
    Json list = Json::array();
    // Casting to a const pointer selects the const overload of mleaderstyle(), since db itself is
    // not const here.
    const OdDbObjectId current = static_cast<const OdDbDatabase*>(db)->mleaderstyle();
    for (OdDbDictionaryIteratorPtr it = mstyles->newIterator(); !it->done(); it->next())
      list.push_back(Json{{"handle", handle(it->objectId())}, {"name", text(it->name())},
                          {"isCurrent", it->objectId() == current}});
    t["multileaderStyles"] = list;
    t["MLEADERSCALE"] = clean(db->getMLEADERSCALE());
  }
  t["dimensionStyles"] = symbolTable(db->getDimStyleTableId(), [](const OdDbSymbolTableRecord* r, Json& j) {
    auto* d = OdDbDimStyleTableRecord::cast(r).get();
    if (!d) return;
    Json vars = Json::object();
    // A style shows the full set of variables, in contrast to an entity's overrides, which list
    // just the places that are set. A block or style that a variable refers to appears by name.
    for (int place = 1; place <= OdDbDimVars::kCount; ++place) vars[dimVarName(place)] = dimVarValue(d->dimVar(place));
    j["variables"] = vars;
  });
  return t;
}

Json kyDrawingJson(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands) {
  Json root;
  // The handles in the returned tree still carry their mark, so it is an intermediate form:
  // callers pass it through kyRenameHandles before writing it.
  root["header"] = header(db);
  Json objects = Json::array();
  for (const OdDbObjectId& id : listedEntities(db))
    if (OdDbObjectPtr obj = id.openObject()) objects.push_back(object(obj.get()));
  root["objects"] = objects;
  root["namedObjects"] = dictionaryEntries(db->getNamedObjectsDictionaryId());
  root["tables"] = tables(db);
  // A null pointer leaves the commands key out, while an empty list gives an empty array, so a
  // dump without a command record differs from one where no command ran.
  if (commands) {
    Json runs = Json::array();
    for (const auto& run : *commands) runs.push_back(Json{{"name", run.name.qstring().toStdString()}, {"result", run.result}});
    root["commands"] = runs;
  }
  return root;
}

// Looks at the first character alone, so it depends on ordinary texts of the drawing not starting
// with the mark character.
bool kyIsMarkedHandle(const std::string& s) { return !s.empty() && s[0] == kHandleMark; }

Json kyRenameHandles(const Json& j, const std::function<std::string(const std::string&)>& name) {
  // The callback receives the handle without its mark: a mark followed by 2A calls name("2A"), and
  // the result replaces the whole string. Other strings pass unchanged.
  auto renamed = [&name](const std::string& s) { return kyIsMarkedHandle(s) ? name(s.substr(1)) : s; };
  if (j.is_string()) return renamed(j.get<std::string>());
  if (j.is_array()) {
    Json out = Json::array();
    for (const Json& e : j) out.push_back(kyRenameHandles(e, name));
    return out;
  }
  if (j.is_object()) {
    Json out = Json::object();
    // Keys are renamed along with the values and keep their order. The callback should give
    // different handles different names, because two keys that become equal would merge and leave
    // the later value.
    for (auto it = j.begin(); it != j.end(); ++it) out[renamed(it.key())] = kyRenameHandles(it.value(), name);
    return out;
  }
  return j;
}

std::string kyWriteDump(const Json& j) {
  std::string out;
  // Starting at indent 0 is what lets write() recognise the root and its commands member. A handle
  // still marked at this point would be written with its mark as an escaped control character. No
  // line break follows the last brace.
  write(j, 0, out);
  return out;
}

std::string kyDumpDrawing(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands) {
  // Returning the hex text as it is makes the renaming a mere removal of the mark, so this dump
  // shows the drawing's real handles.
  return kyWriteDump(kyRenameHandles(kyDrawingJson(db, commands), [](const std::string& hex) { return hex; }));
}
