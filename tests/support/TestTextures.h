// A picture source for tests: every picture exists and has a size, without
// reading any file. Sizes come from a table (exact names), else from the
// default size, so hit tests on sprites work without placeholder files.
// Names asked for are remembered in order, which lets a test check which
// picture a sprite was given.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Texture.h"

namespace pmtest {

class TestTextures final : public engine::TextureProvider {
public:
    // Pictures not in the table get this size (pixels = design units).
    void setDefaultSize(int width, int height);
    // Later calls replace the size; sprites already showing the picture
    // keep the old texture until they are given the picture again.
    void setSize(const std::string& name, int width, int height);
    // The picture is reported missing (null), as a file that is not there.
    void setMissing(const std::string& name);

    engine::Texture* textureForName(const std::string& name) override;

    // Every name asked for, in order, repeats included.
    const std::vector<std::string>& requested() const { return requested_; }
    void clearRequested() { requested_.clear(); }

private:
    struct Entry {
        int width = 0, height = 0;
        bool missing = false;
        engine::RefPtr<engine::Texture> texture;
    };
    int defaultWidth_ = 100, defaultHeight_ = 100;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> requested_;
};

}  // namespace pmtest
