// cairo as the peer of the render benchmarks.
#pragma once

#include <cairo.h>

#include <cmath>
#include <map>

#include "bench/render_lists.h"

namespace bench {

// cairo drawing the same list: the same surfaces, matrices, opacity and
// operators. cairo has no per-channel tint, so tinted quads are drawn with
// opacity only (which favours cairo).
class CairoPeer {
public:
    CairoPeer(uint8_t* pixels, int width, int height) {
        target_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4);
        cr_ = cairo_create(target_);
    }
    ~CairoPeer() {
        for (auto& [key, s] : sources_) cairo_surface_destroy(s);
        cairo_destroy(cr_);
        cairo_surface_destroy(target_);
    }
    CairoPeer(const CairoPeer&) = delete;
    CairoPeer& operator=(const CairoPeer&) = delete;

    void draw(const engine::QuadDraw& q) {
        cairo_surface_t* src = sourceFor(q.source);
        const engine::AffineTransform& m = q.toSurface;
        const bool plain = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
        cairo_matrix_t cm;
        if (plain) {
            cairo_matrix_init_translate(&cm, std::floor(m.tx + 0.5), std::floor(m.ty + 0.5));
        } else {
            cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
        }
        cairo_set_matrix(cr_, &cm);
        cairo_set_source_surface(cr_, src, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), plain ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        switch (engine::classifyBlend(q.blend)) {
            case engine::BlendMode::Additive: cairo_set_operator(cr_, CAIRO_OPERATOR_ADD); break;
            case engine::BlendMode::Erase: cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT); break;
            default: cairo_set_operator(cr_, CAIRO_OPERATOR_OVER); break;
        }
        // The pattern does not repeat, so cairo bounds the paint by the picture.
        if (q.opacity == 255) {
            cairo_paint(cr_);
        } else {
            cairo_paint_with_alpha(cr_, q.opacity / 255.0);
        }
    }

private:
    cairo_surface_t* sourceFor(const engine::SourceView& v) {
        auto it = sources_.find(v.pixels);
        if (it != sources_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<uint8_t*>(v.pixels),
                                                                 v.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                                 v.width, v.height, v.stride);
        sources_[v.pixels] = s;
        return s;
    }

    cairo_surface_t* target_;
    cairo_t* cr_;
    std::map<const uint8_t*, cairo_surface_t*> sources_;
};

}  // namespace bench
