#pragma once

#include <string_view>

// The first of a version text's three numbers, which names the record's layout. Throws DamagedSave.
int LayoutOf(std::string_view version);

// Gives the live record what layout 2 added: endless stages, armored monsters, two rarities and the Automator.
void MigrateFromLayout1();
