/*
 * Turns result codes into names and builds the exceptions that carry them. Each exception stores
 * the code, a description as OdString and a second text for what, taken from the code's name or
 * from the UTF-8 form of a custom message.
 */
#include "OdError.h"
#include "RxObject.h"

namespace {
// Indexed directly by result code, so the entries must follow the order of the enumeration. The X
// macro turns each identifier into its own text, which keeps spelling and name identical.
const char* const kNames[] = {
#define X(n) #n,
    X(eOk) X(eNotImplementedYet) X(eNotApplicable) X(eInvalidInput) X(eAmbiguousInput) X(eAmbiguousOutput)
    X(eOutOfMemory) X(eBufferTooSmall) X(eInvalidOpenState) X(eEntityInUse) X(eDuplicateKey) X(eDuplicateIndex)
    X(eAlreadyInDb) X(eOutOfDisk) X(eDeletedEntry) X(eNegativeValueNotAllowed) X(eInvalidExtents)
    X(eInvalidAdsName) X(eInvalidSymbolTableName) X(eInvalidKey) X(eWrongObjectType) X(eWrongDatabase)
    X(eObjectToBeDeleted) X(eInvalidDwgVersion) X(eAnonymousEntry) X(eIllegalReplacement) X(eEndOfObject)
    X(eEndOfFile) X(eIsReading) X(eIsWriting) X(eNotOpenForRead) X(eNotOpenForWrite) X(eNotThatKindOfClass)
    X(eInvalidBlockName) X(eMissingDxfField) X(eDuplicateDxfField) X(eInvalidDxfCode) X(eInvalidResBuf)
    X(eBadDxfSequence) X(eFilerError) X(eVertexAfterFace) X(eInvalidFaceVertexIndex) X(eInvalidMeshVertexIndex)
    X(eOtherObjectsBusy) X(eMustFirstAddBlockToDb) X(eCannotNestBlockDefs) X(eDwgRecoveredOK)
    X(eDwgNotRecoverable) X(eDxfPartiallyRead) X(eDxfReadAborted) X(eDxbPartiallyRead) X(eDwgCRCDoesNotMatch)
    X(eDwgSentinelDoesNotMatch) X(eDwgObjectImproperlyRead) X(eNoInputFiler) X(eDwgNeedsAFullSave)
    X(eDxbReadAborted) X(eFileLockedByACAD) X(eFileAccessErr) X(eFileSystemErr) X(eFileInternalErr)
    X(eFileTooManyOpen) X(eFileNotFound) X(eDwkLockFileFound) X(eWasErased) X(ePermanentlyErased)
    X(eWasOpenForRead) X(eWasOpenForWrite) X(eWasOpenForUndo) X(eWasNotifying) X(eWasOpenForNotify)
    X(eOnLockedLayer) X(eMustOpenThruOwner) X(eSubentitiesStillOpen) X(eAtMaxReaders) X(eIsWriteProtected)
    X(eIsXRefObject) X(eNotAnEntity) X(eHadMultipleReaders) X(eDuplicateRecordName) X(eXRefDependent)
    X(eSelfReference) X(eMissingXRefFile) X(eNotAllowedForThisProxy) X(eWasNotErased) X(eKeyNotFound)
    X(eNullObjectId) X(eNullEntityPointer) X(eNullObjectPointer) X(eInvalidIndex) X(eNotInDatabase)
    X(eNoDatabase) X(eCannotBeErasedByCaller) X(eCannotScaleNonUniformly) X(eDegenerateGeometry)
    X(eNotInBlock) X(eOutOfRange) X(eInvalidOwnerObject) X(eNullHandle) X(eHandleInUse)
    X(eNotApplicableForThisObject) X(eExtendedError) X(eCantOpenObject)
#undef X
};
// Catches a code added without a name, or the reverse. It compares counts only, so two swapped
// entries would still compile and report each other's names.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == eDummyLast, "every result code has a name");
}  // namespace

const char* odResultName(OdResult res) {
  // The range check keeps codes from outside the enumeration, including negative ones, from
  // indexing past the table.
  return res >= 0 && res < eDummyLast ? kNames[res] : "eUnknown";
}

// Both texts are made from the code itself, not from one another, so the order in which the
// members are declared does not matter.
OdError::OdError(OdResult code) : m_code(code), m_description(odResultName(code)), m_what(odResultName(code)) {}

OdError::OdError(OdResult code, const OdString& description)
    : m_code(code), m_description(description), m_what(description.toUtf8()) {}

// A message without a code is filed under eExtendedError, so callers that switch on the code still
// get a valid value.
OdError::OdError(const OdString& description)
    : m_code(eExtendedError), m_description(description), m_what(description.toUtf8()) {}

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}

// Either class may be null and then shows as a question mark, so reporting a failed cast does not
// itself fail. With no source class the text begins "Object of class ? can't be converted to".
OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* from, const OdRxClass* to)
    : OdError(eNotThatKindOfClass, OdString(L"Object of class ") + (from ? from->name() : OdString(L"?")) +
                                       L" can't be converted to " + (to ? to->name() : OdString(L"?"))) {}

// The code is the general eInvalidInput, so only the text or the exception type tells this case
// apart. For LTSCALE the message reads "Invalid value for system variable LTSCALE".
OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name)
    : OdError(eInvalidInput, OdString(L"Invalid value for system variable ") + name) {}
