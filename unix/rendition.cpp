/*
 * Splits a PC attribute byte into colour numbers and video attributes; on a colour terminal a
 * bright foreground becomes either a higher colour number or bold, never both.
 */
#include "unix/rendition.h"

namespace tavorin {

DisplayCaps colourCaps(int colours, int pairs, bool hasBlink) {
    DisplayCaps caps;
    caps.hasBlink = hasBlink;
    caps.brightColours = colours >= 16 && pairs >= 129;
    return caps;
}

std::array<short, 2> coloursOfPair(int fg, int bg, const DisplayCaps& caps) {
    const bool bright = caps.brightColours && fg >= 8;
    // Foreground 12 keeps 4, which maps to 1: 9 with bright colours, else 1.
    return {static_cast<short>(TerminalColourOf[fg & 7] + (bright ? 8 : 0)),
            TerminalColourOf[bg & 7]};
}

Rendition renditionOf(std::uint8_t attr, const DisplayCaps& caps) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    Rendition r;
    if (caps.monochrome) {
        r.bold = fg >= 8;
        r.reverse = bg != 0;
    } else {
        r.bold = !caps.brightColours && fg >= 8;
    }
    // Without blink, monochrome 0x87 gains reverse, while 0xF0 loses the one its background set.
    if ((attr & 0x80) != 0) {
        if (caps.hasBlink)
            r.blink = true;
        else
            r.reverse = !r.reverse;   // the blinking day still stands out
    }
    return r;
}

}  // namespace tavorin
