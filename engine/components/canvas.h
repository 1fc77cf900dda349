// SPDX-License-Identifier: MIT
#pragma once
#include "engine/components/ui.h"
