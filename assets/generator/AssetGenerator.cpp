// Writes the placeholder assets listed in the manifest into a directory of
// the build tree: labelled pictures of the listed size, soft brushes, an
// invisible footprint square, particle description files and short tones.
// A file of the same name under the artwork directory is copied instead,
// so real artwork drops in by file name.
//
// Usage: pm_asset_generator MANIFEST OUT_DIR [ART_DIR]
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "assets/generator/LabelFont.h"
#include "assets/generator/ManifestNames.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// A stable, light colour per name, so neighbours are told apart.
Rgb colourFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return {uint8_t(110 + h % 130), uint8_t(110 + (h >> 8) % 130), uint8_t(110 + (h >> 16) % 130)};
}

void put(engine::Image& img, int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= img.getWidth() || y >= img.getHeight() || alpha <= 0) return;
    const float a = std::min(1.0f, alpha);
    uint8_t* p = img.data() + (size_t(y) * img.getWidth() + x) * 4;
    // Premultiplied "over" of a straight colour.
    p[0] = uint8_t(std::lround(c.r * a + p[0] * (1 - a)));
    p[1] = uint8_t(std::lround(c.g * a + p[1] * (1 - a)));
    p[2] = uint8_t(std::lround(c.b * a + p[2] * (1 - a)));
    p[3] = uint8_t(std::lround(255 * a + p[3] * (1 - a)));
}

// The width of a "frame" look's band, in pixels.
int frameBand(int w, int h) { return std::max(2, int(std::min(w, h) * 0.14f)); }

// The outlines a placeholder can have, read from its "look" once per
// picture rather than once per pixel.
enum class Outline { RoundedRect, Circle, Opaque, Frame };

Outline outlineOf(const std::string& look) {
    if (look == "circle") return Outline::Circle;
    if (look == "opaque") return Outline::Opaque;
    if (look == "frame") return Outline::Frame;
    return Outline::RoundedRect;
}

// Coverage of a rounded rectangle (radius r) or an ellipse, with a one-pixel soft edge.
float shapeCoverage(Outline outline, int x, int y, int w, int h) {
    const float px = x + 0.5f, py = y + 0.5f;
    switch (outline) {
        case Outline::Circle: {
            const float dx = (px - w / 2.0f) / (w / 2.0f), dy = (py - h / 2.0f) / (h / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const float edge = (1 - d) * std::min(w, h) / 2.0f;
            return std::clamp(edge + 0.5f, 0.0f, 1.0f);
        }
        case Outline::Opaque: return 1;
        case Outline::Frame: {
            // A rounded band around a see-through window (hair around a face):
            // what lies beneath the window stays visible.
            const int band = frameBand(w, h);
            const float inner = shapeCoverage(Outline::RoundedRect, x - band, y - band, w - 2 * band, h - 2 * band);
            return shapeCoverage(Outline::RoundedRect, x, y, w, h) * (1 - inner);
        }
        case Outline::RoundedRect: break;
    }
    const float r = std::min(std::min(w, h) * 0.2f, 24.0f);
    const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    // Away from the corners the distance is along one axis only.
    const float d = cx == px ? std::abs(py - cy) : cy == py ? std::abs(px - cx) : std::hypot(px - cx, py - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// The label is centred in the picture, or in its first `rows` rows (a
// frame's band) when given.
void drawLabel(engine::Image& img, const std::string& text, int rows = 0) {
    const int w = img.getWidth(), h = rows > 0 ? std::min(rows, img.getHeight()) : img.getHeight();
    const int cell = assets::kGlyphWidth + 1;
    const int perLine = std::max(1, (w - 4) / cell);
    std::vector<std::string> lines;
    for (size_t i = 0; i < text.size(); i += size_t(perLine)) lines.push_back(text.substr(i, size_t(perLine)));
    const int lineHeight = assets::kGlyphHeight + 2;
    int scale = 1;
    while (int(text.size()) * cell * (scale + 1) <= w - 8 && lineHeight * (scale + 1) <= h / 3 && scale < 4) ++scale;
    if (scale > 1) lines = {text};
    const int maxLines = std::max(1, h / (lineHeight * scale));
    if (int(lines.size()) > maxLines) lines.resize(size_t(maxLines));
    const int total = int(lines.size()) * lineHeight * scale;
    int y = (h - total) / 2;
    for (const std::string& line : lines) {
        int x = (w - int(line.size()) * cell * scale) / 2;
        for (char ch : line) {
            const uint8_t* rows = assets::glyphRows(ch);
            for (int gy = 0; gy < assets::kGlyphHeight; ++gy)
                for (int gx = 0; gx < assets::kGlyphWidth; ++gx)
                    if (rows[gy] & (0x10 >> gx))
                        for (int s = 0; s < scale * scale; ++s)
                            put(img, x + gx * scale + s % scale, y + gy * scale + s / scale, {40, 40, 60}, 1);
            x += cell * scale;
        }
        y += lineHeight * scale;
    }
}

engine::Image makePicture(const std::string& name, int w, int h, const std::string& look, const json& entry) {
    engine::Image img(w, h);
    if (look == "invisible") return img;  // a footprint: size without pixels that show
    if (look == "brush" || look == "dot") {
        // Soft round: alpha falls smoothly from the centre to the rim.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
                const float d2 = dx * dx + dy * dy;
                if (d2 < 1) put(img, x, y, {255, 255, 255}, (1 - d2) * (1 - d2));
            }
        return img;
    }
    Rgb fill = colourFor(name);
    if (entry.contains("color")) {
        const auto& c = entry["color"];
        fill = {uint8_t(c.at(0).get<int>()), uint8_t(c.at(1).get<int>()), uint8_t(c.at(2).get<int>())};
    }
    const Rgb rim{uint8_t(fill.r * 0.6), uint8_t(fill.g * 0.6), uint8_t(fill.b * 0.6)};
    const Outline outline = outlineOf(look);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cover = shapeCoverage(outline, x, y, w, h);
            // A darker rim two pixels wide shows the picture's extent.
            const bool edge =
                shapeCoverage(outline, x - 2, y, w, h) < 1 || shapeCoverage(outline, x + 2, y, w, h) < 1 ||
                shapeCoverage(outline, x, y - 2, w, h) < 1 || shapeCoverage(outline, x, y + 2, w, h) < 1;
            put(img, x, y, edge && outline != Outline::Opaque ? rim : fill, cover);
        }
    drawLabel(img, fs::path(name).stem().string(), look == "frame" ? frameBand(w, h) : 0);
    return img;
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// Placeholder sounds are mono 16-bit PCM WAV data; the game names them
// ".mp3" and the sound loader goes by content. Each kind has its own shape
// so that music, effects and spoken praise can be told apart by ear:
// - music: a steady sine of whole cycles, so that it loops without a click;
// - effect: a sine that starts at once and dies away (a "ping");
// - voice: two syllables, the second a major third higher, each swelling
//   and fading like a spoken word.
constexpr int kSampleRate = 22050;   // Hz
constexpr float kAmplitude = 9000;   // of 32767
constexpr float kEdgeFade = 0.005f;  // seconds of fade at each end of an effect or syllable

float effectSample(int i, int n, float hz) {
    const float t = float(i) / kSampleRate;
    const float attack = std::min(1.0f, t / kEdgeFade);
    const float release = std::min(1.0f, float(n - i) / (kEdgeFade * kSampleRate));
    const float decay = std::exp(-3.0f * float(i) / float(n));
    return std::sin(2 * 3.14159265f * hz * t) * attack * release * decay;
}

float voiceSample(int i, int n, float hz) {
    const int half = n / 2;
    const int k = i < half ? i : i - half;
    const int len = i < half ? half : n - half;
    const float pitch = i < half ? hz : hz * 1.25f;
    const float t = float(k) / kSampleRate;
    const float swell = std::sin(3.14159265f * float(k) / float(len));  // 0 at both ends of the syllable
    return std::sin(2 * 3.14159265f * pitch * t) * swell;
}

std::string tone(float seconds, float hz, const std::string& kind) {
    int n = std::max(1, int(seconds * kSampleRate));
    if (kind == "music") n = std::max(1, int(std::lround(std::round(seconds * hz) / hz * kSampleRate)));
    std::string data;
    for (int i = 0; i < n; ++i) {
        const float v = kind == "music"   ? std::sin(2 * 3.14159265f * hz * float(i) / kSampleRate)
                        : kind == "voice" ? voiceSample(i, n, hz)
                                          : effectSample(i, n, hz);
        const auto s = int16_t(std::lround(v * kAmplitude));
        data.push_back(char(s & 0xFF));
        data.push_back(char((s >> 8) & 0xFF));
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(kSampleRate) + u32(kSampleRate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

std::string plistValue(const std::string& key, const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? "<true/>" : "<false/>";
    if (v.is_string()) return "<string>" + v.get<std::string>() + "</string>";
    if (v.is_array()) {
        std::string s = "<array>";
        for (const auto& x : v) s += "<real>" + std::to_string(x.get<double>()) + "</real>";
        return s + "</array>";
    }
    if (key == "maxParticles") return "<integer>" + std::to_string(v.get<int>()) + "</integer>";
    return "<real>" + std::to_string(v.get<double>()) + "</real>";
}

std::string particleFile(const json& entry) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    s += "  <key>texture</key><string>" + entry.at("texture").get<std::string>() + "</string>\n";
    for (const auto& [key, value] : entry.at("keys").items())
        s += "  <key>" + key + "</key>" + plistValue(key, value) + "\n";
    return s + "</dict>\n</plist>\n";
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: pm_asset_generator MANIFEST OUT_DIR [ART_DIR [MORE_MANIFESTS...]]\n"
        "Writes a placeholder for every picture, particle file and sound the manifests list into OUT_DIR,\n"
        "copying the file of the same name from ART_DIR instead where there is one.\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    const fs::path outDir = argv[2];
    const fs::path artDir = argc > 3 ? fs::path(argv[3]) : fs::path();
    std::vector<std::string> manifestPaths{argv[1]};
    for (int i = 4; i < argc; ++i) manifestPaths.emplace_back(argv[i]);
    try {
        fs::create_directories(outDir);
        int written = 0, copied = 0;
        // Real artwork wins over a placeholder of the same name.
        auto fromArt = [&](const std::string& name) {
            if (artDir.empty() || !fs::exists(artDir / name)) return false;
            fs::copy_file(artDir / name, outDir / name, fs::copy_options::overwrite_existing);
            ++copied;
            return true;
        };
        // Each name may be listed once over all manifests: two activities
        // sharing a picture list it in the shared manifest, so its size is
        // decided in one place.
        std::map<std::string, std::string> listedIn;
        auto claim = [&](const std::string& name, const std::string& manifest) {
            auto [it, fresh] = listedIn.emplace(name, manifest);
            if (!fresh)
                throw std::runtime_error(name + " is listed in both " + it->second + " and " + manifest);
        };
        for (const std::string& path : manifestPaths) {
            std::ifstream in(path);
            if (!in) throw std::runtime_error("cannot read " + path);
            const json manifest = json::parse(in, nullptr, true, true);
            const std::string file = fs::path(path).filename().string();
            for (const auto& entry : manifest.value("pictures", json::array())) {
                const int w = entry.at("size").at(0).get<int>(), h = entry.at("size").at(1).get<int>();
                if (w < 1 || h < 1 || w > engine::Image::kMaxSide || h > engine::Image::kMaxSide)
                    throw std::runtime_error("bad size in " + entry.dump());
                for (const std::string& name : manifest::namesOf(entry)) {
                    claim(name, file);
                    if (fromArt(name)) continue;
                    if (!makePicture(name, w, h, entry.value("look", "shape"), entry)
                             .saveToFile((outDir / name).string(), true))
                        throw std::runtime_error("cannot write " + name);
                    ++written;
                }
            }
            for (const auto& entry : manifest.value("particles", json::array()))
                for (const std::string& name : manifest::namesOf(entry)) {
                    claim(name, file);
                    if (fromArt(name)) continue;
                    const std::string text = particleFile(entry);
                    // The game's loader must accept what we write.
                    if (!engine::parseParticleDescription(text.data(), text.size(), name))
                        throw std::runtime_error(name + " is refused by the particle loader");
                    if (!writeBytes(outDir / name, text)) throw std::runtime_error("cannot write " + name);
                    ++written;
                }
            for (const auto& entry : manifest.value("sounds", json::array()))
                for (const std::string& name : manifest::namesOf(entry)) {
                    claim(name, file);
                    if (fromArt(name)) continue;
                    const std::string kind = entry.value("kind", std::string("effect"));
                    if (kind != "music" && kind != "effect" && kind != "voice")
                        throw std::runtime_error(name + ": kind \"" + kind + "\" is not music, effect or voice");
                    if (!writeBytes(outDir / name,
                                    tone(entry.value("seconds", 0.2f), entry.value("hz", 660.0f), kind)))
                        throw std::runtime_error("cannot write " + name);
                    ++written;
                }
        }
        std::cout << "assets: " << written << " placeholders and " << copied << " artwork files in " << outDir.string()
                  << "\n";
    } catch (const std::exception& e) {
        std::cerr << "pm_asset_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
