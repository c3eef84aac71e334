#include "media/Colors.h"

#include <cstdlib>

#include "app/GameOptions.h"

unsigned char COLORSTRUCT::data[16][16];

namespace {
// Red, green, blue of each palette entry, in index order.
const unsigned char PALETTE_RGB[16][3] = {
    {0, 0, 0},       // Black
    {128, 0, 0},     // DarkRed
    {255, 0, 0},     // Red
    {255, 0, 255},   // Pink
    {255, 255, 192}, // Tan
    {0, 128, 0},     // Green
    {0, 255, 0},     // Lime
    {0, 255, 255},   // Cyan
    {0, 0, 128},     // DarkBlue
    {128, 0, 255},   // Violet
    {0, 0, 255},     // Blue
    {192, 192, 192}, // Gray
    {128, 128, 128}, // DarkGray
    {255, 128, 0},   // Orange
    {255, 255, 0},   // Yellow
    {255, 255, 255}, // White
};
}  // namespace

void COLORSTRUCT::init() {
    for (int i = 0; i < 16; ++i) {
        for (int vertex = 0; vertex < 4; ++vertex) {
            unsigned char* c = &data[i][vertex * 4];
            c[0] = PALETTE_RGB[i][0];
            c[1] = PALETTE_RGB[i][1];
            c[2] = PALETTE_RGB[i][2];
            c[3] = 255;
        }
    }
}

unsigned char* COLORSTRUCT::colorData(char i) {
    if (GAMEOPTIONSSTRUCT::graphicsMode > 4) return data[std::rand() % 16];
    return data[static_cast<unsigned char>(i) & 15];
}
