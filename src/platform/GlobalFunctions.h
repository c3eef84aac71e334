#pragma once
// The answer logic of the editor's alerts and a name-only file panel, apart from their windows.
// The dialogs themselves (crossPlatformSave and the others) are declared in platform/Dialogs.h.
#include <string>
#include <vector>

#include "platform/Dialogs.h"

// The answer logic of an alert, apart from its window: Return takes the focused button (first the
// default), Left/Right/Tab move the focus, Escape and closing the window cancel.
class AlertModel {
public:
    AlertModel(std::vector<std::string> buttons, int cancelAnswer);
    // Returns true when the alert is answered; answer() then holds the button index.
    bool pressKey(int keyCode, bool shift);
    bool click(int button);
    bool close();
    int answer() const;
    int focused() const;
    const std::vector<std::string>& buttons() const;

private:
    std::vector<std::string> names;
    int cancel;
    int focus = 0;
    int chosen = -1;
};

// The logic of a file panel, apart from its window: a folder listing (subfolders, then files with
// the extension, each sorted), a name field and a selection.
class FilePanelModel {
public:
    FilePanelModel(std::string folder, std::string extension, bool saving);
    const std::string& folder() const;
    // Listing shown: ".." first unless at the root, folders end in "/".
    const std::vector<std::string>& entries() const;
    int selected() const;
    const std::string& name() const;
    const std::string& problem() const;

    void typeCharacter(unsigned int unicode);
    void erase();
    void moveSelection(int delta);
    // Return: enters a selected folder, else accepts the name. True when the panel is answered.
    bool confirm();
    void cancel();
    const FileDialogResult& result() const;

private:
    void list();

    std::string dir;
    std::string ext;
    bool save;
    std::vector<std::string> shown;
    int selection = -1;
    std::string field;
    std::string note;
    FileDialogResult answered;
};
