// Saving a picture of the scene as a PNG file in the writable directory:
// the photo shoot's "Vellmora_PS.png" and the cake's "BGS.png".
//
// The file is written off the main thread with the next frame (the engine's
// PictureSaver); the target stays alive until the file is complete, and the
// outcome comes back to `done` on the main thread, at a later frame. `done`
// hears about every outcome, including a file name that is refused or a
// target that cannot be made, so an activity has one place to handle a
// picture that could not be saved.
//
// Reading the file back: with `emptyTextureCache` the engine's texture
// cache is emptied when the capture is made, so the next load of the file
// reads it from disk instead of an older picture of the same name; a load
// made before the write has finished waits for it. With `replaceOlder` an
// older file of that name is removed before the save starts, so a save
// that fails (full storage, a directory that cannot be written) leaves no
// stale picture to be read back; loadSavedPicture then finds nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace engine {
class RenderTexture;
}

namespace frame {

struct PictureSave {
    std::string fileName;            // a plain file name, e.g. "BGS.png"; anything with a path is refused
    bool emptyTextureCache = false;  // empty the texture cache now (the caller reads the file back)
    // Remove an older file of that name first; when it cannot be removed
    // the save is not made and reported as failed.
    bool replaceOlder = false;
    // `done` runs only while this node is still part of a running scene
    // (the activity that asked, usually); null runs it in any case.
    engine::Node* owner = nullptr;
    // The full path of the file and whether it was written.
    std::function<void(bool ok, const std::string& path)> done;
};

// Draws `node` (its own transform and its children) into a new transparent
// target of width x height pixels, under an UnsqueezeGuard. The caller
// holds the target (its texture is the picture in memory, e.g. to show when
// the file cannot be written); null when no target can be made or `node` is
// null. Not added to the scene.
engine::RefPtr<engine::RenderTexture> capturePicture(engine::Node* node, int width, int height);

// capturePicture(), then the target saved with alpha (saveToFile).
void captureToFile(engine::Node* node, int width, int height, const PictureSave& save);

// Saves what `target` holds with the next frame (drawing into it before
// then changes the file); the target stays where it is in the scene.
void saveToFile(engine::RenderTexture* target, const PictureSave& save);

// A sprite showing the picture saved at `path` (a full path, as `done`
// reports it), once a pending save of that file has finished; null when
// there is no such file or it cannot be read. A file that is not there is
// the outcome of a failed save, not a missing asset, so nothing is
// reported. The sprite is not added to the scene.
engine::Sprite* loadSavedPicture(const std::string& path);

}  // namespace frame
