#include "platform/GlobalFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <SFML/Graphics.hpp>

#include "app/RunOptions.h"
#include "platform/DialogFont.h"
#include "platform/OSX.h"

namespace fs = std::filesystem;

namespace {
const char* const DIALOG_TITLE = "Quorvanix Editor";
const unsigned int ROW_HEIGHT = 20;
const std::size_t MAX_NAME = 255;

bool canOpenWindows() { return !runOptions.headless && std::getenv("DISPLAY") != nullptr; }

void drawText(sf::RenderWindow& w, const std::string& s, float x, float y, unsigned int size,
              sf::Color color = sf::Color::White) {
    const sf::Font* font = dialogFont();
    if (!font) return;
    sf::Text text(sf::String::fromUtf8(s.begin(), s.end()), *font, size);
    text.setPosition(x, y);
    text.setFillColor(color);
    w.draw(text);
}

// Breaks a message into lines that fit the alert, at spaces where it can.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t column = 0;
    std::size_t lastSpace = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == '\n') {
            column = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = out.size() - 1;
        if (++column <= width) continue;
        if (lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            column = out.size() - 1 - lastSpace;
        } else {
            out.insert(out.size() - 1, "\n");
            column = 1;
        }
        lastSpace = std::string::npos;
    }
    return out;
}

sf::FloatRect buttonRect(std::size_t index, std::size_t count, sf::Vector2u size) {
    const float width = 90, height = 28, gap = 12;
    float total = count * width + (count - 1) * gap;
    float left = size.x - total - 16;
    return sf::FloatRect(left + index * (width + gap), size.y - height - 14, width, height);
}

int showAlert(const std::string& text, AlertModel model) {
    if (!canOpenWindows()) {
        std::printf("%s: %s\n", DIALOG_TITLE, text.c_str());
        model.close();
        return model.answer();
    }
    sf::RenderWindow w(sf::VideoMode(460, 170), DIALOG_TITLE, sf::Style::Titlebar | sf::Style::Close);
    w.setFramerateLimit(30);
    while (w.isOpen()) {
        sf::Event e;
        while (w.pollEvent(e)) {
            bool done = false;
            if (e.type == sf::Event::Closed) done = model.close();
            if (e.type == sf::Event::KeyPressed) done = model.pressKey(e.key.code, e.key.shift);
            if (e.type == sf::Event::MouseButtonPressed && e.mouseButton.button == sf::Mouse::Left) {
                for (std::size_t i = 0; i < model.buttons().size(); ++i) {
                    if (buttonRect(i, model.buttons().size(), w.getSize())
                            .contains(e.mouseButton.x, e.mouseButton.y)) {
                        done = model.click(static_cast<int>(i));
                    }
                }
            }
            if (done) w.close();
        }
        if (!w.isOpen()) break;
        w.clear(sf::Color(40, 40, 56));
        drawText(w, wrapped(text, 52), 16, 16, 15);
        for (std::size_t i = 0; i < model.buttons().size(); ++i) {
            sf::FloatRect r = buttonRect(i, model.buttons().size(), w.getSize());
            sf::RectangleShape button(sf::Vector2f(r.width, r.height));
            button.setPosition(r.left, r.top);
            bool focus = static_cast<int>(i) == model.focused();
            button.setFillColor(focus ? sf::Color(70, 110, 200) : sf::Color(80, 80, 96));
            button.setOutlineColor(sf::Color::White);
            button.setOutlineThickness(focus ? 2 : 1);
            w.draw(button);
            drawText(w, model.buttons()[i], r.left + 12, r.top + 4, 15);
        }
        w.display();
    }
    return model.answer();
}

FileDialogResult showFilePanel(const std::string& typeName, const std::string& extension,
                               bool saving) {
    std::string start = DocumentResource("Quorvant Data/levels");
    if (!fs::is_directory(start)) start = documentFolder();
    FilePanelModel model(start, extension, saving);
    if (!canOpenWindows()) {
        model.cancel();
        return model.result();
    }
    sf::RenderWindow w(sf::VideoMode(560, 380), DIALOG_TITLE, sf::Style::Titlebar | sf::Style::Close);
    w.setFramerateLimit(30);
    bool done = false;
    while (w.isOpen() && !done) {
        sf::Event e;
        while (!done && w.pollEvent(e)) {
            if (e.type == sf::Event::Closed) {
                model.cancel();
                done = true;
            } else if (e.type == sf::Event::TextEntered) {
                model.typeCharacter(e.text.unicode);
            } else if (e.type == sf::Event::KeyPressed) {
                switch (e.key.code) {
                    case sf::Keyboard::Escape: model.cancel(); done = true; break;
                    case sf::Keyboard::Return: done = model.confirm(); break;
                    case sf::Keyboard::BackSpace: model.erase(); break;
                    case sf::Keyboard::Up: model.moveSelection(-1); break;
                    case sf::Keyboard::Down: model.moveSelection(1); break;
                    default: break;
                }
            } else if (e.type == sf::Event::MouseButtonPressed) {
                int row = (e.mouseButton.y - 60) / static_cast<int>(ROW_HEIGHT);
                if (row >= 0 && row < static_cast<int>(model.entries().size()) && row < 13) {
                    model.moveSelection(row - model.selected());
                }
            }
        }
        if (done) break;
        w.clear(sf::Color(40, 40, 56));
        std::string heading = (saving ? "Save " : "Open ") + typeName + " (." + extension + ")";
        drawText(w, heading, 12, 8, 15);
        drawText(w, model.folder(), 12, 32, 12, sf::Color(190, 190, 210));
        // The listing scrolls so that the selection stays in view.
        int first = std::max(0, model.selected() - 12);
        for (int i = first; i < static_cast<int>(model.entries().size()) && i < first + 13; ++i) {
            float y = 60.0f + (i - first) * ROW_HEIGHT;
            if (i == model.selected()) {
                sf::RectangleShape bar(sf::Vector2f(536, ROW_HEIGHT));
                bar.setPosition(12, y);
                bar.setFillColor(sf::Color(70, 110, 200));
                w.draw(bar);
            }
            drawText(w, model.entries()[i], 16, y + 1, 14);
        }
        drawText(w, "Name: " + model.name() + "_", 12, 330, 15);
        drawText(w, model.problem().empty() ? "Return: choose   Escape: cancel" : model.problem(),
                 12, 354, 12, sf::Color(230, 200, 120));
        w.display();
    }
    return model.result();
}
}  // namespace

AlertModel::AlertModel(std::vector<std::string> buttons, int cancelAnswer)
    : names(std::move(buttons)), cancel(cancelAnswer) {}

bool AlertModel::pressKey(int code, bool shift) {
    int count = static_cast<int>(names.size());
    if (code == sf::Keyboard::Return || code == sf::Keyboard::Space) return click(focus);
    if (code == sf::Keyboard::Escape) return close();
    if (code == sf::Keyboard::Right || (code == sf::Keyboard::Tab && !shift)) {
        focus = (focus + 1) % count;
    } else if (code == sf::Keyboard::Left || (code == sf::Keyboard::Tab && shift)) {
        focus = (focus + count - 1) % count;
    }
    return false;
}

bool AlertModel::click(int button) {
    if (button < 0 || button >= static_cast<int>(names.size())) return false;
    chosen = button;
    return true;
}

bool AlertModel::close() {
    chosen = cancel;
    return true;
}

int AlertModel::answer() const { return chosen; }
int AlertModel::focused() const { return focus; }
const std::vector<std::string>& AlertModel::buttons() const { return names; }

FilePanelModel::FilePanelModel(std::string folder, std::string extension, bool saving)
    : dir(std::move(folder)), ext(std::move(extension)), save(saving) {
    list();
}

void FilePanelModel::list() {
    std::vector<std::string> folders, files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            folders.push_back(name + "/");
        } else if (it->path().extension() == "." + ext) {
            files.push_back(name);
        }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    shown.clear();
    if (fs::path(dir).has_relative_path()) shown.push_back("../");
    shown.insert(shown.end(), folders.begin(), folders.end());
    shown.insert(shown.end(), files.begin(), files.end());
    selection = -1;
}

const std::string& FilePanelModel::folder() const { return dir; }
const std::vector<std::string>& FilePanelModel::entries() const { return shown; }
int FilePanelModel::selected() const { return selection; }
const std::string& FilePanelModel::name() const { return field; }
const std::string& FilePanelModel::problem() const { return note; }
const FileDialogResult& FilePanelModel::result() const { return answered; }

void FilePanelModel::typeCharacter(unsigned int unicode) {
    // A name, not a path: no separators and no control characters.
    if (unicode < 32 || unicode == 127 || unicode == '/' || field.size() >= MAX_NAME) return;
    std::basic_string<sf::Uint32> one(1, unicode);
    std::string utf8;
    sf::Utf32::toUtf8(one.begin(), one.end(), std::back_inserter(utf8));
    field += utf8;
    selection = -1;
    note.clear();
}

void FilePanelModel::erase() {
    // Remove one whole UTF-8 character.
    while (!field.empty()) {
        unsigned char last = static_cast<unsigned char>(field.back());
        field.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}

void FilePanelModel::moveSelection(int delta) {
    if (shown.empty()) return;
    int count = static_cast<int>(shown.size());
    selection = std::clamp(selection + delta, 0, count - 1);
    const std::string& entry = shown[selection];
    if (entry.back() != '/') field = entry;
    note.clear();
}

bool FilePanelModel::confirm() {
    if (selection >= 0 && shown[selection].back() == '/') {
        fs::path next = shown[selection] == "../" ? fs::path(dir).parent_path()
                                                   : fs::path(dir) / shown[selection].substr(
                                                         0, shown[selection].size() - 1);
        dir = next.string();
        list();
        return false;
    }
    if (field.empty() || field == "." || field == "..") {
        note = "Type a name or choose a file.";
        return false;
    }
    std::string chosen = field;
    if (save && fs::path(chosen).extension() != "." + ext) chosen += "." + ext;
    std::string path = (fs::path(dir) / chosen).string();
    std::error_code ec;
    if (!save && !fs::is_regular_file(path, ec)) {
        note = "No such file here.";
        return false;
    }
    answered.cancelled = false;
    answered.path = path;
    return true;
}

void FilePanelModel::cancel() {
    answered.cancelled = true;
    answered.path.clear();
}

FileDialogResult crossPlatformSave(const std::string& typeName, const std::string& extension) {
    return showFilePanel(typeName, extension, true);
}

FileDialogResult crossPlatformOpen(const std::string& typeName, const std::string& extension) {
    return showFilePanel(typeName, extension, false);
}

void crossPlatformMessageBox(const std::string& text) { showAlert(text, AlertModel({"Ok"}, 0)); }

bool crossPlatformYesNo(const std::string& text) {
    return showAlert(text, AlertModel({"Yes", "No"}, 1)) == 0;
}

int crossPlatformYesNoCancel(const std::string& text) {
    // Buttons left to right; the answer codes run the other way.
    static const int CODES[] = {2, 1, 0};
    return CODES[showAlert(text, AlertModel({"Yes", "No", "Cancel"}, 2))];
}
