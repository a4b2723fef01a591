/*
 * Turns the bytes of an XML property list into a checked ParticleDescription, or logs one reason
 * and returns nothing. The parser walks the dictionary as key and value pairs and looks each key
 * up in tables that point at the fields of the result. The reader converts the values and
 * remembers the first error, which ends the walk. Required keys, signs and the default emission
 * rate are settled only after the walk, since keys may come in any order.
 */
#include "engine/particles/ParticleDescription.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The message for a value out of range spells this number out, so change both together.
constexpr int kMaxParticles = 10000;
constexpr float kMaxMagnitude = 1e6f;  // no sane effect needs more

struct Reader {
    std::string error;

    // Keeps only the first reason, so a precise message from an inner check survives the general
    // one its caller adds. It returns false so that callers can fail and return in one statement.
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    // Leaves out untouched on failure. The whole text must be a number, apart from trailing white
    // space: "12 " gives 12, while "12px" and an empty element are refused.
    bool number(const pugi::xml_node& v, const char* key, float& out) {
        const std::string tag = v.name();
        if (tag != "real" && tag != "integer") return fail(std::string("'") + key + "' is not a number");
        const char* text = v.child_value();
        char* end = nullptr;
        const double d = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        // strtod also accepts "inf" and "nan", and isfinite turns both away. The magnitude limit
        // keeps the conversion to float from overflowing.
        if (end == text || (end && *end) || !std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
            return fail(std::string("'") + key + "' is not a usable number");
        out = float(d);
        return true;
    }

    bool color(const pugi::xml_node& v, const char* key, ColorF& out) {
        if (std::string(v.name()) != "array") return fail(std::string("'") + key + "' is not an array");
        // Channels are gathered here first, so out changes only when all four are good.
        float c[4];
        int n = 0;
        for (pugi::xml_node item = v.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element) continue;
            // Testing n before reading keeps a fifth number from being written past the end of c.
            if (n == 4 || !number(item, key, c[n])) return fail(std::string("'") + key + "' needs 4 numbers");
            if (c[n] < 0 || c[n] > 1) return fail(std::string("'") + key + "' has a channel outside 0..1");
            ++n;
        }
        if (n != 4) return fail(std::string("'") + key + "' needs 4 numbers");
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
};

}  // namespace

std::optional<ParticleDescription> parseParticleDescription(const char* data, size_t size, const std::string& name) {
    // Its result converts to an empty optional, so each fault can be logged and returned in one
    // statement.
    auto refuse = [&](const std::string& why) {
        warn("particles", "refused particle file '%s': %s", name.c_str(), why.c_str());
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return refuse(std::string("not XML (") + parsed.description() + ")");
    const pugi::xml_node plist = doc.child("plist");
    // pugixml gives an empty handle for a child of an empty handle, so a missing plist needs no
    // check before this.
    const pugi::xml_node dict = plist.child("dict");
    if (!plist || !dict) return refuse("not a property list with a dictionary");

    ParticleDescription d;
    Reader r;
    bool haveTexture = false, haveMax = false, haveLife = false, haveRate = false;
    // Maps each key straight to its field, so a new plain number needs only a field and a row
    // here. The pointers refer to the local d and are used only while it is being filled.
    const std::map<std::string, float*> numbers = {
        {"duration", &d.duration},
        {"emissionRate", &d.emissionRate},
        {"life", &d.life},
        {"lifeVariance", &d.lifeVariance},
        {"speed", &d.speed},
        {"speedVariance", &d.speedVariance},
        {"angle", &d.angle},
        {"angleVariance", &d.angleVariance},
        {"gravityX", &d.gravityX},
        {"gravityY", &d.gravityY},
        {"startSize", &d.startSize},
        {"startSizeVariance", &d.startSizeVariance},
        {"endSize", &d.endSize},
        {"endSizeVariance", &d.endSizeVariance},
        {"startSpin", &d.startSpin},
        {"startSpinVariance", &d.startSpinVariance},
        {"endSpin", &d.endSpin},
        {"endSpinVariance", &d.endSpinVariance},
        {"positionVarianceX", &d.positionVarianceX},
        {"positionVarianceY", &d.positionVarianceY},
    };
    const std::map<std::string, ColorF*> colors = {{"startColor", &d.startColor},
                                                   {"startColorVariance", &d.startColorVariance},
                                                   {"endColor", &d.endColor},
                                                   {"endColorVariance", &d.endColorVariance}};

    pugi::xml_node node = dict.first_child();
    // Each round takes one key and the element after it, then moves past both. If a key is
    // repeated, the later value wins.
    while (node && r.error.empty()) {
        if (node.type() != pugi::node_element) {
            node = node.next_sibling();
            continue;
        }
        if (std::string(node.name()) != "key") return refuse("expected a <key> in the dictionary");
        const std::string key = node.child_value();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return refuse("key '" + key + "' has no value");
        const std::string tag = value.name();
        if (auto it = numbers.find(key); it != numbers.end()) {
            // The result can be ignored: a failure is kept in r.error, which ends the loop and
            // refuses the file.
            r.number(value, key.c_str(), *it->second);
            if (key == "life") haveLife = true;
            if (key == "emissionRate") haveRate = true;
        } else if (auto c = colors.find(key); c != colors.end()) {
            r.color(value, key.c_str(), *c->second);
        } else if (key == "texture") {
            if (tag != "string" || !*value.child_value()) r.fail("'texture' is not a file name");
            d.texture = value.child_value();
            haveTexture = true;
        } else if (key == "maxParticles") {
            float v = 0;
            // Stricter than the other numbers: a real element is refused here even if its value is
            // whole.
            if (tag != "integer") {
                r.fail("'maxParticles' is not an integer");
            } else if (r.number(value, "maxParticles", v)) {
                if (v < 1 || v > kMaxParticles) r.fail("'maxParticles' is outside 1..10000");
                // Also runs after a range error, but that error refuses the file before d can be
                // returned.
                d.maxParticles = int(v);
                haveMax = true;
            }
        } else if (key == "additive") {
            if (tag != "true" && tag != "false") r.fail("'additive' is not true or false");
            d.additive = tag == "true";
        } else if (key == "positionType") {
            const std::string t = value.child_value();
            if (tag != "string" || (t != "free" && t != "relative" && t != "grouped"))
                r.fail("'positionType' is not free, relative or grouped");
            // A wrong word falls through to Free here, but the error recorded above still refuses
            // the file.
            d.positionType = t == "grouped"    ? ParticlePositionType::Grouped
                             : t == "relative" ? ParticlePositionType::Relative
                                               : ParticlePositionType::Free;
        }
        // Steps over the value as a whole, so an unknown key may hold anything, even a nested
        // dictionary.
        node = value.next_sibling();
    }
    if (!r.error.empty()) return refuse(r.error);
    if (!haveTexture) return refuse("no 'texture'");
    if (!haveMax) return refuse("no 'maxParticles'");
    if (!haveLife) return refuse("no 'life'");
    // Checked here because number() accepts either sign. A negative duration or endSize is not
    // refused, as both have a meaning: emit forever, and same as the start size.
    if (d.life < 0 || d.lifeVariance < 0 || d.emissionRate < 0) return refuse("negative life or emission rate");
    if (d.startSize < 0) return refuse("negative 'startSize'");
    // This rate keeps a system about full: 200 particles living 4 seconds need 50 a second. A life
    // of zero would divide by zero, so the particle limit itself becomes the rate. An explicit
    // rate of 0 is kept, which is why haveRate is tested and not the value.
    if (!haveRate) d.emissionRate = d.life > 0 ? d.maxParticles / d.life : float(d.maxParticles);
    return d;
}

}  // namespace engine
