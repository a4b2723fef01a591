// A node that shows a picture by file name. Its content size is the
// picture's size; a missing picture shows nothing (content size 0) and is
// reported by the texture provider, never by a crash.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create() { return createAutoreleased<Sprite>(); }
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    bool init() override {
        setAnchorPoint({0.5f, 0.5f});
        return true;
    }
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);

    // Changes the picture; the content size follows the new picture.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The file name last asked for, even when that picture was missing.
    const std::string& getTextureName() const { return file_; }

    // Mirrors the picture only; independent of the scale.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawSink& sink, const AffineTransform& toTarget) override;

private:
    RefPtr<Texture> texture_;
    std::string file_;
    BlendFunc blend_ = BlendFunc::normal();
    bool flippedX_ = false;
};

}  // namespace engine
