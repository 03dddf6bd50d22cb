/*
 * Binds the operation that makes the result panel visible when called.
 */
#include "screens/BattleResultPanel.h"

#include "engine/Control.h"

BattleResultPanel::BattleResultPanel(engine::Control& panel) : panel_(panel) {
    Bind(kOpenOperation, [this] { panel_.SetVisible(true); });
}
