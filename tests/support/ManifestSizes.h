// The picture sizes of the placeholder assets, for tests that play by the
// rules: footprints, targets and thumbs are hit-tested by their sizes, so a
// test should see exactly the sizes the game ships with.
#pragma once

#include "tests/support/TestTextures.h"

namespace pmtest {

// Gives every picture of assets/manifest.json and assets/manifest.d/*.json
// its placeholder size (patterns expanded over their ranges). Fails the
// current test when a manifest cannot be read.
void applyManifestPictureSizes(TestTextures& textures);

}  // namespace pmtest
