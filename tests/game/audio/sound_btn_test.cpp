// The stand-alone sound button that mutes the whole output.
#include "game/audio/sound_btn.hpp"
#include "tests/game/audio/audio_test_world.hpp"

namespace sw::game {
namespace {

// Drives a SoundBtn in a small hand-built hierarchy and checks that three things stay in step: the
// stored preference, the mixer's global volume and what the button shows. Parts chooses which
// optional children Make creates, and those left out stay unassigned on the component. The button
// reads its preference when Make activates it, so a test that wants a stored value has to write it
// first. Presses are simulated by calling SoundBtnAct directly.
struct Parts {
    bool label = true, onImage = true, offImage = true;
};

struct ButtonWorld : test::AudioWorld {
    // Returns a live button that the engine owns. The root stays inactive until the fields are
    // filled, because activation is when the component reads the preference and applies it to
    // them.
    SoundBtn* Make(Parts parts = {}) {
        GameObject* root = engine.CreateObject("SoundButton");
        root->SetActive(false);  // filled in first, created on activation
        auto* btn = root->AddComponent<SoundBtn>();
        GameObject* face = engine.CreateObject("Face", &root->transform());
        face->AddComponent<Image>();
        btn->Btn_Sound = face->AddComponent<Button>();
        if (parts.label) {
            auto* text = engine.CreateObject("Label", &root->transform())->AddComponent<Text>();
            // Three different channel values and full alpha, so a test can tell dimming the label
            // from replacing its colour.
            text->color = {0.2f, 0.4f, 0.6f, 1.0f};
            btn->Text_Sound = text;
        }
        if (parts.onImage)
            btn->ImgSound_On = engine.CreateObject("On", &root->transform())->AddComponent<Image>();
        if (parts.offImage)
            btn->ImgSound_Off =
                engine.CreateObject("Off", &root->transform())->AddComponent<Image>();
        btn->BtnTex_On = "speaker";
        btn->BtnTex_Off = "speaker-crossed";
        btn->SoundString = "MYSOUNDS";
        root->SetActive(true);
        return btn;
    }
    // Relies on Make putting the Image on the same object as the Button. The reference is good for
    // as long as that Image lives.
    static const std::string& Face(SoundBtn& b) {
        return b.Btn_Sound->GetComponent<Image>()->sprite;
    }
};

TEST_F(ButtonWorld, WithNothingStoredItStoresOnAndTurnsTheOutputUp) {
    // Starts from silence, so the volume of 1 checked below can come from nothing but the button.
    mixer().SetGlobalVolume(0.0f);
    SoundBtn* b = Make();
    EXPECT_EQ(engine.prefs().GetString("MYSOUNDS"), "On");
    EXPECT_EQ(b->Is_Sound, "On");
    EXPECT_EQ(mixer().globalVolume(), 1.0f);
    EXPECT_EQ(Face(*b), "speaker");
    EXPECT_EQ(b->Text_Sound->text, "Sound On");
    EXPECT_EQ(b->Text_Sound->alpha(), 1.0f);
    EXPECT_TRUE(b->ImgSound_On->enabled());
    EXPECT_FALSE(b->ImgSound_Off->enabled());
    EXPECT_EQ(SoundBtn::myScript, b);
}

TEST_F(ButtonWorld, AStoredOffMutesEverythingAndDimsTheLabel) {
    engine.prefs().SetString("MYSOUNDS", "Off");
    SoundBtn* b = Make();
    EXPECT_EQ(b->Is_Sound, "Off");
    EXPECT_EQ(mixer().globalVolume(), 0.0f);
    EXPECT_EQ(Face(*b), "speaker-crossed");
    EXPECT_EQ(b->Text_Sound->text, "Sound Off");
    EXPECT_EQ(b->Text_Sound->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.7f)) << "colour kept";
    EXPECT_FALSE(b->ImgSound_On->enabled());
    EXPECT_TRUE(b->ImgSound_Off->enabled());
    EXPECT_EQ(engine.prefs().GetString("MYSOUNDS"), "Off") << "an existing value is kept";
}

TEST_F(ButtonWorld, PressingFlipsStoresAndApplies) {
    SoundBtn* b = Make();
    b->SoundBtnAct();
    EXPECT_EQ(engine.prefs().GetString("MYSOUNDS"), "Off");
    EXPECT_EQ(mixer().globalVolume(), 0.0f);
    EXPECT_EQ(Face(*b), "speaker-crossed");
    b->SoundBtnAct();
    EXPECT_EQ(engine.prefs().GetString("MYSOUNDS"), "On");
    EXPECT_EQ(mixer().globalVolume(), 1.0f);
    EXPECT_EQ(b->Text_Sound->text, "Sound On");
    EXPECT_EQ(b->Text_Sound->alpha(), 1.0f);
    EXPECT_TRUE(b->ImgSound_On->enabled());

    // With an unknown value the output is on, yet a press stores On instead of Off. The first
    // press from here therefore does not mute; it takes a second one.
    engine.prefs().SetString("MYSOUNDS", "garbled");
    SoundBtn* fresh = Make();
    EXPECT_EQ(mixer().globalVolume(), 1.0f) << "anything but Off is on";
    fresh->SoundBtnAct();
    EXPECT_EQ(engine.prefs().GetString("MYSOUNDS"), "On") << "and a press from there goes to On";
}

TEST_F(ButtonWorld, MissingOptionalPartsAreSkippedAndThePresentOnesFollow) {
    const Parts cases[] = {{false, false, false},
                           {true, true, false},
                           {true, false, true},
                           {false, true, true},
                           {false, true, false}};
    for (const auto& parts : cases) {
        // With the store emptied, each button starts as On. The first press then gives Off and the
        // second On, which is why the loop below runs false before true.
        engine.prefs().DeleteAll();
        SoundBtn* b = Make(parts);
        for (bool on : {false, true}) {
            b->SoundBtnAct();
            EXPECT_EQ(mixer().globalVolume(), on ? 1.0f : 0.0f);
            EXPECT_EQ(Face(*b), on ? "speaker" : "speaker-crossed");
            if (b->ImgSound_On) {
                EXPECT_EQ(b->ImgSound_On->enabled(), on);
            }
            if (b->ImgSound_Off) {
                EXPECT_EQ(b->ImgSound_Off->enabled(), !on);
            }
        }
        // Removes this button before the next case builds its own; after the last case the static
        // pointer has to be null again.
        engine.Destroy(&b->gameObject());
        engine.Frame(kFrame);
    }
    EXPECT_EQ(SoundBtn::myScript, nullptr);
}

}  // namespace
}  // namespace sw::game
