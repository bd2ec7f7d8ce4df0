#pragma once

// All of FunctionsNeeded and MyExtensions, for a file that uses several kinds of helper.

#include "root/helpers/chance.h"
#include "root/helpers/collections.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/comparisons.h"
#include "root/helpers/geometry.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/number_text.h"
#include "root/helpers/saturating.h"
