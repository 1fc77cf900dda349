#pragma once
#include "engine/components/ui.h"
