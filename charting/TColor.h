// Colours as 0x00BBGGRR values, the encoding the charts and their callers share.
#pragma once

#include <cstdint>

namespace orvane {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
// The face colour of buttons and dialogs, resolved once for every platform.
constexpr TColor clBtnFace = 0xF0F0F0;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

} // namespace orvane
