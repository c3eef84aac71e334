/*
 * Builds each object with new from a resolved file name and hands back the pointer without
 * reporting whether the load worked.
 */
#include "media/ResourceManager.h"

#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/GLtexture.h"
#include "platform/OSX.h"

std::string ResourceManager::getFileFromResourceName(const std::string& name) {
    return OSXResource(name);
}

GLtexture* ResourceManager::loadTexture(const std::string& name) {
    return new GLtexture(getFileFromResourceName(name));
}

BGM* ResourceManager::loadMusic(const std::string& name) {
    BGM* music = new BGM();
    music->load(getFileFromResourceName(name + ".ogg"));
    return music;
}

BufferedSound* ResourceManager::loadSound(const std::string& name, int voices) {
    BufferedSound* sound = new BufferedSound();
    // After a failed load the caller still gets an object, but one without voices, which stays
    // silent and is not in the registry.
    sound->load(getFileFromResourceName(name), voices);
    return sound;
}
