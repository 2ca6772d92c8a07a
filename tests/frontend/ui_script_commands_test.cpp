/*
 * Checks the script commands that press, compare and dump UI elements, using a small canvas with
 * one element for each situation a command can meet. The fixture builds the tree once per test,
 * and the driver finds elements by object name. Successful taps show in a click counter, refusals
 * in the ScriptError text, and the dump in the stream handed to the driver.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"

namespace sw {
namespace {

struct UiScriptFixture : ::testing::Test {
    Engine engine;
    HeadlessRunner runner{engine};
    std::ostringstream out;
    ScriptDriver driver{engine, runner, out};
    GameObject* canvas = engine.CreateObject("Canvas");
    int clicks = 0;

    // Creation order matters: the dump test addresses children by position, from Play at 0, Locked
    // at 1, Hidden at 2 and Title at 3. Add new elements at the end.
    UiScriptFixture() {
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Element("Play")->AddComponent<Button>()->AddListener([this] { ++clicks; });
        Element("Locked")->AddComponent<Button>()->interactable = false;
        Element("Hidden")->AddComponent<Button>();
        engine.Find("Hidden")->SetActive(false);
        Element("Title")->AddComponent<Text>()->text = "Level 3";
        Element("Coins")->AddComponent<StyledText>()->text = "1,250";
        Element("Logo");
    }
    // Makes a plain image under the canvas. With nothing added, as for Logo, it has neither button
    // nor text, which gives the refusal cases their target.
    GameObject* Element(const std::string& name) {
        GameObject* o = engine.CreateObject(name, &canvas->transform());
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        return o;
    }
    std::string Fails(const std::string& line) {
        try {
            driver.RunLine(line);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(UiScriptFixture, TapPressesTheNamedButtonOrSaysWhyItCannot) {
    driver.RunLine("tap Play");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Fails("tap Nowhere"), "no object named \"Nowhere\"");
    EXPECT_EQ(Fails("tap Logo"), "\"Logo\" has no button");
    EXPECT_EQ(Fails("tap Hidden"), "button \"Hidden\" is not active");
    EXPECT_EQ(Fails("tap Locked"), "button \"Locked\" is not interactable");
}

TEST_F(UiScriptFixture, ExpectTextAndActiveCompareWithWhatIsThere) {
    driver.RunLine("expect text Title \"Level 3\"");
    // Title holds a Text and Coins a StyledText, so these two lines cover both component types.
    driver.RunLine("expect text Coins \"1,250\"");
    EXPECT_EQ(Fails("expect text Title \"Level 4\""),
              "expected text of Title \"Level 4\", found \"Level 3\"");
    EXPECT_EQ(Fails("expect text Logo \"x\""), "\"Logo\" has no text");
    // An inactive object is still found by name here; it compares as false instead of being
    // reported as unknown.
    driver.RunLine("expect active Hidden false");
    driver.RunLine("expect active Play true");
    EXPECT_EQ(Fails("expect active Play false"), "expected Play active false, found true");
}

TEST_F(UiScriptFixture, DumpUiListsEveryCanvasTree) {
    driver.RunLine("dump ui");
    // The whole output must parse as one JSON document, so nothing else may be written to the
    // stream before it.
    const Json dump = Json::parse(out.str());
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["name"], "Canvas");
    EXPECT_EQ(dump[0]["children"][3]["text"], "Level 3");
    EXPECT_EQ(dump[0]["children"][2]["active"], false);
    EXPECT_EQ(dump[0]["children"][1]["button"]["interactable"], false);
}

}  // namespace
}  // namespace sw
