#pragma once
// Turns resource names into loaded textures, music tracks and sound effects.
#include <string>

class GLtexture;
class BGM;
class BufferedSound;

struct ResourceManager {
    static std::string getFileFromResourceName(const std::string& name);
    static GLtexture* loadTexture(const std::string& name);
    // `name` without extension: ".ogg" is added.
    static BGM* loadMusic(const std::string& name);
    // `name` with its extension.
    static BufferedSound* loadSound(const std::string& name, int voices);
};
