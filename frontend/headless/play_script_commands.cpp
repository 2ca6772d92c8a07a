// Automation commands that read and drive level play: the gameplay state, the coins
// picked up in this run, and the operations of the game's components by name.
#include <ostream>

#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw {
namespace {

using game::GameManager;

// The name is resolved before the manager is looked up, so a misspelled state is reported as
// unknown even in a scene without a level manager.
const bool kExpectState = RegisterScriptCommand(
    "expect state", "expect state GamePlay|LevelComplete|LevelFaild|Pause|Revive",
    [](ScriptContext&, const std::vector<std::string>& args) {
        const std::string usage = "expect state GamePlay|LevelComplete|LevelFaild|Pause|Revive";
        ExpectArgCount(args, 1, usage);
        const auto wanted = game::GameStateFromName(args[0]);
        if (!wanted) throw ScriptError("unknown gameplay state \"" + args[0] + "\"; " + usage);
        GameManager* manager = GameManager::Instance;
        // A missing manager fails the expectation; it never counts as a match.
        if (!manager) throw ScriptError("expected state " + args[0] + ", found no level manager");
        if (manager->CurrentGameState != *wanted) {
            throw ScriptError("expected state " + args[0] + ", found " +
                              game::GameStateName(manager->CurrentGameState));
        }
    });

const bool kExpectCoins = RegisterScriptCommand(
    "expect coins", "expect coins N", [](ScriptContext&, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "expect coins N");
        const long long wanted = ParseIntArg(args[0], "N");
        game::CoinsManger* counter = game::CoinsManger::manager;
        if (!counter) throw ScriptError("expected coins " + args[0] + ", found no coin counter");
        // The count must match exactly: with 5 coins collected, "expect coins 4" fails as well.
        if (counter->collectedCoins != wanted) {
            throw ScriptError("expected coins " + args[0] + " collected in this run, found " +
                              std::to_string(counter->collectedCoins));
        }
    });

// "call InGameUIHandler.InGameUIAction Retry": the first live component of that type
// takes the operation, with the rest of the line as its text argument.
const bool kCall = RegisterScriptCommand(
    "call", "call TYPE.OPERATION [ARGUMENT]",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const std::string usage = "call TYPE.OPERATION [ARGUMENT]";
        ExpectArgCountAtLeast(args, 1, usage);
        if (args.size() > 2) throw ScriptError("too many words; " + usage);
        const auto dot = args[0].find('.');
        // The split is at the first dot, and both sides must hold something: "Type", ".Op" and
        // "Type." are refused, while "A.B.C" gives type "A" and operation "B.C".
        if (dot == std::string::npos || dot == 0 || dot + 1 == args[0].size())
            throw ScriptError("\"" + args[0] + "\": expected TYPE.OPERATION");
        const std::string type = args[0].substr(0, dot);
        const std::string operation = args[0].substr(dot + 1);
        // Without a second word the argument is a default MessageArg, not an empty text. The
        // receiver lookup gets the same argument, so whether a text was given can decide if an
        // operation is found.
        const MessageArg arg = args.size() == 2 ? MessageArg{args[1]} : MessageArg{};
        for (GameObject* object : ctx.engine.AllObjects()) {
            // Objects that are inactive, themselves or through a parent, are passed over, as are
            // components already waiting to be destroyed.
            if (!object->activeInHierarchy()) continue;
            for (const auto& component : object->components()) {
                if (component->destroyRequested() || component->TypeName() != type) continue;
                // The type name only selects the object; the lookup and the send both take the
                // whole object. The first match is final: if it has no receiver the command fails,
                // and later objects of the same type are not tried.
                if (!MessageRegistry::Global().HasReceiver(*object, operation, arg)) {
                    throw ScriptError(type + " has no operation " + operation +
                                      (args.size() == 2 ? " taking a text" : ""));
                }
                MessageRegistry::Global().Send(*object, operation, arg);
                // Returning at once keeps the call to a single object, and means neither loop goes
                // on over lists that the operation may have changed.
                return;
            }
        }
        throw ScriptError("no active " + type + " in the scene");
    });

}  // namespace
}  // namespace sw
