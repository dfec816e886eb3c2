#pragma once
// Result-buffer filter lists of selections: items by group code (entity type 0 or 5020, layer 8,
// linetype 6, block name 2, colour 62), combined in -4 groups "<AND" "AND>", "<OR" "OR>", "<XOR"
// "XOR>", "<NOT" "NOT>"; the items of the list itself must all hold. Names match wild-card patterns.
#include "DbEntity.h"
#include <QString>

class OdResBuf;

// True when the entity passes the list; a null list passes everything. Items of other codes (and
// relational -4 operators) do not restrict the selection.
bool KyMatchesFilterList(const OdDbEntity* entity, const OdResBuf* list);

// Wild-card match without regard to case: comma-separated alternatives, a leading ~ negates one;
// * any run, ? any character, # a digit, @ a letter, . a character that is neither, [..] a set
// ([~..] its complement, with ranges a-z), ` takes the next character literally.
bool KyWildcardMatch(const QString& text, const QString& pattern);

// The name a filter list compares with the entity-type item: the class's DXF name (of the nearest
// class that has one).
QString KyEntityTypeName(const OdDbEntity* entity);
