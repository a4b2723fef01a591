// Numbered screenshots of a headless run and the contact sheet that shows
// them all: "01_title.png", "02_map.png", ... in one directory, and
// "contact_sheet.png" beside them with one labelled tile per shot. The
// numbers are as wide as the run needs: the 100th shot renames the first 99
// to "001_title.png", ..., so the names always sort in the order taken.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace headless {

struct ShotEntry {
    std::string name;   // "title"
    std::string path;   // the PNG written
    std::string label;  // "01 title"
};

// Width in pixels of a contact sheet's tile.
inline constexpr int kSheetTileWidth = 180;
// Characters of a tile's label that fit under a tile of that width in the
// small letters.
int labelCharacters(int tileWidth = kSheetTileWidth);

// The shot name of a key moment in a level, short enough that the tile's
// label ("123 " and the name) is not cut: "L07_start",
// "the boy and the side panel are in" -> "L11_boy_side_panel_in". A name
// that does not fit loses its articles and "and", "is", "are", then the
// words after the last that fits.
std::string levelShotName(int level, const std::string& moment);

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

    // Writes "contact_sheet.png" into the directory, and further sheets
    // "contact_sheet_2.png", ... when the tiles do not fit one picture;
    // false when there is no shot or a sheet cannot be written. `paths`
    // (when given) receives every sheet written.
    bool writeContactSheet(std::vector<std::string>* paths = nullptr) const;

private:
    // Gives the shots taken so far numbers `digits` wide.
    void renumber(int digits);
    std::string pathFor(size_t number, const std::string& name) const;

    std::string dir_;
    Capture capture_;
    std::vector<ShotEntry> entries_;
    int digits_ = 2;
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
// tile with their label. `path` is the name of the first sheet
// ("dir/contact_sheet.png"), so that it is always there; the next ones are
// numbered from 2 ("dir/contact_sheet_2.png", ...). Returns the sheets
// written, empty when nothing is given or a sheet cannot be written.
std::vector<std::string> writeContactSheets(const std::vector<SheetTile>& tiles, const std::string& path,
                                            int tileWidth = kSheetTileWidth, int columns = 6);

}  // namespace headless
