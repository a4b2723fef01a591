// What the dress-up and the boy dress-up tests share: a side panel of
// categories and a list of items, each choice locking touches for 1 s.
#pragma once

#include "tests/support/ActivityTest.h"

namespace dressingtest {

template <class View, class Pilot>
class DressingTest : public pmtest::ActivityTest<View, Pilot> {
protected:
    static constexpr double kReady = 3.55;        // seconds: the entrance keeps input locked until 3.5 s
    static constexpr double kAfterChoice = 1.05;  // the 1 s lock of a choice or a category change

    // A new activity that takes touches.
    View* startReady() { return this->startAndWait(kReady); }
    // Taps category k's button and waits until the list takes touches.
    void chooseCategory(int k) {
        this->tapNode(this->view->mainThumbs[k]);
        this->advance(kAfterChoice);
    }
    // Taps item i of the list (6..10 show once it has glided home) and waits out the lock.
    void chooseItem(int i) {
        this->tapNode(this->view->subThumbs[i]);
        this->advance(kAfterChoice);
    }
    void choose(int category, int item) {
        if (this->view->currentCategory != category) chooseCategory(category);
        chooseItem(item);
    }
};

}  // namespace dressingtest
