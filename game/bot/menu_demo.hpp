#pragma once

#include <functional>
#include <string>

namespace sw {
class Engine;
}

namespace sw::game {

/// The headless demo: plays the game's loop as a new player would, by the buttons, and
/// tells what happens, one line per scene and page change and per level result. From the
/// boot to the menu, the first Play into level 1, the autopilot to the finish, home with
/// the coins counted, then the garage, the level map and level 2 from its button, to its
/// finish and home again.
class MenuDemo {
  public:
    using Say = std::function<void(const std::string& line)>;

    /// Game seconds before a step that does not come about is given up.
    static constexpr double kStepGrace = 90.0;
    /// Game seconds the demo lets each screen show before it presses on.
    static constexpr double kLook = 1.5;

    MenuDemo(Engine& engine, Say say);
    ~MenuDemo();
    MenuDemo(const MenuDemo&) = delete;
    MenuDemo& operator=(const MenuDemo&) = delete;

    /// Looks at the game after a frame and presses on; true once the demo is over.
    bool Update();
    /// The demo went all the way round.
    bool succeeded() const { return step_ == Step::Done; }

  private:
    enum class Step {
        ToMenu,
        PressPlay,
        Drive,
        Decline,
        GoHome,
        ToGarage,
        ToMap,
        ToWorld,
        ToLevel,
        Return,
        Done,
        Failed
    };

    bool Press(const std::string& name);
    void Next(Step step);
    void WatchPages();
    void WatchLevel();

    Engine& engine_;
    Say say_;
    int traceListener_ = 0;
    Step step_ = Step::ToMenu;
    double stepStart_ = 0.0;
    int lastPage_ = -1;
    int lastState_ = -1;
    int levelsPlayed_ = 0;
};

}  // namespace sw::game
