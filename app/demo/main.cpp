// A small headless tour of the engine: a few sprites run actions, a short
// script of touches drives a button, and the state is printed each half
// second of game time.
#include <cstdio>
#include <cstring>

#include "engine/Engine.h"

using namespace engine;

int main(int argc, char** argv) {
    if (argc > 1) {
        // Asking for help is a success: text to stdout, exit code 0. Another first argument gets
        // the same text on stderr and exit code 2.
        const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        std::fprintf(help ? stdout : stderr,
                     "usage: engine_demo\nA few seconds of the engine headless: sprites running actions and a "
                     "scripted touch on a button, printed every half second of game time. Takes no options.\n");
        return help ? 0 : 2;
    }
    Director* director = Director::getInstance();
    director->getView()->setFrameSize(1080, 2340);
    director->getView()->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    SizeTableTextureProvider pictures;
    pictures.add("button.png", 120, 120);
    pictures.add("star.png", 40, 40);
    // The provider is a local object and the engine is given its address, so it must be unset
    // before main returns.
    setTextureProvider(&pictures);

    Scene* scene = Scene::create();
    Sprite* button = Sprite::create("button.png");
    button->setPosition(320, 600);
    scene->addChild(button, 1, "button");
    Sprite* star = Sprite::create("star.png");
    star->setPosition(100, 100);
    scene->addChild(star, 2, "star");
    // One round takes 0.5 + 0.25 + 0.5 + 0.25 = 1.5 seconds, so the three seconds of the demo show
    // about two rounds.
    star->runAction(RepeatForever::create(
        Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, {540, 100})), TintTo::create(0.25f, 150, 250, 200),
                         EaseBackIn::create(MoveTo::create(0.5f, {100, 100})), TintTo::create(0.25f, 255, 255, 255))));

    int presses = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        // The squash below lasts 3 x 0.1 = 0.3 seconds. A press at 0.5 keeps the button locked
        // until about 0.8, so the touch at 0.6 is not counted.
        if (button->getNumberOfRunningActions() > 0) return true;  // locked while it squashes
        if (!button->getBoundingBox().containsPoint(t->getLocation())) return true;
        ++presses;
        button->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.2f),
                                           ScaleTo::create(0.1f, 1, 1)));
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director->runWithScene(scene);

    struct Step {
        double at;
        TouchPhase phase;
        Vec2 where;
    };
    // Must stay sorted by time, as the loop below moves through it once and waits at the first
    // step not yet due. Of the four Began touches, those at 0.5 and 2.0 count; the one at 1.5
    // misses the button.
    const Step script[] = {{0.5, TouchPhase::Began, {320, 600}},  {0.55, TouchPhase::Ended, {320, 600}},
                           {0.6, TouchPhase::Began, {330, 610}},  // during the squash: ignored
                           {0.65, TouchPhase::Ended, {330, 610}}, {1.5, TouchPhase::Began, {10, 10}},
                           {1.55, TouchPhase::Ended, {10, 10}},   {2.0, TouchPhase::Began, {300, 580}},
                           {2.05, TouchPhase::Ended, {300, 580}}};
    size_t next = 0;
    double nextPrint = 0;
    std::printf("visible size %.1f x %.1f\n", director->getVisibleSize().width, director->getVisibleSize().height);
    while (director->getTotalTime() < 3.0) {
        // Due touches are queued before the frame is stepped. The 1e-9 absorbs rounding in the
        // summed clock: a time a hair below 0.5 still triggers the step at 0.5.
        while (next < std::size(script) && director->getTotalTime() + 1e-9 >= script[next].at) {
            director->queueTouch(script[next].phase, 0, script[next].where);
            ++next;
        }
        director->stepFrame();
        if (director->getTotalTime() + 1e-9 >= nextPrint) {
            const Color3B c = star->getColor();
            std::printf("t=%.2f star=(%.1f, %.1f) tint=(%d,%d,%d) button scale=(%.2f, %.2f) presses=%d\n",
                        director->getTotalTime(), star->getPositionX(), star->getPositionY(), c.r, c.g, c.b,
                        button->getScaleX(), button->getScaleY(), presses);
            // Advancing by a fixed 0.5 rather than from the current time keeps the lines from
            // drifting by a frame's length each time.
            nextPrint += 0.5;
        }
    }
    // The touch listener refers to locals of main, so the scene is ended while they still exist.
    director->reset();
    setTextureProvider(nullptr);
    // The run doubles as a check: the exit code is 0 only if exactly two presses were counted.
    return presses == 2 ? 0 : 1;
}
