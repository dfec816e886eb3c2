#pragma once
// The host's own commands of kyshell: for setting drawings up and looking at them.
#include "KyCommand.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyUserIO.h"
#include "DbEntity.h"
#include "Ge/GeMatrix3d.h"
#include <QCoreApplication>
#include <vector>

// A host command: global name "_NAME", local name "NAME", its dialogue in a plain function.
class CKyShellCommand : public CKyCommand {
public:
  using Body = int (*)(CKyCommandContext*);
  CKyShellCommand(const char* name, Body body, OdInt32 flags = 0);
  const OdString globalName() const override { return OdString(L"_") + m_name; }
  const OdString localName() const override { return m_name; }
  int Execute(CKyCommandContext* context) override { return m_body(context); }

private:
  OdString m_name;
  Body m_body;
};

// What a host command works with; valid() is false without a document, drawing or user input.
struct KyCommandEnv {
  explicit KyCommandEnv(CKyCommandContext* context);
  bool valid() const { return document && db && io; }
  CKyDocument* document = nullptr;
  CKyDatabase* db = nullptr;
  CKyUserIO* io = nullptr;
};

inline QString kyTr(const char* text) { return QCoreApplication::translate("KyShell", text); }
inline CKyString kyPrompt(CKyUserIO* io, const char* message) { return io->BuildPrompt(CKyString(kyTr(message))); }

// A new entity with the drawing's defaults (layer, colour, text style and size...).
template <class T> OdSmartPtr<T> kyNew(CKyDatabase* db) {
  OdSmartPtr<T> entity = T::createObject();
  entity->setDatabaseDefaults(db);
  return entity;
}
// The plane the host's flat entities are drawn in: the current UCS's XY plane, seen from its Z
// axis. They keep their angles in the plane's own frame (the arbitrary axes of the normal), their
// vertices in its coordinates (z the elevation along the normal).
struct KyUcsPlane {
  explicit KyUcsPlane(CKyDatabase* db);
  // An angle measured from the UCS X axis (a prompt's) measured from the plane's own X axis.
  double angle(double fromUcsX) const;
  OdGePoint3d toPlane(const OdGePoint3d& world) const { return worldToPlane * world; }
  OdGePoint3d toWorld(const OdGePoint3d& inPlane) const { return planeToWorld * inPlane; }

  OdGeVector3d normal;
  OdGeVector3d xAxis;  // the UCS X axis
  OdGeMatrix3d worldToPlane, planeToWorld;
};

// Appends the entity to the drawing's active space.
OdDbObjectId kyAppend(CKyDatabase* db, OdDbEntity* entity);
// Sets the keyword pairs in force ("_Undo", "Undo", ...); none clears them.
void kySetKeywords(CKyUserIO* io, std::initializer_list<const char*> globalAndLocal);
// The keyword that ended the last prompt equals the global form, letter case aside.
bool kyIsKeyword(CKyUserIO* io, const char* global);
// The objects the user selects (or the pick-first selection); kResultNone when there are none.
int kySelectObjects(KyCommandEnv& e, CKyCommandContext* ctx, OdDbObjectIdArray& ids);

// Transforms the entities, or copies of them made together, as one edit declared as the drawing's
// transformation set: an association never moves an object that is itself transformed, so nothing
// moves twice in any order. An edit changes all or nothing: when an entity cannot take the matrix,
// the command says so and nothing changes (kResultError).
int kyTransformObjects(KyCommandEnv& e, const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform, bool copy = false);

// The active space of the drawing as a picture of the given size, drawn by the host's preview
// painter and written as a PNG file (PNGOUT, kyshell --png); false when the file cannot be written.
bool kyWritePicture(CKyDatabase* db, const QString& file, int width, int height);

// The commands of each group, made once; registration adds them to the command stack.
std::vector<OdSmartPtr<CKyShellCommand>> kyDrawCommands();
// Every group's commands, as kyshell puts them on its command stack.
std::vector<OdSmartPtr<CKyShellCommand>> kyShellCommands();
std::vector<OdSmartPtr<CKyShellCommand>> kyEditCommands();
std::vector<OdSmartPtr<CKyShellCommand>> kyUtilityCommands();
// LAYOUT, MODEL, MVIEW, MSPACE, PSPACE, VIEW and GRIP.
std::vector<OdSmartPtr<CKyShellCommand>> kySpaceCommands();
// ROTATE, SCALE and MIRROR.
std::vector<OdSmartPtr<CKyShellCommand>> kyTransformCommands();
// NEWDIMSTYLE and DIMBUILDER, for setting up and driving the dimension commands.
std::vector<OdSmartPtr<CKyShellCommand>> kyDimensionCommands();
// MLSTYLE, for setting up the multileader commands.
std::vector<OdSmartPtr<CKyShellCommand>> kyMLeaderStyleCommands();
