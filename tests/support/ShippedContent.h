#pragma once
#include "content/GameContent.h"

// The shipped content folder, loaded and checked once for the whole test run.
const GameContent& ShippedContent();
