/*
 * Builds what a new drawing starts with: nine symbol tables, their standard records, the
 * dictionaries, model space, one paper space layout and the current settings.
 * odDbInitStandardContents checks the database and runs one StandardContents object, whose steps
 * hand smart pointers and ids to later steps through members. Ids are also registered with the
 * database's implementation under an OdDbStandardId, which is where makeCurrent finds some of
 * them. The steps depend on one another and must keep their order.
 */
#include "DbStandardContents.h"
#include "DbBlockTable.h"
#include "DbDatabaseImpl.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbLayout.h"
#include "DbLinetypeTable.h"
#include "DbRegAppTable.h"
#include "DbTextStyleTable.h"
#include "DbUCSTable.h"
#include "DbViewTable.h"
#include "DbViewportTable.h"

namespace {
using Std = OdDbStandardId;

class StandardContents {
public:
  explicit StandardContents(OdDbDatabase* db) : m_db(db), m_impl(db->impl()) {}

  // Tables come first because the record steps add to them. Linetypes precede layer 0, which needs
  // Continuous; the text style precedes the dimension style that uses it; dictionaries precede the
  // spaces, which file their layouts there; makeCurrent is last since it points at records made
  // earlier.
  void build() {
    makeTables();
    makeLinetypes();
    makeLayerZero();
    makeTextStyle();
    makeRegApp();
    makeActiveViewport();
    makeDictionaries();
    makeSpaces();
    makeDimStyle();
    makeCurrent();
  }

private:
  template <class T>
  OdSmartPtr<T> addTable(Std which) {
    OdSmartPtr<T> table = T::createObject();
    // The table must be in the database before records go in: OdDbSymbolTable::add throws
    // eNoDatabase for a table without one.
    m_impl->setStandardId(which, m_db->addOdDbObject(table));
    return table;
  }

  void makeTables() {
    // In the order a drawing file lists them.
    m_blocks = addTable<OdDbBlockTable>(Std::kBlockTable);
    m_layers = addTable<OdDbLayerTable>(Std::kLayerTable);
    m_textStyles = addTable<OdDbTextStyleTable>(Std::kTextStyleTable);
    m_linetypes = addTable<OdDbLinetypeTable>(Std::kLinetypeTable);
    m_views = addTable<OdDbViewTable>(Std::kViewTable);
    m_ucs = addTable<OdDbUCSTable>(Std::kUCSTable);
    m_viewports = addTable<OdDbViewportTable>(Std::kViewportTable);
    m_regApps = addTable<OdDbRegAppTable>(Std::kRegAppTable);
    m_dimStyles = addTable<OdDbDimStyleTable>(Std::kDimStyleTable);
  }

  OdDbObjectId addLinetype(const OdChar* name, const OdChar* comments, Std which) {
    OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
    // Named before it is added, since add refuses a record with an empty name.
    lt->setName(name);
    lt->setComments(comments);
    const OdDbObjectId id = m_linetypes->add(lt);
    m_impl->setStandardId(which, id);
    return id;
  }

  void makeLinetypes() {
    addLinetype(L"ByBlock", L"", Std::kLinetypeByBlock);
    addLinetype(L"ByLayer", L"", Std::kLinetypeByLayer);
    m_continuous = addLinetype(L"Continuous", L"Solid line", Std::kLinetypeContinuous);
  }

  void makeLayerZero() {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"0");
    layer->setColorIndex(OdCmEntityColor::kACIforeground);
    layer->setLinetypeObjectId(m_continuous);
    m_impl->setStandardId(Std::kLayerZero, m_layers->add(layer));
  }

  void makeTextStyle() {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"Standard");
    // A size of 0 fixes no height, so each text brings its own.
    style->setTextSize(0.0);
    style->setFileName(L"txt");
    m_standardText = m_textStyles->add(style);
    m_impl->setStandardId(Std::kTextStyleStandard, m_standardText);
  }

  void makeRegApp() {
    OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
    app->setName(L"ACAD");
    m_impl->setStandardId(Std::kRegAppAcad, m_regApps->add(app));
  }

  void makeActiveViewport() {
    OdDbViewportTableRecordPtr vp = OdDbViewportTableRecord::createObject();
    // OdDbViewportTable::getActiveViewportId searches for exactly this name; no standard id is
    // registered for the record.
    vp->setName(L"*Active");
    m_viewports->add(vp);
  }

  void makeDictionaries() {
    OdDbDictionaryPtr nod = OdDbDictionary::createObject();
    m_impl->setStandardId(Std::kNamedObjectsDictionary, m_db->addOdDbObject(nod));
    m_impl->setStandardId(Std::kGroupDictionary, nod->setAt(L"ACAD_GROUP", OdDbDictionary::createObject()));
    m_layouts = OdDbDictionary::createObject();
    m_impl->setStandardId(Std::kLayoutDictionary, nod->setAt(L"ACAD_LAYOUT", m_layouts));
  }

  OdDbObjectId addSpace(const OdChar* blockName, const OdChar* layoutName, int tabOrder, Std which) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    // Block and layout refer to each other, so the links are made in two steps: the block is added
    // first to get blockId for the layout, then setAt yields the layout's id for the block.
    const OdDbObjectId blockId = m_blocks->add(block);
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->setLayoutName(layoutName);
    layout->setTabOrder(tabOrder);
    layout->setBlockTableRecordId(blockId);
    block->setLayoutId(m_layouts->setAt(layoutName, layout));
    m_impl->setStandardId(which, blockId);
    return blockId;
  }

  void makeSpaces() {
    addSpace(OdDbBlockTableRecord::modelSpaceStr(), L"Model", 0, Std::kModelSpace);
    addSpace(OdDbBlockTableRecord::paperSpaceStr(), L"Layout1", 1, Std::kPaperSpace);
  }

  void makeDimStyle() {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(L"Standard");
    style->setDimtxsty(m_standardText);
    m_impl->setStandardId(Std::kDimStyleStandard, m_dimStyles->add(style));
  }

  void makeCurrent() {
    m_db->setCLAYER(m_impl->standardId(Std::kLayerZero));
    m_db->setTEXTSTYLE(m_standardText);
    m_db->setCELTYPE(m_impl->standardId(Std::kLinetypeByLayer));
    // Also loads the style's values into the current dimension variables.
    m_db->setDIMSTYLE(m_impl->standardId(Std::kDimStyleStandard));
  }

  OdDbDatabase* m_db;
  OdDbDatabaseImpl* m_impl;
  OdDbBlockTablePtr m_blocks;
  OdDbLayerTablePtr m_layers;
  OdDbTextStyleTablePtr m_textStyles;
  OdDbLinetypeTablePtr m_linetypes;
  OdDbViewTablePtr m_views;
  OdDbUCSTablePtr m_ucs;
  OdDbViewportTablePtr m_viewports;
  OdDbRegAppTablePtr m_regApps;
  OdDbDimStyleTablePtr m_dimStyles;
  OdDbDictionaryPtr m_layouts;
  // Set by makeLinetypes and read by makeLayerZero; null until then.
  OdDbObjectId m_continuous;
  OdDbObjectId m_standardText;
};
}  // namespace

void odDbInitStandardContents(OdDbDatabase* db) {
  // Tested before StandardContents is constructed, because its constructor already calls
  // db->impl().
  if (!db) throw OdError(eNoDatabase);
  StandardContents(db).build();
}
