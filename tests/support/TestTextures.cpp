#include "tests/support/TestTextures.h"

namespace pmtest {

void TestTextures::setDefaultSize(int width, int height) {
    defaultWidth_ = width;
    defaultHeight_ = height;
    // Pictures handed out at the old default size get the new one next time.
    std::erase_if(entries_, [](const auto& kv) { return kv.second.width < 0; });
}

void TestTextures::setSize(const std::string& name, int width, int height) {
    Entry& e = entries_[name];
    e.width = width;
    e.height = height;
    e.missing = false;
    e.texture = engine::RefPtr<engine::Texture>();
}

void TestTextures::setMissing(const std::string& name) {
    Entry& e = entries_[name];
    e.missing = true;
    e.texture = engine::RefPtr<engine::Texture>();
}

engine::Texture* TestTextures::textureForName(const std::string& name) {
    requested_.push_back(name);
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // width -1 marks "default size" so a later setDefaultSize can drop it.
        it = entries_.emplace(name, Entry{-1, -1, false, {}}).first;
    }
    Entry& e = it->second;
    if (e.missing) return nullptr;
    if (!e.texture) {
        const int w = e.width < 0 ? defaultWidth_ : e.width;
        const int h = e.height < 0 ? defaultHeight_ : e.height;
        e.texture = engine::Texture::create(w, h, {}, name);
    }
    return e.texture.get();
}

}  // namespace pmtest
