/*
 * Moves a menu through its pages with Back and ChangePage and checks two views after each step:
 * which page objects are active, and what the page stack holds from the bottom up. The fixture
 * puts each page on an object of its own, so both views read as object names.
 */
#include "framework/menu/MainMenu.h"

#include "EngineTest.h"
#include "engine/scene/SceneObject.h"
#include "framework/menu/SimpleMainMenuPage.h"

namespace hf {
namespace {

class MainMenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        menu = &scene().CreateObject("menu").AddComponent<MainMenu>();
        for (const char* name : {"title", "levels", "options", "shop"})
            pages.push_back(&scene().CreateObject(name).AddComponent<SimpleMainMenuPage>());
    }
    // Which pages are shown, by name.
    std::string Shown() const {
        // Names come in the order the pages were created, not the order they were shown.
        std::string out;
        for (const SimpleMainMenuPage* page : pages)
            if (page->sceneObject().activeSelf())
                out += (out.empty() ? "" : " ") + page->sceneObject().name();
        return out;
    }
    std::string Stack() const {
        std::string out;
        // The stack holds page interfaces, so the name is reached by a cast to Component; the
        // reference cast throws if a page is not one.
        for (const Ref<IMainMenuPage>& page : menu->pageStack())
            out += (out.empty() ? "" : " ") + dynamic_cast<Component&>(*page).sceneObject().name();
        return out;
    }
    MainMenu* menu = nullptr;
    std::vector<SimpleMainMenuPage*> pages;
};

TEST_F(MainMenuTest, PagesStackUpAndBackReturnsOneAtATime) {
    menu->Back(*pages[0]); // the start: nothing on the stack yet
    // There was no current page for Back to hide, so the other pages are hidden by hand.
    for (SimpleMainMenuPage* page : {pages[1], pages[2], pages[3]})
        page->Hide();
    EXPECT_EQ(Shown(), "title");
    EXPECT_EQ(Stack(), "title");

    menu->Back(); // one page: nothing to go back to
    EXPECT_EQ(Shown(), "title");
    EXPECT_EQ(Stack(), "title");

    menu->ChangePage(*pages[1]);
    menu->ChangePage(*pages[2]);
    EXPECT_EQ(Shown(), "options");
    EXPECT_EQ(Stack(), "title levels options");
    menu->Back();
    EXPECT_EQ(Shown(), "levels");
    EXPECT_EQ(Stack(), "title levels");
    EXPECT_EQ(menu->currentPage(), pages[1]);
}

TEST_F(MainMenuTest, BackToAPageCutsTheStackToItOrStartsAfreshWithIt) {
    menu->Back(*pages[0]);
    menu->ChangePage(*pages[1]);
    menu->ChangePage(*pages[2]);
    menu->ChangePage(*pages[3]);
    pages[1]->Show(); // shown by other means: only the current page is hidden on the way back
    // Drops three pages from the stack but hides only "shop", the current one.
    menu->Back(*pages[0]);
    EXPECT_EQ(Shown(), "title levels");
    EXPECT_EQ(Stack(), "title");

    menu->ChangePage(*pages[2]);
    // Still active from the step above and not the current page, so Back would leave it showing.
    pages[1]->Hide();
    menu->Back(*pages[3]); // not on the stack
    EXPECT_EQ(Shown(), "shop");
    EXPECT_EQ(Stack(), "shop");
}

TEST_F(MainMenuTest, APageWithACanvasTogglesTheCanvasAndKeepsItsObjectActive) {
    SimpleMainMenuPage& page = *pages[0];
    // With no canvas set, as in the tests above, hiding a page deactivates its object instead.
    page.canvas.Reset(&page.sceneObject().AddComponent<Canvas>());
    page.Hide();
    EXPECT_FALSE(page.canvas->enabled());
    EXPECT_TRUE(page.sceneObject().activeSelf());
    page.Show();
    EXPECT_TRUE(page.canvas->enabled());
}

} // namespace
} // namespace hf
