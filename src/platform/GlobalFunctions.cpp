/*
 * Turns keys, clicks and typed characters into the answer of an alert or a file panel, without
 * touching a window. An AlertModel moves a focus around its buttons until a key, a click or
 * closing stores an index; a FilePanelModel walks folders and edits a name until confirm or cancel
 * settles its result. Calls that can complete an answer return true when there is one to read.
 */
#include "platform/GlobalFunctions.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <SFML/System/Utf.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace fs = std::filesystem;

namespace {
// Compared with the field's size in bytes, so a character outside ASCII uses up more than one.
const std::size_t MAX_NAME = 255;
}  // namespace

AlertModel::AlertModel(std::vector<std::string> buttons, int cancelAnswer)
    : names(std::move(buttons)), cancel(cancelAnswer) {}

bool AlertModel::pressKey(int code, bool shift) {
    int count = static_cast<int>(names.size());
    if (code == sf::Keyboard::Return || code == sf::Keyboard::Space) return click(focus);
    if (code == sf::Keyboard::Escape) return close();
    if (code == sf::Keyboard::Right || (code == sf::Keyboard::Tab && !shift)) {
        // The focus wraps by modulo, so the model needs at least one button.
        focus = (focus + 1) % count;
    } else if (code == sf::Keyboard::Left || (code == sf::Keyboard::Tab && shift)) {
        // Adding count first avoids a negative remainder: with three buttons, 0 goes to (0 + 3 -
        // 1) % 3 = 2.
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
    // Stored as given, without the range check of click, so the cancel answer need not be the
    // index of a button.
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
    shown.clear();
    if (fs::path(dir).has_relative_path()) shown.push_back("../");
    std::vector<std::string> entries = listPanelFolder(dir, ext);
    shown.insert(shown.end(), entries.begin(), entries.end());
    // The old index means nothing in the new listing. The name field is left alone, so a typed
    // name survives a change of folder.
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
    // Without this, confirm would enter a folder that is still selected instead of taking the
    // typed name.
    selection = -1;
    note.clear();
}

void FilePanelModel::erase() {
    // Remove one whole UTF-8 character.
    while (!field.empty()) {
        unsigned char last = static_cast<unsigned char>(field.back());
        field.pop_back();
        // Continuation bytes look like 10xxxxxx and come after their lead byte: for C3 A9, A9 is
        // removed first, then C3 ends the loop.
        if ((last & 0xC0) != 0x80) break;
    }
}

void FilePanelModel::moveSelection(int delta) {
    if (shown.empty()) return;
    int count = static_cast<int>(shown.size());
    // Stops at the ends instead of wrapping. From no selection (-1), one step either way lands on
    // entry 0.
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
    // With extension dat, castle becomes castle.dat, castle.dat stays, and castle.txt becomes
    // castle.txt.dat.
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
