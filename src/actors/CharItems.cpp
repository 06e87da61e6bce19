/*
 * Answers false for any item type, without looking at the bag.
 */
#include "actors/Char.h"

bool Char::useItemOfType(int) { return false; }
