#pragma once

#include "engine/core/named_enum.h"

// The interface sounds. A member's name is the pool key of its sound.
NAMED_ENUM(GeneralSounds, button_click, button_hover, card_activation, card_click, card_discard, card_draw, card_hover,
           generic_ui_hover, gold_gain_one, purchase, relic_activation, send_to_play, card_declick, gain_add, gain_mult,
           calculation, menu_whoosh, calculation_show, start_attack, ascend_appear, stat_winlose_tick,
           reward_plate_appear, lose, space_enter_tick);
