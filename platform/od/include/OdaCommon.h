#pragma once
// Basic types shared by every layer of the stand-in SDK.
#include <cstdint>
#include <cstddef>

typedef int8_t OdInt8;
typedef uint8_t OdUInt8;
typedef int16_t OdInt16;
typedef uint16_t OdUInt16;
typedef int32_t OdInt32;
typedef uint32_t OdUInt32;
typedef int64_t OdInt64;
typedef uint64_t OdUInt64;
typedef wchar_t OdChar;
typedef OdInt64 OdGsMarker;
typedef unsigned char OdUInt8Byte;

#define ODA_EXPORT __attribute__((visibility("default")))

// Opening modes of database objects.
namespace OdDb {
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };
}

enum OdRxObjMod { kOdRxObjAttach };

template <class T> inline const T& odmax(const T& a, const T& b) { return a < b ? b : a; }
template <class T> inline const T& odmin(const T& a, const T& b) { return a < b ? a : b; }
