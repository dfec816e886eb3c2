#pragma once
// Annotative objects and the annotation-scale box, highlighting of picks, and the style reference a
// command holds while it places a dimension.
#include "KyHostExport.h"
#include "DbObjectId.h"
#include "DbSubentId.h"
#include "Gi/GiRecorder.h"
#include "OdArray.h"
#include <vector>

class OdDbDatabase;

class KYHOST_EXPORT CKyObjectAnnotationContext {
public:
  // Makes an entity annotative when its (dimension, text or multileader) style is annotative.
  static void SetAnnotativeByStyle(const OdDbObjectId& entity);
  // True when the style (or entity) is annotative; isSet, when given, tells whether it is stored.
  static bool IsAnnotative(const OdDbObjectId& styleOrEntity, bool* isSet = nullptr);
  static void SetAnnotative(const OdDbObjectId& entity, bool annotative, bool applyCurrentScale = false);
  // The box that asks for an annotation scale when an annotative style is used; headless it shows
  // nothing and is only recorded.
  static void ShowAnnotationScaleBox(const OdDbObjectId& style);
  static void AddScale(const OdDbObjectId& entity, double scale);
  // The styles the box was shown for, in order (for tests).
  static const std::vector<OdDbObjectId>& ShownScaleBoxes();
  static void ResetShownScaleBoxes();
};

// Highlight settings of the pick that is running; SaveState keeps them and puts them back.
class KYHOST_EXPORT CKyHighlightSettings {
public:
  class ISelectionCallback {
  public:
    virtual ~ISelectionCallback() = default;
    // The subentity paths to highlight while the pick runs.
    virtual OdArray<OdDbFullSubentPath> GetSelectedPaths() const { return OdArray<OdDbFullSubentPath>(); }
  };

  class KYHOST_EXPORT SaveState {
  public:
    explicit SaveState(CKyHighlightSettings& settings);
    SaveState();
    ~SaveState();
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

  private:
    CKyHighlightSettings& m_settings;
    unsigned char m_flags;
    int m_subentType;
    ISelectionCallback* m_callback;
  };

  static CKyHighlightSettings& GetInstance();

  // What the running pick highlights: of each path the selection callback gives, the pieces its
  // entity draws under the path's marker (all of it for a path without one). The host draws them
  // over the drawing at each cursor move of the pick.
  std::vector<OdGiRecordedPrimitive> SelectedPieces() const;

  // Bits of flags.
  enum : unsigned char { kHighlightSubentity = 0x1, kHighlightNested = 0x2, kHighlightLeaderSubentity = 0x4 };

  unsigned char flags = 0;
  int subentType = 0;
  ISelectionCallback* selectionCallback = nullptr;
};

// Keeps a dimension style referenced while a command works with it, so it is not purged or changed
// under the command.
class KYHOST_EXPORT CKyStyleRef {
public:
  CKyStyleRef(OdDbDatabase* database, const OdDbObjectId& style);
  ~CKyStyleRef();
  CKyStyleRef(const CKyStyleRef&) = delete;
  CKyStyleRef& operator=(const CKyStyleRef&) = delete;
  const OdDbObjectId& GetStyle() const { return m_style; }
  // True while some CKyStyleRef holds the style.
  static bool IsReferenced(const OdDbObjectId& style);

private:
  OdDbDatabase* m_database;
  OdDbObjectId m_style;
};
