/*
 * Asks the user for a file path or an answer in small windows, each with a loop that keeps the
 * caller waiting until the question is settled. The loops draw and pass input on, while the
 * decisions are left to the models, whose methods return true when the dialog is over. In the path
 * panel the text field holds the path being built, and the listing shows the folder last entered.
 * Where no window can open, the alert text goes to standard output and the file panel answers as
 * cancelled.
 */
#include "platform/Dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <SFML/Graphics.hpp>

#include "app/RunOptions.h"
#include "platform/DialogFont.h"
#include "platform/GlobalFunctions.h"
#include "platform/OSX.h"

namespace fs = std::filesystem;

namespace {
const char* const DIALOG_TITLE = "Quorvanix Editor";
// Counted in bytes of UTF-8 and checked before a typed character is added, so the last one may
// pass it by up to three bytes.
const std::size_t MAX_PATH_TEXT = 1024;
const int ROW_HEIGHT = 20;
const int LIST_TOP = 60;
// Twelve rows of 20 from y 60 end at y 300, just above the path line drawn at 306.
const int LIST_ROWS = 12;
const sf::Color BACKGROUND(40, 40, 56);
const sf::Color HIGHLIGHT(70, 110, 200);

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
    // Counts the bytes in the current output line, so a character outside ASCII takes more than
    // one column.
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
        // The last space becomes the line break and the text after it starts the new line. With
        // width 5, "ab cdef" passes the limit at "e": the space at index 2 is replaced and column
        // becomes 6 - 1 - 2 = 3, for "cde".
        if (lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            column = out.size() - 1 - lastSpace;
        } else {
            // A word longer than the line is cut just before the byte that did not fit, which is
            // then column 1 of the next line.
            out.insert(out.size() - 1, "\n");
            column = 1;
        }
        // This space is now used up or belongs to an earlier line, so the next break needs a new
        // one.
        lastSpace = std::string::npos;
    }
    return out;
}

// Buttons sit in a row at the bottom right of the window.
sf::FloatRect buttonRect(std::size_t index, std::size_t count, sf::Vector2u size) {
    const float width = 90, height = 28, gap = 12;
    // Two buttons take 2 * 90 + 12 = 192, so in a window 460 wide they start at 252 and 354 and
    // end 16 short of the edge.
    float total = count * width + (count - 1) * gap;
    float left = size.x - total - 16;
    return sf::FloatRect(left + index * (width + gap), size.y - height - 14, width, height);
}

// A focus of -1 matches no button, which is how the file panel draws its row.
void drawButtons(sf::RenderWindow& w, const std::vector<std::string>& names, int focus) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        sf::FloatRect r = buttonRect(i, names.size(), w.getSize());
        sf::RectangleShape button(sf::Vector2f(r.width, r.height));
        button.setPosition(r.left, r.top);
        bool focused = static_cast<int>(i) == focus;
        button.setFillColor(focused ? HIGHLIGHT : sf::Color(80, 80, 96));
        button.setOutlineColor(sf::Color::White);
        button.setOutlineThickness(focused ? 2 : 1);
        w.draw(button);
        drawText(w, names[i], r.left + 12, r.top + 4, 15);
    }
}

// Uses the same rectangles as drawButtons, so what is clicked is what is seen; -1 means that no
// button was hit.
int buttonAt(const sf::RenderWindow& w, std::size_t count, int x, int y) {
    for (std::size_t i = 0; i < count; ++i) {
        if (buttonRect(i, count, w.getSize()).contains(static_cast<float>(x), static_cast<float>(y))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void openDialogWindow(sf::RenderWindow& w, unsigned int width, unsigned int height) {
    w.create(sf::VideoMode(width, height), DIALOG_TITLE, sf::Style::Titlebar | sf::Style::Close);
    // The dialog loops poll for events without waiting, so this limit, applied in display(), is
    // what keeps them from using a whole processor core.
    w.setFramerateLimit(30);
    w.requestFocus();
}

int showAlert(const std::string& text, AlertModel model) {
    if (!canOpenWindows()) {
        std::printf("%s: %s\n", DIALOG_TITLE, text.c_str());
        model.close();
        return model.answer();
    }
    sf::RenderWindow w;
    openDialogWindow(w, 460, 170);
    while (w.isOpen()) {
        sf::Event e;
        bool done = false;
        // Stops at the event that settles the answer, so that input still queued behind it cannot
        // change it.
        while (!done && w.pollEvent(e)) {
            if (e.type == sf::Event::Closed) done = model.close();
            if (e.type == sf::Event::KeyPressed) done = model.pressKey(e.key.code, e.key.shift);
            if (e.type == sf::Event::MouseButtonPressed && e.mouseButton.button == sf::Mouse::Left) {
                int i = buttonAt(w, model.buttons().size(), e.mouseButton.x, e.mouseButton.y);
                if (i >= 0) done = model.click(i);
            }
        }
        if (done) break;
        w.clear(BACKGROUND);
        drawText(w, wrapped(text, 52), 16, 16, 15);
        drawButtons(w, model.buttons(), model.focused());
        w.display();
    }
    return model.answer();
}

FileDialogResult showFilePanel(const std::string& typeName, const std::string& extension,
                               bool saving) {
    std::string start = DocumentResource("Quorvant Data/levels");
    std::error_code ec;
    // The panel starts in the levels folder where there is one, else in the document folder
    // itself.
    if (!fs::is_directory(start, ec)) start = documentFolder();
    PathPanelModel model(start, extension, saving);
    if (!canOpenWindows()) {
        model.cancel();
        return model.result();
    }
    const std::vector<std::string> buttons = {saving ? "Save" : "Open", "Cancel"};
    sf::RenderWindow w;
    openDialogWindow(w, 560, 400);
    bool done = false;
    while (w.isOpen() && !done) {
        sf::Event e;
        while (!done && w.pollEvent(e)) {
            if (e.type == sf::Event::Closed) {
                model.cancel();
                done = true;
            } else if (e.type == sf::Event::TextEntered) {
                // Backspace, Return and Escape can arrive as text as well as key presses.
                // typeCharacter drops control characters, so those keys act only through the
                // branch below.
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
            } else if (e.type == sf::Event::MouseButtonPressed &&
                       e.mouseButton.button == sf::Mouse::Left) {
                int button = buttonAt(w, buttons.size(), e.mouseButton.x, e.mouseButton.y);
                // Must match the calculation used for drawing, or a click would pick another row
                // than the one shown. With entry 15 selected the first row is 4; with no selection
                // (-1) it is 0.
                int first = std::max(0, model.selected() - (LIST_ROWS - 1));
                // A click at y 105 gives (105 - 60) / 20 = row 2. Division rounds towards zero, so
                // y 50 would also give row 0, which is why the branch below tests y against
                // LIST_TOP too.
                int row = (e.mouseButton.y - LIST_TOP) / ROW_HEIGHT;
                if (button == 0) {
                    done = model.confirm();
                } else if (button == 1) {
                    model.cancel();
                    done = true;
                } else if (e.mouseButton.y >= LIST_TOP && row < LIST_ROWS) {
                    // Rows past the end of a short listing need no test here, as choose refuses an
                    // index out of range.
                    done = model.choose(first + row);
                }
            }
        }
        if (done) break;
        w.clear(BACKGROUND);
        drawText(w, (saving ? "Save " : "Open ") + typeName + " (." + extension + ")", 12, 8, 15);
        drawText(w, model.folder(), 12, 32, 12, sf::Color(190, 190, 210));
        // The listing scrolls so that the selection stays in view.
        int first = std::max(0, model.selected() - (LIST_ROWS - 1));
        int count = static_cast<int>(model.entries().size());
        for (int i = first; i < count && i < first + LIST_ROWS; ++i) {
            float y = static_cast<float>(LIST_TOP + (i - first) * ROW_HEIGHT);
            if (i == model.selected()) {
                sf::RectangleShape bar(sf::Vector2f(536, ROW_HEIGHT));
                bar.setPosition(12, y);
                bar.setFillColor(HIGHLIGHT);
                w.draw(bar);
            }
            drawText(w, model.entries()[i], 16, y + 1, 14);
        }
        drawText(w, "Path: " + model.path() + "_", 12, 306, 13);
        // The note of a refused choice takes the place of the key hints until the model clears it.
        drawText(w, model.problem().empty() ? "Return: choose   Escape: cancel" : model.problem(), 12,
                 328, 12, sf::Color(230, 200, 120));
        drawButtons(w, buttons, -1);
        w.display();
    }
    return model.result();
}
}  // namespace

PathPanelModel::PathPanelModel(const std::string& folder, std::string extension, bool saving)
    : ext(std::move(extension)), save(saving) {
    // enter lists the folder at once and filters by ext, so ext has to be set before this call. If
    // the folder does not exist, the field stays empty.
    enter(folder);
}

// Everything up to and including the last slash: "/a/b" gives "/a/", and a field without a slash
// gives an empty string.
std::string PathPanelModel::folder() const {
    std::size_t slash = field.rfind('/');
    return slash == std::string::npos ? std::string() : field.substr(0, slash + 1);
}

bool PathPanelModel::enter(const std::string& folderPath) {
    std::error_code ec;
    if (!fs::is_directory(folderPath, ec)) return false;
    field = folderPath;
    // The closing slash makes folder() return the whole path and not its parent.
    if (field.empty() || field.back() != '/') field += '/';
    list();
    return true;
}

// ext comes without its dot. A folder that cannot be read gives an empty list, and an error
// half-way ends the list with what was found so far. Folders carry a trailing slash, by which the
// panel tells them from files.
std::vector<std::string> listPanelFolder(const std::string& folder, const std::string& ext) {
    std::vector<std::string> folders, files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Kept apart from ec, which ends the loop, so that one entry whose kind cannot be read
        // does not cut the listing short.
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            folders.push_back(name + "/");
        } else if (it->path().extension() == "." + ext) {
            files.push_back(name);
        }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

void PathPanelModel::list() {
    // Kept beside the field because typing can change the field's folder while the rows still
    // belong to this one.
    listed = folder();
    shown.clear();
    if (listed != "/") shown.push_back("../");
    std::vector<std::string> entries = listPanelFolder(listed, ext);
    shown.insert(shown.end(), entries.begin(), entries.end());
    // An old index would point at some other entry of the new listing.
    selection = -1;
}

void PathPanelModel::typeCharacter(unsigned int unicode) {
    if (unicode < 32 || unicode == 127 || field.size() >= MAX_PATH_TEXT) return;
    std::basic_string<sf::Uint32> one(1, unicode);
    sf::Utf32::toUtf8(one.begin(), one.end(), std::back_inserter(field));
    // Typed text takes over from the highlighted row, so that confirm goes by the field.
    selection = -1;
    note.clear();
    // Typing a separator moves the listing into that folder once it exists.
    if (unicode == '/' && folder() != listed) {
        std::error_code ec;
        if (fs::is_directory(folder(), ec)) list();
    }
}

void PathPanelModel::erase() {
    // Remove one whole UTF-8 character.
    while (!field.empty()) {
        unsigned char last = static_cast<unsigned char>(field.back());
        field.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so removal goes on until its first byte
        // is gone. For the bytes C3 A9, A9 is removed, then C3, and the loop stops.
        if ((last & 0xC0) != 0x80) break;
    }
    selection = -1;
    note.clear();
}

void PathPanelModel::moveSelection(int delta) {
    if (shown.empty()) return;
    // The ends do not wrap round. From no selection (-1) either direction lands on entry 0, since
    // -2 and 0 both clamp to 0.
    selection = std::clamp(selection + delta, 0, static_cast<int>(shown.size()) - 1);
    // For a folder the field shows only the listing's own path; the folder is not entered until it
    // is confirmed.
    field = listed + (shown[selection].back() == '/' ? std::string() : shown[selection]);
    note.clear();
}

bool PathPanelModel::choose(int i) {
    if (i < 0 || i >= static_cast<int>(shown.size())) return false;
    // A reference into shown, which enter rebuilds, so it must not be used after that call.
    const std::string& entry = shown[i];
    if (entry.back() == '/') {
        // The first parent_path only drops the trailing slash and the second goes up: "/a/b/"
        // becomes "/a/b", then "/a".
        fs::path next = entry == "../" ? fs::path(listed).parent_path().parent_path()
                                       : fs::path(listed) / entry.substr(0, entry.size() - 1);
        enter(next.string());
        return false;
    }
    field = listed + entry;
    return confirm();
}

bool PathPanelModel::confirm() {
    // The field does not name a highlighted folder, so it has to be opened through its entry; this
    // covers "../" as well.
    if (selection >= 0 && shown[selection].back() == '/') return choose(selection);
    std::error_code ec;
    if (fs::is_directory(field, ec)) {
        enter(field);
        return false;
    }
    std::string name = field.substr(folder().size());
    if (name.empty() || name == "." || name == "..") {
        note = "Type a name or choose a file.";
        return false;
    }
    std::string chosen = field;
    // With extension "lvl", "one" is saved as "one.lvl" and "one.txt" as "one.txt.lvl". When
    // opening, the path is taken as typed.
    if (save && fs::path(chosen).extension() != "." + ext) chosen += "." + ext;
    // A name typed without any slash has an empty parent path and is refused here too.
    if (!fs::is_directory(fs::path(chosen).parent_path(), ec)) {
        note = "No such folder.";
        return false;
    }
    if (!save && !fs::is_regular_file(chosen, ec)) {
        note = "No such file.";
        return false;
    }
    // Filled in only after all checks have passed, so a refused choice leaves the earlier answer
    // as it was.
    answered.cancelled = false;
    answered.path = chosen;
    return true;
}

void PathPanelModel::cancel() {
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
    // Only button 0, "Yes", counts as agreement; any other answer gives false.
    return showAlert(text, AlertModel({"Yes", "No"}, 1)) == 0;
}

int crossPlatformYesNoCancel(const std::string& text) {
    // Buttons left to right; the answer codes run the other way.
    static const int CODES[] = {2, 1, 0};
    // The answer is used directly as an index, so the table needs one code for each button: "Yes"
    // is button 0 and returns 2.
    return CODES[showAlert(text, AlertModel({"Yes", "No", "Cancel"}, 2))];
}
