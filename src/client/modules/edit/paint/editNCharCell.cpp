#include "client/modules/edit/paint/editNCharCell.h"

#include "client/modules/edit/paint/editNPainter.h"

NCharCell CharCellAt(CeditNPainter& painter, bool japaneseSide, const char* text,
                     const uint16_t* attrs, int i) {
    NCharCell cell;
    cell.glyph = text + i;
    const uint16_t a = attrs[i];
    cell.visible = (a & 0x0800) != 0;
    const uint16_t kind = a & 0xF000;
    const bool isDouble = kind == 0x1000 && text[i + 1] != '\0';
    cell.bytes = isDouble ? 2 : 1;
    // The ideographic space is no character of the text the engine reads,
    // but the file keeps it and the line shows its gap.
    const bool ideographicSpace = isDouble && static_cast<unsigned char>(text[i]) == 0x81 &&
                                  static_cast<unsigned char>(text[i + 1]) == 0x40;
    cell.shown = cell.visible || ideographicSpace;
    if (!cell.shown) {
        return cell;
    }
    cell.font = japaneseSide || kind == 0x1000 ? 0 : 1;
    if (isDouble) {
        cell.glyphLength = 2;
    } else if (kind == 0x4000) {
        cell.glyph = " ";
    } else if (kind != 0x0000 && kind != 0x1000) {
        cell.glyphLength = 0;  // a class without a shape takes no room
        return cell;
    }
    cell.width = painter.CharWidth(cell.font, cell.glyph, cell.glyphLength);
    return cell;
}
