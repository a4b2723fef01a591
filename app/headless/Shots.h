// Numbered screenshots of a headless run and the contact sheet that shows
// them all: "01_title.png", "02_map.png", ... in one directory, and
// "contact_sheet.png" beside them with one labelled tile per shot.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace headless {

struct ShotEntry {
    std::string path;   // the PNG written
    std::string label;  // "01 title"
};

class Shots {
public:
    // Writes a PNG of what the screen shows now to `path`; false on failure.
    using Capture = std::function<bool(const std::string& path)>;

    // The directory is created when the first shot is taken.
    Shots(std::string dir, Capture capture);

    // Takes shot number N+1 named `name` (a safe file-name part).
    bool take(const std::string& name);
    const std::vector<ShotEntry>& entries() const { return entries_; }
    const std::string& dir() const { return dir_; }
    // Shots that could not be written; only the first is logged.
    int failures() const { return failures_; }

    // Writes "contact_sheet.png" into the directory, or numbered sheets
    // "contact_sheet_1.png", "contact_sheet_2.png", ... when the tiles do
    // not fit one picture; false when there is no shot or a sheet cannot be
    // written. `paths` (when given) receives every sheet written.
    bool writeContactSheet(std::vector<std::string>* paths = nullptr) const;

private:
    std::string dir_;
    Capture capture_;
    std::vector<ShotEntry> entries_;
    int failures_ = 0;
};

struct SheetTile {
    std::string picturePath;
    std::string label;
};

// Sheets of the pictures scaled to tiles `tileWidth` pixels wide, in rows of
// up to `columns`, each with its label beneath. One picture is read at a
// time, so memory stays that of one sheet however many shots there are; a
// sheet holds as many rows as the picture side limit allows, and further
// rows go to the next sheet. Pictures that cannot be read show as an empty
// tile with their label. `path` is the name of a single sheet
// ("dir/contact_sheet.png"); several are numbered ("dir/contact_sheet_1.png",
// ...). Returns the sheets written, empty when nothing is given or a sheet
// cannot be written.
std::vector<std::string> writeContactSheets(const std::vector<SheetTile>& tiles, const std::string& path,
                                            int tileWidth = 180, int columns = 6);

}  // namespace headless
