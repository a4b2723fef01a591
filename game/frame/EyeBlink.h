// The closed-eyelid overlay of a girl who blinks: the blink loop shows the
// lids for 0.1 s every 3.1 s. Activities close the eyes while water, a towel
// or a dryer is near the face and open them again on release.
#pragma once

#include "engine/Engine.h"

namespace frame {

class EyeBlink {
public:
    EyeBlink() = default;
    // `lids` belongs to the scene graph; null makes every call a no-op.
    explicit EyeBlink(engine::Node* lids) : lids_(lids) {}
    // Eyes shut: the loop stops and the lids show.
    void close();
    // Eyes open: the lids hide and the blink loop starts again.
    void open();
    engine::Node* lids() const { return lids_; }

private:
    engine::Node* lids_ = nullptr;
};

}  // namespace frame
