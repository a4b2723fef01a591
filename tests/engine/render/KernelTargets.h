// Runs a check once with the scalar kernels and once pinned to each vector
// instruction set this CPU runs, so every compiled target is held to the
// same numbers.
#pragma once

#include <string>

#include "engine/render/PixelKernels.h"

template <typename Body>
void onEveryKernelTarget(Body body) {
    using namespace engine::pixels;
    setVectorKernelsEnabled(false);
    body(std::string("scalar"));
    setVectorKernelsEnabled(true);
    for (const VectorTarget& t : vectorTargets()) {
        useVectorTarget(t.id);
        body(std::string(t.name));
    }
    useVectorTarget(0);
}
