/*
 * Describes the game's music and sound effects as synthesizer settings and lists them in one
 * table. GameAudioAssets looks a clip up there by name and calls its function, which fills a
 * SongDef or an EffectDef and hands it to SongSynth or EffectSynth. A song is one set of musical
 * choices; an effect is a stack of layers, each a start time in seconds and a tone. The functions
 * keep no state of their own and work from their arguments and constants, which matters because
 * start-up calls them from several worker threads at once.
 */
#include "game/audio/game_clip_recipes.hpp"

#include "game/audio/game_audio_assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/effect_synth.hpp"
#include "platform/audio/song_synth.hpp"

namespace sw::game {
namespace {

// Envelope of a struck sound: a 1 ms rise, then a fall to nothing over the decay time, as the
// sustain level is 0. Callers override the release where 0.04 s doesn't suit, such as 0.015 in
// ButtonClick or 0.2 for the bell in SpecialPunch.
Envelope Hit(float decay, float release = 0.04f) {
    return {.attack = 0.001f, .decay = decay, .sustain = 0.0f, .release = release};
}

// The SongDef parameter gives the braced lists of the callers their type. Fields a caller leaves
// out keep the defaults of SongDef, and those it names must follow the order of declaration, or
// the code doesn't compile. Effect does the same for EffectDef.
std::shared_ptr<AudioClip> Song(const std::string& name, SongDef def) {
    return SongSynth::Render(name, def);
}

std::shared_ptr<AudioClip> Effect(const std::string& name, EffectDef def) {
    return EffectSynth::Render(name, def);
}

// Music: each loop is four bars in its own key, tempo, progression and instruments.
std::shared_ptr<AudioClip> MenuBG(const std::string& name) {
    // A calm loop: held pad chords and no snare, a pairing that only InGameBGSnow shares. The
    // progression has four entries, as do those of the other songs, which are four bars long.
    return Song(name, {.bpm = 105,
                       .rootNote = 60,
                       .scale = ScaleKind::Major,
                       .progression = {0, 4, 5, 3},
                       .chords = ChordStyle::Pad,
                       .bass = BassStyle::RootFifth,
                       .chordWave = Wave::EPiano,
                       .leadWave = Wave::Bell,
                       .leadDensity = 0.55f,
                       .snare = false,
                       .seed = 11});
}

std::shared_ptr<AudioClip> UpgradeBG(const std::string& name) {
    // Faster than the menu loop, at 120 against 105 bpm, and with the snare left at its default.
    return Song(name, {.bpm = 120,
                       .rootNote = 65,
                       .scale = ScaleKind::Major,
                       .progression = {0, 5, 1, 4},
                       .chords = ChordStyle::Comp,
                       .bass = BassStyle::Octaves,
                       .chordWave = Wave::Organ,
                       .leadWave = Wave::EPiano,
                       .leadDensity = 0.5f,
                       .seed = 23});
}

std::shared_ptr<AudioClip> InGameBG(const std::string& name) {
    // AudioManager plays this one when WorldNumber is 1. The square lead is set to a level of 0.18
    // instead of the default.
    return Song(name, {.bpm = 126,
                       .rootNote = 57,
                       .scale = ScaleKind::Minor,
                       .progression = {0, 5, 2, 6},
                       .chords = ChordStyle::Arpeggio,
                       .bass = BassStyle::Octaves,
                       .chordWave = Wave::EPiano,
                       .leadWave = Wave::Square,
                       .bassWave = Wave::Saw,
                       .leadDensity = 0.65f,
                       .leadLevel = 0.18f,
                       .seed = 37});
}

std::shared_ptr<AudioClip> InGameBG02(const std::string& name) {
    // AudioManager asks for this name in each world but the first. It has the densest lead of the
    // songs, at 0.7.
    return Song(name, {.bpm = 140,
                       .rootNote = 64,
                       .scale = ScaleKind::Minor,
                       .progression = {0, 3, 5, 4},
                       .chords = ChordStyle::Comp,
                       .bass = BassStyle::RootFifth,
                       .chordWave = Wave::Saw,
                       .leadWave = Wave::Bell,
                       .bassWave = Wave::Triangle,
                       .leadDensity = 0.7f,
                       .chordLevel = 0.11f,
                       .seed = 41});
}

// The ice age: slow and glassy, bells over long pads.
std::shared_ptr<AudioClip> InGameBGSnow(const std::string& name) {
    // Scale, progression and pad chords are those of MenuBG; the slower tempo, the organ and sine
    // voices and the thinner lead set it apart.
    return Song(name, {.bpm = 100,
                       .rootNote = 62,
                       .scale = ScaleKind::Major,
                       .progression = {0, 4, 5, 3},
                       .chords = ChordStyle::Pad,
                       .bass = BassStyle::Roots,
                       .chordWave = Wave::Organ,
                       .leadWave = Wave::Bell,
                       .bassWave = Wave::Sine,
                       .leadDensity = 0.45f,
                       .snare = false,
                       .leadLevel = 0.26f,
                       .seed = 53});
}

// Sci-fi: fast square arpeggios over a saw bass.
std::shared_ptr<AudioClip> InGameBGSciFi(const std::string& name) {
    // The fastest of the songs at 150 bpm. Chord and lead levels are both set by hand, at 0.12 and
    // 0.16, for the square and saw waves.
    return Song(name, {.bpm = 150,
                       .rootNote = 55,
                       .scale = ScaleKind::Minor,
                       .progression = {0, 6, 5, 6},
                       .chords = ChordStyle::Arpeggio,
                       .bass = BassStyle::Octaves,
                       .chordWave = Wave::Square,
                       .leadWave = Wave::Saw,
                       .bassWave = Wave::Saw,
                       .leadDensity = 0.55f,
                       .chordLevel = 0.12f,
                       .leadLevel = 0.16f,
                       .seed = 61});
}

// The volcano: heavy, low and driving.
std::shared_ptr<AudioClip> InGameBGVolcano(const std::string& name) {
    // Has the lowest root of the songs, 50, and the sparsest lead, 0.4. It is the only one to set
    // the bass level, and its drum level of 0.36 compares with 0.22 in PlayAreaBG, the other song
    // that sets one.
    return Song(name, {.bpm = 116,
                       .rootNote = 50,
                       .scale = ScaleKind::Minor,
                       .progression = {0, 5, 3, 4},
                       .chords = ChordStyle::Comp,
                       .bass = BassStyle::RootFifth,
                       .chordWave = Wave::Saw,
                       .leadWave = Wave::Square,
                       .bassWave = Wave::Saw,
                       .leadDensity = 0.4f,
                       .chordLevel = 0.13f,
                       .bassLevel = 0.40f,
                       .drumLevel = 0.36f,
                       .seed = 67});
}

std::shared_ptr<AudioClip> PlayAreaBG(const std::string& name) {
    // Tempo, root, scale and seed equal those of InGameBGSnow. The progression, the arpeggio, the
    // bell and organ voices and the drums tell the two apart, so take care when changing one to
    // match the other.
    return Song(name, {.bpm = 100,
                       .rootNote = 62,
                       .scale = ScaleKind::Major,
                       .progression = {0, 3, 4, 0},
                       .chords = ChordStyle::Arpeggio,
                       .bass = BassStyle::Roots,
                       .chordWave = Wave::Bell,
                       .leadWave = Wave::Organ,
                       .leadDensity = 0.45f,
                       .drumLevel = 0.22f,
                       .seed = 53});
}

// Interface sounds and jingles.
std::shared_ptr<AudioClip> ButtonClick(const std::string& name) {
    // A falling sine gives the click its pitch and a shorter burst of noise above 3000 Hz its
    // edge. The longer layer takes 0.012 s plus a release of 0.015 s, 0.027 s in all, so the set
    // length of 0.06 s leaves room for both.
    return Effect(name, {.layers = {{0.0,
                                     {.wave = Wave::Sine,
                                      .frequency = 2100,
                                      .endFrequency = 1500,
                                      .duration = 0.012f,
                                      .gain = 0.8f,
                                      .envelope = Hit(0.02f, 0.015f)}},
                                    {0.0,
                                     {.wave = Wave::Noise,
                                      .duration = 0.006f,
                                      .gain = 0.4f,
                                      .envelope = Hit(0.008f, 0.01f),
                                      .highpass = 3000}}},
                         .length = 0.06,
                         .seed = 3});
}

std::shared_ptr<AudioClip> CoinPickup(const std::string& name) {
    // The voice has no frequency because Sequence takes the notes separately. 83 to 88 is a rise
    // of five semitones, a fourth.
    const ToneDef voice{
        .wave = Wave::Square,
        .gain = 0.6f,
        .envelope = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.5f, .release = 0.12f}};
    return Effect(name, {.layers = EffectSynth::Sequence(voice, {83, 88}, 0.0, 0.07, 0.06f, 0.22f),
                         .seed = 5});
}

std::shared_ptr<AudioClip> LevelFinished(const std::string& name) {
    const ToneDef lead{
        .wave = Wave::Bell,
        .gain = 0.5f,
        .envelope = {.attack = 0.004f, .decay = 0.4f, .sustain = 0.45f, .release = 0.4f},
        .fmIndex = 1.0f};
    // A rising C major arpeggio, C E G C as MIDI notes. The first three notes are short and the
    // top one is held for 0.9 s, the same duration as the chord below it.
    auto layers = EffectSynth::Sequence(lead, {72, 76, 79, 84}, 0.0, 0.11, 0.1f, 0.9f);
    const ToneDef chord{
        .wave = Wave::Organ,
        .duration = 0.9f,
        .gain = 0.25f,
        .envelope = {.attack = 0.02f, .decay = 0.6f, .sustain = 0.6f, .release = 0.45f}};
    // C, E and G an octave below the arpeggio's first three notes, with another C, 48, as the
    // bass. They start at 0.33 s, which is three steps of 0.11 s, so the chord enters together
    // with the fourth note; change the step and this start has to follow.
    for (int note : {60, 64, 67, 48}) {
        EffectLayer layer{0.33, chord};
        // Each layer has its own copy of the chord tone, so only the frequency differs: note 60
        // gives about 261.6 Hz and note 48 half of that.
        layer.tone.frequency = ToneSynth::MidiToHz(static_cast<float>(note));
        layers.push_back(layer);
    }
    return Effect(name, {.layers = layers, .seed = 7});
}

std::shared_ptr<AudioClip> LevelFailed(const std::string& name) {
    // Sinks by semitones, 67 to 64, with a slow 6 Hz vibrato and the highs cut at 2500 Hz, in
    // contrast to the bright rising arpeggio of LevelFinished.
    const ToneDef voice{
        .wave = Wave::Triangle,
        .gain = 0.55f,
        .envelope = {.attack = 0.02f, .decay = 0.2f, .sustain = 0.7f, .release = 0.2f},
        .vibratoHz = 6.0f,
        .vibratoDepth = 0.3f,
        .lowpass = 2500};
    auto layers = EffectSynth::Sequence(voice, {67, 66, 65, 64}, 0.0, 0.32, 0.26f, 0.9f);
    // Note 40 is about 82.4 Hz, two octaves below 64, the note on which the melody ends.
    ToneDef low{.wave = Wave::Organ,
                .frequency = ToneSynth::MidiToHz(40),
                .duration = 0.9f,
                .gain = 0.3f,
                .envelope = {.attack = 0.05f, .decay = 0.5f, .sustain = 0.5f, .release = 0.3f}};
    // 0.96 s is three steps of 0.32 s, so the low tone comes in with the last melody note and, at
    // 0.9 s, is held as long. Keep the start in line with the step.
    layers.push_back({0.96, low});
    return Effect(name, {.layers = layers, .seed = 9});
}

// The vehicle's hum: every partial makes whole cycles in the loop's two seconds.
std::shared_ptr<AudioClip> EngineHum(const std::string& name) {
    // Full level from the first sample to the last: no rise, no release, and a decay that runs
    // from 1 to a sustain of 1 and so changes nothing. A fade at either end would be heard as a
    // dip each time the loop comes round.
    const Envelope steady{.attack = 0.0f, .decay = 0.01f, .sustain = 1.0f, .release = 0.0f};
    // Over 2 s the tones make 55 × 2 = 110, 110 × 2 = 220 and 27.5 × 2 = 55 cycles, so each ends
    // at the phase where it began. At a length of 1.9 s the lowest would make 52.25 cycles and
    // jump at the seam. A new frequency must therefore be a multiple of 0.5 Hz, and the durations
    // must stay equal to the length.
    return Effect(name, {.layers = {{0.0,
                                     {.wave = Wave::Saw,
                                      .frequency = 55,
                                      .duration = 2.0f,
                                      .gain = 0.5f,
                                      .envelope = steady,
                                      .lowpass = 700}},
                                    {0.0,
                                     {.wave = Wave::Square,
                                      .frequency = 110,
                                      .duration = 2.0f,
                                      .gain = 0.15f,
                                      .envelope = steady,
                                      .lowpass = 500}},
                                    {0.0,
                                     {.wave = Wave::Sine,
                                      .frequency = 27.5f,
                                      .duration = 2.0f,
                                      .gain = 0.35f,
                                      .envelope = steady}},
                                    {0.0,
                                     {.wave = Wave::Noise,
                                      .duration = 2.0f,
                                      .gain = 0.25f,
                                      .envelope = steady,
                                      .lowpass = 350}}},
                         .length = 2.0,
                         .loop = true,
                         .seed = 13,
                         .peak = 0.7f});
}

// Hits: a filtered noise body over a falling tone; kicks add a whoosh before the hit.
std::shared_ptr<AudioClip> Punch(const std::string& name, float body, float low, float noise,
                                 std::uint32_t seed) {
    // The noise argument is the lowpass limit of the burst, not its level, so a higher value
    // sounds brighter. The body tone falls from body to low, and a quieter triangle 5 ms later
    // does the same about an octave higher. Punch 1 passes 160, 55 and 1800: the sine falls from
    // 160 to 55 Hz, the triangle from 352 to 110 Hz. Punch 2 passes 220, 75 and 2600 and is higher
    // throughout.
    return Effect(name, {.layers = {{0.0,
                                     {.wave = Wave::Noise,
                                      .duration = 0.04f,
                                      .gain = 0.7f,
                                      .envelope = Hit(0.08f),
                                      .lowpass = noise}},
                                    {0.0,
                                     {.wave = Wave::Sine,
                                      .frequency = body,
                                      .endFrequency = low,
                                      .duration = 0.08f,
                                      .gain = 0.9f,
                                      .envelope = Hit(0.12f)}},
                                    {0.005,
                                     {.wave = Wave::Triangle,
                                      .frequency = body * 2.2f,
                                      .endFrequency = low * 2.0f,
                                      .duration = 0.03f,
                                      .gain = 0.3f,
                                      .envelope = Hit(0.04f)}}},
                         .seed = seed});
}

std::shared_ptr<AudioClip> Kick(const std::string& name, double swing, float body, float low,
                                std::uint32_t seed) {
    // The attack lasts as long as the whoosh itself, so the noise is still swelling when the hit
    // lands and is loudest right there. Swing is a double because layer starts are; the tone
    // fields are floats, and without the casts the braces would reject the narrowing.
    const Envelope whoosh{
        .attack = static_cast<float>(swing), .decay = 0.05f, .sustain = 0.3f, .release = 0.04f};
    // Swing sets both the length of the whoosh and the start of the two hit layers, so they can't
    // drift apart. For Kick 1 it is 0.10: noise swells from 0 to 0.10 s, then the sine drops from
    // 120 to 45 Hz by 0.20 s. The filters keep the whoosh between 1500 and 5000 Hz, above the
    // impact noise, which is cut at 1400 Hz.
    return Effect(name, {.layers = {{0.0,
                                     {.wave = Wave::Noise,
                                      .duration = static_cast<float>(swing),
                                      .gain = 0.35f,
                                      .envelope = whoosh,
                                      .lowpass = 5000,
                                      .highpass = 1500}},
                                    {swing,
                                     {.wave = Wave::Sine,
                                      .frequency = body,
                                      .endFrequency = low,
                                      .duration = 0.1f,
                                      .gain = 0.9f,
                                      .envelope = Hit(0.14f)}},
                                    {swing,
                                     {.wave = Wave::Noise,
                                      .duration = 0.03f,
                                      .gain = 0.5f,
                                      .envelope = Hit(0.06f),
                                      .lowpass = 1400}}},
                         .seed = seed});
}

std::shared_ptr<AudioClip> PlayerDie(const std::string& name) {
    // A saw slides down from 440 to 70 Hz, over two and a half octaves, in 0.9 s. The 7 Hz vibrato
    // fits about six wobbles into the slide, and a dull burst of noise marks the blow at its
    // start.
    return Effect(
        name,
        {.layers =
             {{0.0,
               {.wave = Wave::Saw,
                .frequency = 440,
                .endFrequency = 70,
                .duration = 0.9f,
                .gain = 0.55f,
                .envelope = {.attack = 0.01f, .decay = 0.6f, .sustain = 0.5f, .release = 0.25f},
                .vibratoHz = 7.0f,
                .vibratoDepth = 0.6f,
                .lowpass = 3000}},
              {0.0,
               {.wave = Wave::Noise,
                .duration = 0.15f,
                .gain = 0.4f,
                .envelope = Hit(0.2f),
                .lowpass = 900}}},
         .seed = 17});
}

std::shared_ptr<AudioClip> SpecialPunch(const std::string& name) {
    // Bigger than Punch in each respect: the sine falls further, from 300 to 40 Hz, and takes 0.25
    // s instead of 0.08 s, and the noise lasts twice as long. A square sweep adds bite, and a bell
    // enters at 0.05 s, once the first impact is past. With its 0.3 s duration and 0.2 s release
    // the bell rings until about 0.55 s, later than the other layers.
    return Effect(name, {.layers = {{0.0,
                                     {.wave = Wave::Noise,
                                      .duration = 0.08f,
                                      .gain = 0.8f,
                                      .envelope = Hit(0.15f),
                                      .lowpass = 3000}},
                                    {0.0,
                                     {.wave = Wave::Sine,
                                      .frequency = 300,
                                      .endFrequency = 40,
                                      .duration = 0.25f,
                                      .gain = 1.0f,
                                      .envelope = Hit(0.3f, 0.08f)}},
                                    {0.0,
                                     {.wave = Wave::Square,
                                      .frequency = 880,
                                      .endFrequency = 220,
                                      .duration = 0.12f,
                                      .gain = 0.25f,
                                      .envelope = Hit(0.15f)}},
                                    {0.05,
                                     {.wave = Wave::Bell,
                                      .frequency = 1200,
                                      .duration = 0.3f,
                                      .gain = 0.3f,
                                      .envelope = Hit(0.4f, 0.2f)}}},
                         .seed = 19});
}

}  // namespace

// The catalogue that GameAudioAssets works from. Make takes the first entry whose name matches, so
// names have to be unique. The flag at the end marks a song: Install makes each song on a thread
// of its own and all the effects, in this order, on one shared thread. A slow clip marked false
// would hold up the effects listed after it.
const std::vector<GameClipRecipes::Recipe>& GameClipRecipes::All() {
    using A = GameAudioAssets;
    // Built on the first call and constant from then on. The language makes other threads wait for
    // that first initialisation, so the main thread and the workers can come here together. The
    // lambdas fit Punch and Kick, which take more settings, to a recipe's single name argument.
    static const std::vector<Recipe> catalogue = {
        {A::kMenuBG, MenuBG, true},
        {A::kUpgradeBG, UpgradeBG, true},
        {A::kInGameBG, InGameBG, true},
        {A::kInGameBG02, InGameBG02, true},
        {A::kInGameBGSnow, InGameBGSnow, true},
        {A::kInGameBGSciFi, InGameBGSciFi, true},
        {A::kInGameBGVolcano, InGameBGVolcano, true},
        {A::kPlayAreaBG, PlayAreaBG, true},
        {A::kButtonClick, ButtonClick, false},
        {A::kCoinPickup, CoinPickup, false},
        {A::kLevelFinished, LevelFinished, false},
        {A::kLevelFailed, LevelFailed, false},
        {A::kEngineHum, EngineHum, false},
        {A::kPunch1, [](const std::string& n) { return Punch(n, 160, 55, 1800, 21); }, false},
        {A::kPunch2, [](const std::string& n) { return Punch(n, 220, 75, 2600, 23); }, false},
        {A::kKick1, [](const std::string& n) { return Kick(n, 0.10, 120, 45, 25); }, false},
        {A::kKick2, [](const std::string& n) { return Kick(n, 0.06, 180, 60, 27); }, false},
        {A::kPlayerDie, PlayerDie, false},
        {A::kSpecialPunch, SpecialPunch, false},
    };
    return catalogue;
}

}  // namespace sw::game
