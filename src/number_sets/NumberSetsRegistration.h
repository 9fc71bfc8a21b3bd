// Makes the number-sets window reachable from the documents menu's
// "Infinite sets" command. Called once at start-up.
#pragma once

void RegisterNumberSets();
