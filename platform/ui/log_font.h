#pragma once

// Fonts and colours as files store them, turned into what Qt draws with.
// The stored font description is kept as stored and converted to a QFont
// only to draw; colours are stored as 0x00BBGGRR.

#include "platform/base/log_font.h"

#include <QColor>
#include <QFont>

#include <cstdint>

namespace platform {

// An empty face name or one of the OEM/terminal faces gives the OEM fixed
// font at the described size.
QFont fontFromLogFont(const LogFont& description);
// The description of `font`; fields a QFont does not know are taken from
// `base` so that they are written back as they were read.
LogFont logFontFromFont(const QFont& font, const LogFont& base = {});

QColor colorFromRgb(std::uint32_t rgb);
std::uint32_t rgbFromColor(const QColor& color);

} // namespace platform
