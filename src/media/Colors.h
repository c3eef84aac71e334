#pragma once
// The 16-colour palette (0 Black ... 15 White). Each entry holds its colour once per vertex.
struct COLORSTRUCT {
    static unsigned char data[16][16];
    static void init();
    // Entry i (taken modulo 16). While graphicsMode is above 4 every call returns a random entry.
    static unsigned char* colorData(char i);
};
