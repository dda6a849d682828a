/*
 * Builds the callbacks through which the frame loop queries and presses a scene. They capture the
 * scene and stage by reference and look at them anew on each call.
 */
#include "app/game/SceneHooks.h"

#include <sstream>

#include "app/game/AccessLayer.h"
#include "app/game/GameScene.h"
#include "app/game/PressScript.h"
#include "runtime/Stage.h"

namespace bingo {

FrameLoopHooks SceneHooks(GameScene& scene, Stage& stage) {
    FrameLoopHooks hooks;
    hooks.report = [&scene] {
        std::ostringstream line;
        scene.Report(line);
        std::string text = line.str();
        // Drops one final line break; breaks inside the report stay.
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    };
    hooks.locate = [&scene, &stage](std::string_view word) -> std::optional<Vec2> {
        // Stays negative when neither table knows the word, and then the scene is not asked.
        int32_t target = PlayButtonNamed(word);
        for (const PressCommand& command : kPressCommands) {
            target = command.name == word ? command.target : target;
        }
        const Element* button = target < 0 ? nullptr : scene.Button(target);
        // A button that is hidden, itself or through a parent, has no position to give.
        if (button == nullptr || !button->IsShownInTree()) {
            return std::nullopt;
        }
        return stage.PixelPosition(*button);
    };
    hooks.access = [&scene, &stage](uint32_t since) { return AccessJson(scene, stage, since); };
    hooks.press = [&stage](std::string_view id) { return PressAccessible(stage, id); };
    return hooks;
}

}  // namespace bingo
