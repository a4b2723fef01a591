// Writes the placeholder assets listed in the manifest into a directory of
// the build tree: pictures of the listed size with a look by role
// (assets/generator/Looks.h), soft brushes, an invisible footprint square,
// particle description files and short tones.
// A file of the same name under the artwork directory is copied instead,
// so real artwork drops in by file name.
//
// Usage: pm_asset_generator MANIFEST OUT_DIR [ART_DIR]
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/generator/Looks.h"
#include "assets/generator/ManifestNames.h"
#include "assets/generator/PictureEntry.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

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
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(kSampleRate) +
           u32(kSampleRate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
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

// A placeholder written into the build tree: a plain write is enough (the
// build stamps the directory only when every file is written).
bool writePicture(const engine::Image& img, const fs::path& path) {
    std::vector<uint8_t> png;
    if (!img.encodePng(png, true)) return false;
    return writeBytes(path, std::string(png.begin(), png.end()));
}

// Draws and writes the pictures on a few threads: each picture is its own
// job, and the first failure is reported once all threads are done.
void writePictures(const std::vector<std::pair<assets::PictureSpec, fs::path>>& jobs) {
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                if (!writePicture(assets::drawPicture(jobs[i].first), jobs[i].second))
                    throw std::runtime_error("cannot write " + jobs[i].second.string());
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> hold(failureLock);
                if (failure.empty()) failure = jobs[i].second.filename().string() + ": " + e.what();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (!failure.empty()) throw std::runtime_error(failure);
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
        std::vector<std::pair<assets::PictureSpec, fs::path>> pictures;
        auto claim = [&](const std::string& name, const std::string& manifest) {
            // Every file lands in OUT_DIR itself, whatever a name holds.
            if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                name == "." || name == "..")
                throw std::runtime_error("\"" + name + "\" in " + manifest + " is not a plain file name");
            auto [it, fresh] = listedIn.emplace(name, manifest);
            if (!fresh) throw std::runtime_error(name + " is listed in both " + it->second + " and " + manifest);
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
                for (const manifest::Named& named : manifest::namedOf(entry)) {
                    claim(named.name, file);
                    if (fromArt(named.name)) continue;
                    pictures.emplace_back(assets::pictureSpecOf(entry, named, w, h), outDir / named.name);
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
                    if (!writeBytes(outDir / name, tone(entry.value("seconds", 0.2f), entry.value("hz", 660.0f), kind)))
                        throw std::runtime_error("cannot write " + name);
                    ++written;
                }
        }
        writePictures(pictures);
        std::cout << "assets: " << written << " placeholders and " << copied << " artwork files in " << outDir.string()
                  << "\n";
    } catch (const std::exception& e) {
        std::cerr << "pm_asset_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
