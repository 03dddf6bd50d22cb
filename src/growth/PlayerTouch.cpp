/*
 * Binds the figure's tap to the speech, looking the Player_dialog up anew at each tap while
 * attached.
 */
#include "growth/PlayerTouch.h"

#include "engine/Control.h"
#include "engine/Engine.h"
#include "growth/Player_dialog.h"

PlayerTouch::PlayerTouch(engine::Control& figure) {
    figure.onTap = [this] { OnMouseDown(); };
}

void PlayerTouch::OnMouseDown() {
    if (!Attached()) return;
    if (Player_dialog* speech = GetEngine().Find<Player_dialog>()) speech->ChangeDialogue();
}
