/*
 * Constants of the Enhanced Metafile format that the metafile writer and the tests both use:
 * record type numbers, the header's signature, version and size, pen style and flag bits, brush
 * styles, stock object handles, background and polygon fill modes, and a text alignment. The paint
 * engine combines the pen bits and selects the stock handles in place of its own objects when it
 * releases them.
 */
#pragma once
// Numbers of the Enhanced Metafile format that the writer and the tests share: record types,
// pen and brush styles, stock objects.
#include <cstdint>

namespace plexwarp::emf {

// The type number written at the start of each record.
enum RecordType : std::uint32_t {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_LINETO = 54,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_EXTCREATEPEN = 95,
};

inline constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
inline constexpr std::uint32_t kVersion = 0x00010000;
inline constexpr std::uint32_t kHeaderSize = 108; // with both header extensions

// The line styles in the low bits are combined by OR with the end cap, join and geometric bits, as
// SelectPen and GdiCapAndJoin do. Round cap and round join are 0, so a pen with neither bit set is
// round.
enum PenStyle : std::uint32_t {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_ENDCAP_ROUND = 0x0000,
  PS_ENDCAP_SQUARE = 0x0100,
  PS_ENDCAP_FLAT = 0x0200,
  PS_JOIN_ROUND = 0x0000,
  PS_JOIN_BEVEL = 0x1000,
  PS_JOIN_MITER = 0x2000,
  PS_GEOMETRIC = 0x10000,
};

enum BrushStyle : std::uint32_t { BS_SOLID = 0, BS_NULL = 1 };

// Selected in place of the created pen, brush and font whenever the engine releases them.
inline constexpr std::uint32_t kStockNullBrush = 0x80000005;
inline constexpr std::uint32_t kStockNullPen = 0x80000008;
inline constexpr std::uint32_t kStockSystemFont = 0x8000000D;

// Background modes for SetBkMode; the engine always writes the transparent one.
inline constexpr std::uint32_t kTransparent = 1;
inline constexpr std::uint32_t kOpaque = 2;
inline constexpr std::uint32_t kAlternate = 1; // polygon fill modes
inline constexpr std::uint32_t kWinding = 2;
inline constexpr std::uint32_t kTextAlignBaseline = 24;

} // namespace plexwarp::emf
