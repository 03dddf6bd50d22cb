#pragma once
#include <string>

#include "content/StoryRequirements.h"
#include "engine/Flowchart.h"
#include "engine/Geometry.h"

namespace engine {
class Control;
class Label;
class Scene;
}  // namespace engine

// The dialogue box a screen's story flowchart talks in, for any screen that
// tells something (the story screen, the battle's opening, the home tip): a
// layer over an area whose tap is "next", the box at the area's bottom with the
// speaker and the line sized for the screen's story file, the portrait
// standing on the box, the blinking ▼ at the box's lower right once a line stands whole, and up to
// four answer buttons above it. It lays out controls only; they belong to the parent.
class StoryDialogBox {
public:
    static constexpr int kAnswers = 4;

    struct Parts {
        engine::Control* layer;         // covers the area; hide it to put the dialogue away
        engine::Control* box;
        engine::Label* mark;            // the ▼ "go on" mark
        engine::Flowchart::View view;   // speaker, line, portrait, next (the layer) and the answers
    };

    // Builds inside `parent` over `area` (the parent's coordinates). Ids are `prefix` + "next", "box",
    // "speaker", "line", "mark", "portrait" and "choice-1" … "choice-4" (prefix "story/" gives "story/line").
    // The texts get the sizes of `file`'s boxes; the area must be wide enough for the line box
    // (its width plus 48) and tall enough for the box and the answers. The view has no backdrop and
    // no panel root: those are the screen's.
    static Parts Build(engine::Control& parent, const std::string& prefix, engine::Rect area,
                       const StoryRequirements::File& file);
    // Gives `flowchart` the box's view and has the ▼ follow its waits (a ContinueMark on `scene`).
    static void Attach(engine::Scene& scene, engine::Flowchart& flowchart, const Parts& parts);
};
