#pragma once
// Modal dialogs for the editor: file panels and alerts headed "Quorvanix Editor", each in a small
// window of its own, returning when answered. Without a display (headless runs) they open no
// window and answer at once as if cancelled; the editor never asks them in headless runs.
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

// The logic of a file panel apart from its window: a text field holding the whole path, and the
// listing of the folder the field points into (subfolders, then files with the extension, each
// sorted). Typing edits the path; choosing a listed entry enters a folder or takes a file.
// What a file panel lists in a folder: its subfolders (each ending in "/"), then its files with
// the extension `ext`, each group in name order.
std::vector<std::string> listPanelFolder(const std::string& folder, const std::string& ext);

class PathPanelModel {
public:
    PathPanelModel(const std::string& folder, std::string extension, bool saving);

    const std::string& path() const { return field; }
    // The folder listed: the field up to its last "/".
    std::string folder() const;
    // Listing: "../" first unless at the root, folders end in "/".
    const std::vector<std::string>& entries() const { return shown; }
    int selected() const { return selection; }
    const std::string& problem() const { return note; }
    const FileDialogResult& result() const { return answered; }

    void typeCharacter(unsigned int unicode);
    void erase();
    // Moves the selection and shows the selected entry's path in the field.
    void moveSelection(int delta);
    // A click on entry i: enters a folder, takes a file. True when the panel is answered.
    bool choose(int i);
    // Return or the accept button: a folder is entered, a file name is taken (saving adds the
    // extension when it is missing; opening needs an existing file). True when answered.
    bool confirm();
    void cancel();

private:
    void list();
    bool enter(const std::string& folderPath);

    std::string ext;
    bool save;
    std::string field;
    std::string listed;  // the folder the listing shows
    std::vector<std::string> shown;
    int selection = -1;
    std::string note;
    FileDialogResult answered;
};
