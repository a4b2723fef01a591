#include "game/frame/SceneCapture.h"

#include <filesystem>
#include <system_error>

#include "engine/render/PictureSaver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "game/frame/UnsqueezeGuard.h"

namespace frame {
namespace {

// The outcome goes to `done` unless its owner has left the running scene.
std::function<void(bool, const std::string&)> guardedDone(const PictureSave& save) {
    if (!save.done) return nullptr;
    engine::RefPtr<engine::Node> owner(save.owner);
    return [owner, done = save.done](bool ok, const std::string& path) {
        if (owner && !owner->isRunning()) return;
        done(ok, path);
    };
}

// A save that never started is reported like one that failed: on the main
// thread, at the next frame.
void reportFailure(const PictureSave& save) {
    auto done = guardedDone(save);
    if (!done) return;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + save.fileName;
    engine::Director::getInstance()->postToMainThread([done, path] { done(false, path); });
}

// A name the engine saves as it stands: no directory part.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Removes an older file of the save's name; false when one is still there.
bool removeOlder(const PictureSave& save) {
    if (!isPlainFileName(save.fileName)) return true;  // refused by the save itself
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + save.fileName;
    engine::PictureSaver::getInstance()->waitFor(path);  // an earlier save of it could still land
    std::error_code error;
    std::filesystem::remove(path, error);
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

void saveToFile(engine::RenderTexture* target, const PictureSave& save) {
    if (save.emptyTextureCache) engine::TextureCache::getInstance()->removeAllTextures();
    // An older file goes even when no save follows, so it is never read back.
    const bool olderGone = !save.replaceOlder || removeOlder(save);
    if (!target || !olderGone) {
        reportFailure(save);
        return;
    }
    auto done = guardedDone(save);
    const bool queued = target->saveToFile(save.fileName, /*withAlpha=*/true,
                                           [done](engine::RenderTexture*, const std::string& path, bool ok) {
                                               if (done) done(ok, path);
                                           });
    if (!queued) reportFailure(save);  // the engine logged why
}

engine::RefPtr<engine::RenderTexture> capturePicture(engine::Node* node, int width, int height) {
    if (!node) return nullptr;
    engine::RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(width, height));
    if (!target) return nullptr;
    UnsqueezeGuard unsqueezed;
    target->beginWithClear(0, 0, 0, 0);
    target->visit(node);
    target->end();
    return target;
}

void captureToFile(engine::Node* node, int width, int height, const PictureSave& save) {
    saveToFile(capturePicture(node, width, height).get(), save);
}

engine::Sprite* loadSavedPicture(const std::string& path) {
    engine::PictureSaver::getInstance()->waitFor(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite && sprite->getTexture() ? sprite : nullptr;
}

}  // namespace frame
