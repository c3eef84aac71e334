/*
 * Each update hands control straight back to the engine state.
 */
#include "editor/Editor.h"

#include "app/PCmain.h"

Editor::Editor() {}
void Editor::start(sf::RenderWindow&) {}

void Editor::update() {
    obtainLevelFromData = false;
    PROGRAM_STATE = STATE_ENGINE;
}

void Editor::end() {}
