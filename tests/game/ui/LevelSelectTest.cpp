/*
 * Writes star counts into a save, opens a level select scene in a new run, and checks the page
 * that results: locks, filled stars, texts, navigation links, scrolling and the scene a click
 * loads. The tests share one helper that restarts, saves and then loads, an order that matters
 * because the save is read once per run. Two further helpers reduce the buttons to a string and a
 * number, so whole pages can be compared against a table.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/persistence/SaveTest.h"
#include "game/ui/LevelSelectScreen.h"

namespace hf {
namespace {

class LevelSelectTest : public SaveTest {
protected:
    // The page built from a save holding these star counts.
    LevelSelectScreen& Open(const std::vector<std::pair<std::string, int>>& stars,
                            const std::string& scene = "LevelSelect") {
        Restart(); // a new run: the game manager reads the save once
        GameDataStore progress;
        for (const auto& [id, count] : stars)
            progress.completedLevels.emplace_back(id, count);
        // An empty list still writes a save, one without completed levels.
        saver().Save(progress);
        engine->scenes().LoadSceneNow(scene);
        Frames(1);
        // The scene must hold an object of this name with the screen on it. The reference belongs
        // to the active scene, so fetch a new one after each Open().
        return *engine->scenes().activeScene().Find("Level Select")->GetComponent<LevelSelectScreen>();
    }
    // One letter per button in page order: "ULLLL" means that just the first can be played. The
    // call also asserts that overlay and interactable agree with IsLocked().
    static std::string Locks(const LevelSelectScreen& page) {
        std::string out;
        for (const Ref<Button>& button : page.buttons()) {
            const auto* level = button->GetComponent<LevelSelectButton>();
            const bool overlay = level->lockedImage->enabled();
            EXPECT_EQ(overlay, level->IsLocked());
            EXPECT_EQ(button->interactable, !level->IsLocked());
            out += level->IsLocked() ? 'L' : 'U';
        }
        return out;
    }
    // Counts by sprite path, so it measures what the page draws and not the number in the save.
    static int Filled(const Button& button) {
        int filled = 0;
        for (const Ref<Image>& star : button.GetComponent<LevelSelectButton>()->stars)
            filled += star->sprite->path() == "data/ui/Star.json" ? 1 : 0;
        return filled;
    }
};

// The first level is open from the start. With three stars on "three" alone, "three" opens by its
// own stars and "four" by its predecessor's, while "two" stays locked. A saved 0 does not open the
// next level, but the -2 does, although it fills no star.
TEST_F(LevelSelectTest, LevelsUnlockByTheirOwnOrTheirPredecessorsStars) {
    const struct {
        std::vector<std::pair<std::string, int>> progress;
        std::string locks;
        std::vector<int> filled;
    } cases[] = {
        {{}, "ULLLL", {0, 0, 0, 0, 0}},
        {{{"one", 2}, {"two", 0}}, "UULLL", {2, 0, 0, 0, 0}},
        {{{"three", 3}}, "ULUUL", {0, 0, 3, 0, 0}},
        {{{"one", 1}, {"two", 3}, {"three", 2}, {"four", 1}}, "UUUUU", {1, 3, 2, 1, 0}},
        // Counts come from a user-writable file: never more slots than there are, none below zero.
        {{{"one", 7}, {"three", -2}}, "UUUUL", {3, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        LevelSelectScreen& page = Open(c.progress);
        // Fatal, because the loop below indexes five buttons.
        ASSERT_EQ(page.buttons().size(), 5u);
        EXPECT_EQ(Locks(page), c.locks);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(Filled(*page.buttons()[i]), c.filled[i]) << c.locks << " button " << i;
    }
}

TEST_F(LevelSelectTest, ButtonsShowTheirLevelLinkForNavigationAndLoadTheirScene) {
    LevelSelectScreen& page = Open({});
    const std::vector<Ref<Button>>& buttons = page.buttons();
    const auto* first = buttons[0]->GetComponent<LevelSelectButton>();
    EXPECT_EQ(first->titleDisplay->text, "One");
    EXPECT_EQ(first->description->text, "First");
    EXPECT_EQ(buttons[0]->navigation.selectOnLeft.Get(), page.backButton.Get());
    EXPECT_EQ(buttons[0]->navigation.selectOnRight.Get(), buttons[1].Get());
    EXPECT_EQ(buttons[2]->navigation.selectOnLeft.Get(), buttons[1].Get());
    EXPECT_EQ(buttons[4]->navigation.selectOnRight.Get(), nullptr);
    // The spacer stays last in the row.
    EXPECT_EQ(page.rightBuffer->transform().GetSiblingIndex(), 5u);

    // Kept as the last step: it changes the scene, and page and buttons belong to the one being
    // left.
    buttons[0]->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Other");
}

TEST_F(LevelSelectTest, SelectingAButtonScrollsTheRowToIt) {
    LevelSelectScreen& page = Open({});
    LayoutGroup::ForceRebuildLayoutImmediate(*page.layout->GetComponent<RectTransform>());
    auto* scroll = page.mouseScroll->GetComponent<ScrollRect>();
    // The expected positions match index / 4 for five buttons: 2 / 4 = 0.5. Ending on 0 makes the
    // row scroll back as well.
    for (const auto& [index, position] : {std::pair{2, 0.5f}, {4, 1.0f}, {0, 0.0f}}) {
        page.buttons()[static_cast<size_t>(index)]->GetComponent<LevelSelectButton>()->OnSelect();
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), position) << index;
    }
}

// The sole button is both first and last in its row, so the rules for both ends apply to it.
TEST_F(LevelSelectTest, ASingleLevelIsPlayableAndLinkedOnlyToTheBackButton) {
    LevelSelectScreen& page = Open({}, "LevelSelectOne");
    ASSERT_EQ(page.buttons().size(), 1u);
    EXPECT_EQ(Locks(page), "U");
    EXPECT_EQ(page.buttons()[0]->navigation.selectOnLeft.Get(), page.backButton.Get());
    EXPECT_EQ(page.buttons()[0]->navigation.selectOnRight.Get(), nullptr);
}

} // namespace
} // namespace hf
