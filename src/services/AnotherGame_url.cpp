/*
 * Hands the address to the engine's web access, or logs a line when there is none.
 */
#include "services/AnotherGame_url.h"

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"

void AnotherGame_url::GoWebsite(const std::string& url) {
    if (engine::Http* http = engine::Http::Of(GetEngine())) http->OpenUrl(url);
    else GetEngine().GetLog().Write("AnotherGame_url: no web access");
}
