#include "crafting/Mat_adapter.h"

#include "content/CompoundMaterial.h"
#include "crafting/ButtonMaterial.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

void Mat_adapter::OnOpen() {
    pmat = GetEngine().Find<Player_materials>();
    player = GetEngine().Find<PlayerSys>();
    if (portrait && player) portrait->SetSource(player->gender != 0 ? female : male);
    for (ButtonMaterial* button : buttons)
        if (button && button->myMaterial) button->Amount = pmat ? pmat->M(button->myMaterial->number) : 0;
    GetEngine().GetLog().Write("已經閱讀資源了。");
}
