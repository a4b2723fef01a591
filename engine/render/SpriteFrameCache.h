// Named parts of pictures (a texture and a rectangle in its pixels, origin
// top left). The cache holds one reference to each frame; frames, like
// textures, stay alive while anything else holds them.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, Rect rect);
    // The whole picture of `file`, through the texture provider; null when missing.
    static SpriteFrame* createFromFile(const std::string& file);
    bool init() { return true; }
    bool initWithTexture(Texture* texture, Rect rect);

    Texture* getTexture() const { return texture_.get(); }
    Rect getRect() const { return rect_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The named frame; a name never added is looked up as a picture file and
    // kept under that name. Null when neither exists.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeSpriteFrames() { frames_.clear(); }
    // Drops the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
