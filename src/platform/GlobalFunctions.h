#pragma once
// Modal dialogs for the editor: file panels and alerts headed "Quorvanix Editor". Each opens a
// small window of its own and returns when it is answered. Without a display (headless runs)
// they answer at once as if cancelled.
#include <string>
#include <vector>

struct FileDialogResult {
    bool cancelled = true;
    std::string path;  // empty when cancelled
};

// typeName names the kind of file ("Data files"), extension is given without its dot ("dat").
FileDialogResult crossPlatformSave(const std::string& typeName, const std::string& extension);
FileDialogResult crossPlatformOpen(const std::string& typeName, const std::string& extension);
void crossPlatformMessageBox(const std::string& text);
// true for "Yes" (the default button).
bool crossPlatformYesNo(const std::string& text);
// 2 for "Yes", 1 for "No", 0 for "Cancel" or a closed dialog.
int crossPlatformYesNoCancel(const std::string& text);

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
