// A boy dress-up on the tall test phone, with the pictures at the sizes of
// the placeholder assets and sound effects recorded. Touches go where a
// finger would: on a category button, on an item of the list (items 6 to
// 10 sit in the list's window once it has glided home; showListTop()
// drags the list down to items 1 to 5).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/activities/boydressup/BoyDressUp.h"
#include "game/activities/boydressup/BoyDressUpPilot.h"
#include "game/activities/boydressup/BoyDressUpTables.h"
#include "game/core/SharedState.h"
#include "tests/game/activities/DressingFixture.h"

namespace boydressuptest {

class BoyDressUpTest : public dressingtest::DressingTest<BoyDressUp, BoyDressUpPilot> {
protected:
    void SetUp() override {
        DressingTest::SetUp();
        addAssetFiles(pmtest::kSparkleParticles);
    }
    // Drags the list down by its whole scroll length: items 1 to 5 show.
    void showListTop() {
        engine::ScrollView* list = view->subThumbScroll;
        const engine::Vec2 top =
            list->convertToWorldSpace({list->getViewSize().width / 2, list->getViewSize().height - 20});
        std::vector<engine::Vec2> path;
        for (float d = 0; d <= 700; d += 20) path.push_back(top - engine::Vec2{0, d});
        drag(path);
    }

    // The flying copies in the content layer showing `picture`.
    int copiesShowing(const std::string& picture) const {
        int n = 0;
        for (engine::Node* child : view->contentLayer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite != view->background && sprite->getTextureName() == picture) ++n;
        }
        return n;
    }
    static std::string usePicture(int category, int item) {
        return "BoyDP_UseItems_" + std::to_string(category) + "_" + std::to_string(item) + ".png";
    }
    int stored(int category) const { return BoyDressupStore[static_cast<size_t>(category)]; }
};

}  // namespace boydressuptest
