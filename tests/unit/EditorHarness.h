#pragma once
// Drives the editor without a window: frames of synthetic window events, a fresh data folder,
// and file panels and questions answered from a script.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Window/Event.hpp>

#include "app/GameOptions.h"
#include "app/PCmain.h"
#include "editor/Editor.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "platform/OSX.h"
#include "world/LevelData.h"

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::string(QV_TEST_TMP) + "/editor/" + info->test_suite_name() + "." + info->name();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        setDocumentFolderOverride(dataDir);
        setResourceFolderOverride(QV_RESOURCE_DIR);
        setHasWindow(false);
        GAMEOPTIONSSTRUCT::graphicsMode = 0;
        COLORSTRUCT::init();
        obtainLevelFromData = false;
        levelPointerToUse = nullptr;
        PROGRAM_STATE = STATE_EDITOR;
        editor = std::make_unique<Editor>();
        EditorDialogs scripted;
        scripted.save = [this](const std::string&, const std::string& ext) {
            asked.push_back("save " + ext);
            return nextPath();
        };
        scripted.open = [this](const std::string&, const std::string& ext) {
            asked.push_back("open " + ext);
            return nextPath();
        };
        scripted.message = [this](const std::string& text) { asked.push_back(text); };
        scripted.yesNo = [this](const std::string& text) {
            // The world checker's questions are kept apart, so file tests see only their own.
            (text.rfind("The world checker found", 0) == 0 ? checks : asked).push_back(text);
            bool answer = yesNoAnswers.empty() || yesNoAnswers.front();
            if (!yesNoAnswers.empty()) yesNoAnswers.pop_front();
            return answer;
        };
        scripted.yesNoCancel = [this](const std::string& text) {
            asked.push_back(text);
            int answer = answers.empty() ? 0 : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        };
        editor->setDialogs(scripted);
        editor->start(App);  // no window: the editor never touches it
    }

    void TearDown() override {
        if (obtainLevelFromData) {
            delete levelPointerToUse;
            obtainLevelFromData = false;
        }
        levelPointerToUse = nullptr;
        PROGRAM_STATE = STATE_ENGINE;
        setDocumentFolderOverride("");
        setResourceFolderOverride("");
    }

    FileDialogResult nextPath() {
        FileDialogResult r;
        if (!paths.empty()) {
            r.cancelled = paths.front().empty();
            r.path = paths.front();
            paths.pop_front();
        }
        return r;
    }

    // Events.
    static sf::Event moved(int x, int y) {
        sf::Event e;
        e.type = sf::Event::MouseMoved;
        e.mouseMove = {x, y};
        return e;
    }
    static sf::Event button(bool down, sf::Mouse::Button b, int x, int y) {
        sf::Event e;
        e.type = down ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
        e.mouseButton = {b, x, y};
        return e;
    }
    static sf::Event key(sf::Keyboard::Key code, bool down = true) {
        sf::Event e;
        e.type = down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        e.key = {code, false, false, false, false};
        return e;
    }
    // A key pressed with Ctrl (and Shift) held.
    static sf::Event ctrlKey(sf::Keyboard::Key code, bool shift = false) {
        sf::Event e;
        e.type = sf::Event::KeyPressed;
        e.key = {code, false, true, shift, false};
        return e;
    }
    // Ctrl held, the key pressed and let go, Ctrl let go: over three frames as a hand does it.
    void pressCtrl(sf::Keyboard::Key code, bool shift = false) {
        frame({key(sf::Keyboard::LControl)});
        frame({ctrlKey(code, shift)});
        frame({key(code, false), key(sf::Keyboard::LControl, false)});
    }
    static sf::Event text(unsigned int c) {
        sf::Event e;
        e.type = sf::Event::TextEntered;
        e.text.unicode = c;
        return e;
    }
    // Window pixel of the middle of world tile (x, y) with the view at its origin.
    static sf::Vector2i tilePixel(int x, int y) { return {x * 16 + 8, 176 + y * 16 + 8}; }
    // Middle of square k of the bar whose squares start at rowY.
    static sf::Vector2i slotPixel(int k, int rowY) { return {8 + 56 * k + 24, rowY + 24}; }

    void frame(std::vector<sf::Event> events = {}) { editor->runFrame(events); }
    // A press and its release in one frame, as a touchpad tap gives them.
    void tap(sf::Vector2i p, sf::Mouse::Button b = sf::Mouse::Left) {
        frame({moved(p.x, p.y), button(true, b, p.x, p.y), button(false, b, p.x, p.y)});
    }
    void click(sf::Vector2i p, sf::Mouse::Button b = sf::Mouse::Left) {
        frame({moved(p.x, p.y), button(true, b, p.x, p.y)});
        frame({button(false, b, p.x, p.y)});
    }
    void clickTile(int x, int y, sf::Mouse::Button b = sf::Mouse::Left) { click(tilePixel(x, y), b); }
    void chooseTool(int k) { click(slotPixel(k, Editor::TOOL_Y)); }
    void chooseSlot(int k) { click(slotPixel(k, Editor::HOTBAR_Y)); }
    void menu(int k) { click(slotPixel(k, Editor::MENU_Y)); }
    void type(const std::string& s) {
        std::vector<sf::Event> events;
        for (unsigned char c : s) events.push_back(text(c));
        frame(events);
    }
    LevelData& world() { return *editor->world(); }
    void scrollToChunk(int cx, int cy) {
        for (int i = 0; i < 80; ++i) frame({key(sf::Keyboard::Left), key(sf::Keyboard::Up)});
        for (int i = 0; i < cx; ++i) frame({key(sf::Keyboard::Right)});
        for (int i = 0; i < cy; ++i) frame({key(sf::Keyboard::Down)});
    }

    std::string dataDir;
    std::unique_ptr<Editor> editor;
    std::deque<std::string> paths;  // answers of the file panels; "" cancels
    std::deque<int> answers;        // answers of the yes/no/cancel box
    std::deque<bool> yesNoAnswers;  // answers of the yes/no box; yes when none is left
    std::vector<std::string> asked; // every panel and question, in order
    std::vector<std::string> checks; // the world checker's questions
};

// Tool bar squares.
enum { PENCIL_SLOT, FILL_SLOT, TRIGGERS_SLOT, VIEWS_SLOT, SAVEPOINTS_SLOT, COLOR_SLOT, TYPING_SLOT, EXPORT_SLOT,
       RECTANGLE_SLOT, LINE_SLOT, SELECT_SLOT };
// Menu bar squares.
enum { NEW_ITEM = 0, OPEN_ITEM = 1, SAVE_ITEM = 2, SAVEAS_ITEM = 3, PLAY_ITEM = 5, MAP_ITEM = 6, UNDO_ITEM = 8, REDO_ITEM = 9 };
