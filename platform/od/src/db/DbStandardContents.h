#pragma once
class OdDbDatabase;
// Fills a new drawing with its standard tables, records and dictionaries. Called once by the
// database's constructor, after the object index exists and before anything else is added.
void odDbInitStandardContents(OdDbDatabase* db);
