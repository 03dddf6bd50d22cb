#pragma once

namespace engine {

// What a flowchart step does: a spoken line, a choice between answers, a call
// of a screen operation, showing or hiding a panel, a wait, a jump to a block,
// a call of a block, the backdrop picture or the music.
enum class FlowchartStepKind { Say, Choice, Call, Show, Hide, Wait, Goto, Run, Music, Backdrop };

}  // namespace engine
