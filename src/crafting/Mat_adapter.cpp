#include "crafting/Mat_adapter.h"

#include "content/CompoundMaterial.h"
#include "crafting/ButtonMaterial.h"
#include "engine/ViewBinding.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

Mat_adapter::View Mat_adapter::View::Bind(engine::Control& root) {
    return {engine::BoundControl<engine::Image>(root, "craft/portrait")};
}

void Mat_adapter::OnOpen() {
    pmat = GetEngine().Find<Player_materials>();
    player = GetEngine().Find<PlayerSys>();
    if (player) view_.value().portrait.SetSource(player->gender != 0 ? female : male);
    for (ButtonMaterial* button : buttons)
        if (button && button->myMaterial) button->Amount = pmat ? pmat->M(button->myMaterial->number) : 0;
    GetEngine().GetLog().Write("已經閱讀資源了。");
}
