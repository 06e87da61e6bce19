#include "world/AnimateEffect.h"

AnimateEffect::AnimateEffect(sbyte type, bool flag, int count, int extra)
    : type(type), flag(flag), count(count), extra(extra) {}
